#pragma once
// The kit reading the player's progress runs against the order.
#include "progress/Coins.h"
