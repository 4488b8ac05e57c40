#pragma once

namespace glimmets {

// controlled: another creature's act has taken the Paratrooper over. stowed: back in the plane after
// a long idle; the host hides the panel until it is shown again.
enum class ParatrooperState { idle, grabbed, controlled, thrown, falling, parachuting, landing, stowed };

}  // namespace glimmets
