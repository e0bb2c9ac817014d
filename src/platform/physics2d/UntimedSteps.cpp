// Box2D times every step of its world for b2World::GetProfile: about ten readings of the
// clock a step (gettimeofday on Linux), some 7 % of the game's whole logic frame. The game
// never reads that profile, so the timer is defined here as one that reads no clock and
// always says no time has passed. The library calls its timer through the dynamic linker,
// which binds those calls to the program's own definitions; a statically linked Box2D (the
// browser's build) takes these and leaves its own out. GetProfile then reports zeros.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;  // its start is never read

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }
