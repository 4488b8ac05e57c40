#pragma once

#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/ZombieModel.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <functional>
#include <string>

namespace glimmets {

// What the survivor and zombie coordinators read of a creature in common.
namespace SurvivorZombieParticipants {

using Participant = GlimmetInteractionParticipant;
// The user's activity mode as the creature's host reads it.
using ActivityModeSource = std::function<GlimmetActivityMode(const Participant&)>;

inline SurvivorModel* survivorOf(const Participant& p) { return dynamic_cast<SurvivorModel*>(&p.behavior()); }
inline ZombieModel* zombieOf(const Participant& p) { return dynamic_cast<ZombieModel*>(&p.behavior()); }
inline double centreX(const Participant& p) { return p.panelFrame().midX(); }
// Between the centres of the two panels.
double distance(const Participant& a, const Participant& b);
// Visible, not dragged and not held by a magnet.
bool isFree(const Participant& p);
// A step as movement inside an act takes it: [0, 0.05] s.
double clampedStep(double deltaTime);
// +1 for a delta of 0 or more, else −1.
inline double sign(double delta) { return delta >= 0 ? 1.0 : -1.0; }
// The id reservation books and sessions know a creature by; never reused.
inline std::string reservationId(const Participant& p) { return std::to_string(p.participantId()); }
// The settings of the creature's host; normal for a creature without one.
ActivityModeSource hostActivityMode();

}  // namespace SurvivorZombieParticipants

}  // namespace glimmets
