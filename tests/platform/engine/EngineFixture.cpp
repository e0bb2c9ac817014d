/*
 * Registers Probe once, so scene files can name its type.
 */
#include "EngineFixture.h"

GLASSFUL_REGISTER_COMPONENT(Probe)
