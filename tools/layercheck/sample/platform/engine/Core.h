#pragma once
// A core header that reaches up into the interface: the check must name this line.
#include "platform/ui/Widget.h"
