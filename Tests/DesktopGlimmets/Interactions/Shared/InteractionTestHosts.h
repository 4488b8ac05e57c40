#pragma once

// Creatures without windows for the fight, battle and hunt coordinators' tests and benchmark: real models
// in participants whose frame and flags are fields, hosts whose screens and settings the test sets, and a
// pass that steps the models and runs a coordinator as the roster does.

#include "Runtime/Interaction/InteractionHosts.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include "../../Characters/Abuela/SandalThrowCreature.h"

#include <map>
#include <memory>
#include <vector>

namespace glimmets::interactiontest {

using Creature = sandaltest::Creature;

// One screen (the visible frame 0, 0, 1440 × 900) unless a creature is put on another.
class Hosts final : public InteractionHosts {
public:
    static constexpr DesktopRect mainScreen{0, 0, 1440, 900};

    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) const override {
        const auto found = screens.find(&participant);
        return found == screens.end() ? mainScreen : found->second;
    }
    void placeFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin) override {
        ++placements;
        participant.setPanelOrigin(origin);
    }
    void putAway(GlimmetInteractionParticipant& participant) override {
        ++putAways;
        if (auto* creature = dynamic_cast<Creature*>(&participant)) creature->visible = false;
    }
    GlimmetPanel* panel(GlimmetInteractionParticipant&) const override { return nullptr; }
    GlimmetActivityMode activityMode(const GlimmetInteractionParticipant&) const override { return mode; }
    bool reduceMotion() const override { return reducedMotion; }

    std::map<const GlimmetInteractionParticipant*, DesktopRect> screens;
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    bool reducedMotion = false;
    int placements = 0;
    int putAways = 0;
};

// Places the panel's bottom centre at (x, y).
inline void standAt(Creature& c, double x, double y = 0) { c.frame = {x - c.frame.width / 2, y, c.frame.width, c.frame.height}; }

template <class Model>
std::unique_ptr<Creature> creature(std::string id, std::unique_ptr<Model> model, DesktopSize size, double x,
                                   double y = 0) {
    auto made = std::make_unique<Creature>(std::move(id), std::move(model), DesktopRect{0, 0, size.width, size.height});
    standAt(*made, x, y);
    return made;
}

template <class Model>
Model& modelOf(const Creature& c) {
    return dynamic_cast<Model&>(c.behavior());
}

// The roster's pass over one coordinator: every model steps (its own motion is dropped, so the panels
// only move by the coordinator), the pass begins with every creature, then each creature it handles is
// ticked in order. Answers which creatures the coordinator drove.
inline std::vector<bool> runPass(GlimmetInteractionCoordinator& coordinator, const std::vector<Creature*>& creatures,
                                 double deltaTime = 1.0 / 60, bool stepModels = true) {
    if (stepModels) {
        for (Creature* c : creatures) c->behavior().step(deltaTime);
    }
    std::vector<GlimmetInteractionParticipant*> participants(creatures.begin(), creatures.end());
    coordinator.beginWorldInteractionPass(participants);
    std::vector<bool> driven;
    for (Creature* c : creatures) {
        driven.push_back(coordinator.handles(*c) &&
                         coordinator.tick(GlimmetInteractionContext{*c, participants}, deltaTime));
    }
    return driven;
}

// Passes of `deltaTime` until `done` holds, for at most `seconds`; answers whether it held.
template <class Done>
bool runUntil(GlimmetInteractionCoordinator& coordinator, const std::vector<Creature*>& creatures, double seconds,
              Done&& done, double deltaTime = 1.0 / 60) {
    for (int i = 0; i < static_cast<int>(seconds / deltaTime) && !done(); ++i) runPass(coordinator, creatures, deltaTime);
    return done();
}

}  // namespace glimmets::interactiontest
