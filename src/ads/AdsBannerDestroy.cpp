/*
 * Registers a component whose Awake passes its own object to Object::Destroy.
 */
#include "ads/AdsBannerDestroy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

GLASSFUL_REGISTER_COMPONENT(AdsBannerDestroy)

void AdsBannerDestroy::Awake() { Object::Destroy(gameObject()); }
