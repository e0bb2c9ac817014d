/*
 * Registers NokShareData as a component; the bus itself is header-only.
 */
#include "kit/services/MsgBase.h"

#include "platform/engine/ComponentRegistry.h"

GLASSFUL_REGISTER_COMPONENT(NokShareData)
