// Box2D times every part of each step for its profile, reading the wall clock about a dozen
// times a step: a tenth of a battle's processor time. The profile is never read, so the
// library is built without its own clock and these keep a still one. The simulation never
// looks at the clock; only b2World::GetProfile reads zeros. Nothing of ours calls them, so
// the build asks the linker for this file by name.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0;
}
