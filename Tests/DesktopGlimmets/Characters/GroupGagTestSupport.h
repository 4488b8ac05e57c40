#pragma once

// Creatures without windows for the group gags' coordinators: a real model, a panel frame and the
// host's flags as fields.

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::testsupport {

class GagCreature final : public GlimmetInteractionParticipant {
public:
    GagCreature(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame) : frame(frame), model_(std::move(model)) {}

    template <class Model>
    Model& model() const {
        return dynamic_cast<Model&>(*model_);
    }
    std::string id() const { return std::to_string(participantId()); }

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return true; }
    std::uint64_t windowNumber() const override { return participantId(); }
    bool isUserDragging() const override { return draggingAnswer ? draggingAnswer() : dragging; }
    bool isHeldByAnotherCreature() const override { return heldAnswer ? heldAnswer() : held; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return false; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override { ++syncs; }
    void nudgeFrame(DesktopPoint delta) override { frame = {frame.x + delta.x, frame.y + delta.y, frame.width, frame.height}; }
    void setPanelOrigin(DesktopPoint origin) override { frame = {origin.x, origin.y, frame.width, frame.height}; }

    DesktopRect frame;
    bool dragging = false;
    bool held = false;
    // When set, they answer instead of `dragging` and `held` (a drag or hold that begins between two
    // questions of one pass).
    std::function<bool()> draggingAnswer;
    std::function<bool()> heldAnswer;
    int syncs = 0;

private:
    std::string storeId_ = "creature";
    std::unique_ptr<GlimmetBehavior> model_;
};

// The creatures of one desktop in participant order.
struct GagDesk {
    std::vector<std::unique_ptr<GagCreature>> creatures;
    std::vector<GlimmetInteractionParticipant*> participants;

    GagCreature& add(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame) {
        creatures.push_back(std::make_unique<GagCreature>(std::move(model), frame));
        participants.push_back(creatures.back().get());
        return *creatures.back();
    }

    // One pass of a roster coordinator: begin, then each creature in `order` offered with its step;
    // the answers of the ticks.
    std::vector<bool> pass(GlimmetInteractionCoordinator& coordinator, const std::vector<GagCreature*>& order,
                           const std::vector<double>& steps = {}) {
        coordinator.beginWorldInteractionPass(participants);
        std::vector<bool> answers;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (!coordinator.handles(*order[i])) {
                answers.push_back(false);
                continue;
            }
            const double step = i < steps.size() ? steps[i] : 0.05;
            answers.push_back(coordinator.tick(GlimmetInteractionContext{*order[i], participants}, step));
        }
        return answers;
    }
};

}  // namespace glimmets::testsupport
