#pragma once

namespace shell {

// Box2D times the phases of every world step (collision, solving, each
// island's velocity and position passes, time of impact) for its profile,
// b2World::GetProfile, which the game never reads. Each of those readings
// asks the system's wall clock (gettimeofday), about 65 ns on a virtual
// machine's clock, and a step of a busy level reads it dozens of times: a
// tenth of a headless replay's CPU went there. The executable answers
// Box2D's own readings from the kernel's coarse clock (the time of the last
// timer tick, a few milliseconds fine, read in a few nanoseconds) and every
// other caller's as before, exactly. Nothing Box2D decides depends on its
// profile, so every world steps as it did.
//
// Finds Box2D's code among the loaded libraries (it comes with the game
// library): true once it is known. Until then, and where it is never
// found, every reading goes to the system's clock.
bool answerBox2DProfileFromCoarseClock();

// Whether code at this address belongs to the Box2D library found above.
bool isBox2DCode(const void* address);

}  // namespace shell
