#pragma once

namespace glimmets {

// How often a behaviour model needs to be stepped right now; the host turns it into a minimum
// interval between two steps (GlimmetSimulationCadence).
enum class GlimmetActivityClass {
    realtime,  // every display frame: flying, thrown, landing, or a gag that needs smooth motion
    active,    // moves or animates, tolerates a coarser step
    idle,      // rests; occasional steps are enough
    sleeping,  // sleeps; very rare steps are enough
};

}  // namespace glimmets
