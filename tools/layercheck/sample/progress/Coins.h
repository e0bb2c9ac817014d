#pragma once
#include "kit/ui/Button.h"
