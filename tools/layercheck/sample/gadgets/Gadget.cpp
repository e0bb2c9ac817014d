// A folder nobody gave a floor.
#include "platform/engine/Core.h"
