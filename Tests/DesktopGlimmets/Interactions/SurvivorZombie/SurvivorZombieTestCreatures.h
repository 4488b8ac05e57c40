#pragma once

// Survivors and zombies without windows for the coordinators' tests and benchmark: real models in
// participants whose frame and flags are fields, and a pass that runs a coordinator as the roster does.

#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/ZombieModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include "../../Characters/Abuela/SandalThrowCreature.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets::survivorzombietest {

// A creature without a window, as the sandal gag's tests have it.
using Creature = sandaltest::Creature;

inline SurvivorModel& survivorModel(const Creature& c) { return dynamic_cast<SurvivorModel&>(c.behavior()); }
inline ZombieModel& zombieModel(const Creature& c) { return dynamic_cast<ZombieModel&>(c.behavior()); }
inline double centreX(const Creature& c) { return c.frame.midX(); }
// Places the centre at x (the panels stand on one floor).
inline void centreAt(Creature& c, double x) { c.frame.x = x - c.frame.width / 2; }

// A creature whose panel centre stands at x on the floor, facing right, with the profile's preset.
inline std::unique_ptr<Creature> survivorAt(SurvivorProfile profile, double x, std::optional<SurvivorTuning> tuning = {}) {
    auto model = std::make_unique<SurvivorModel>(profile, tuning, [] { return 1.0; }, [] { return 0.5; });
    auto creature = std::make_unique<Creature>(profile == SurvivorProfile::scout ? "survivor-scout" : "survivor-scrapper",
                                               std::move(model), DesktopRect{0, 0, 104, 80});
    centreAt(*creature, x);
    return creature;
}

inline std::unique_ptr<Creature> zombieAt(ZombieProfile profile, double x, std::optional<ZombieTuning> tuning = {}) {
    auto model = std::make_unique<ZombieModel>(profile, tuning, [] { return 1.0; }, [] { return 0.5; });
    auto creature = std::make_unique<Creature>(profile == ZombieProfile::rusher ? "zombie-rusher" : "zombie-shambler",
                                               std::move(model), DesktopRect{0, 0, 104, 80});
    centreAt(*creature, x);
    return creature;
}

// The roster's pass over one coordinator: begin it with every creature, then tick each one it handles
// in participant order. Answers which creatures the coordinator drove.
inline std::vector<bool> runPass(GlimmetInteractionCoordinator& coordinator, const std::vector<Creature*>& creatures,
                                 double deltaTime = 1.0 / 60) {
    std::vector<GlimmetInteractionParticipant*> participants(creatures.begin(), creatures.end());
    coordinator.beginWorldInteractionPass(participants);
    std::vector<bool> driven;
    for (Creature* creature : creatures) {
        const bool handled = coordinator.handles(*creature);
        driven.push_back(handled && coordinator.tick(GlimmetInteractionContext{*creature, participants}, deltaTime));
    }
    return driven;
}

// Passes of 1/20 s (the longest step a tick counts) until `done` holds, at most `seconds` of them.
template <class Done>
bool runUntil(GlimmetInteractionCoordinator& coordinator, const std::vector<Creature*>& creatures, double seconds,
              Done&& done) {
    for (int i = 0; i < static_cast<int>(seconds * 20) && !done(); ++i) runPass(coordinator, creatures, 0.05);
    return done();
}

}  // namespace glimmets::survivorzombietest
