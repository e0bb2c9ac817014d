#pragma once
// Below it the core, as it should be; with Core.h the two folders include each other.
#include "platform/engine/Core.h"
#include <string>
