#pragma once

namespace glimmets {

class GlimmetRoster;
class GlimmetWindowController;

// Survivors and zombies changing into each other on the roster's creature stage.
namespace SurvivorZombieRequests {

// A survivor becomes its zombie at the survivor's origin, in the survivor's art variant.
// Survivors without a zombie, a missing host and a refused change change nothing; the outcome is
// logged, and a change made is recorded in the survivor-zombie activity log.
void requestSurvivorConversion(GlimmetRoster& roster, GlimmetWindowController& survivor);
// A zombie made from a survivor turns back into it at the zombie's origin; unmarked zombies and a
// missing host change nothing. The outcome is logged, and a restore made is recorded.
void requestSurvivorRestore(GlimmetRoster& roster, GlimmetWindowController& zombie);

}  // namespace SurvivorZombieRequests

}  // namespace glimmets
