/*
 * Wraps any GlimmetBehavior and a DesktopRect into a GlimmetInteractionParticipant with no window,
 * so the sandal gag can run against plain data. Tests write the public frame and the visible,
 * dragging and magnet flags directly, and the overrides read them back. nudgeFrame and
 * setPanelOrigin write the same frame and keep its size. The other queries answer fixed values: no
 * content view, no pause or suppression, simulated every frame at 1/60 s with zero velocity.
 */
#pragma once

// A creature of the sandal gag without a window, for the gag's tests and benchmark.

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <memory>
#include <string>

namespace glimmets::sandaltest {

// A creature without a window: any model, a frame and the flags the gag reads.
class Creature final : public GlimmetInteractionParticipant {
public:
    // The creature owns its model; behavior() hands out a reference to it.
    Creature(std::string id, std::unique_ptr<GlimmetBehavior> model, DesktopRect frame)
        : frame(frame), id_(std::move(id)), model_(std::move(model)) {}

    const std::string& positionStoreId() const override { return id_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    // The window number reuses participantId() from the base class.
    std::uint64_t windowNumber() const override { return participantId(); }
    bool isUserDragging() const override { return dragging; }
    // The magnet flag is what answers "held by another creature".
    bool isHeldByAnotherCreature() const override { return magnet; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return false; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override {}
    void nudgeFrame(DesktopPoint d) override { frame = {frame.x + d.x, frame.y + d.y, frame.width, frame.height}; }
    void setPanelOrigin(DesktopPoint o) override { frame = {o.x, o.y, frame.width, frame.height}; }

    DesktopRect frame;
    bool visible = true;
    bool dragging = false;
    bool magnet = false;

private:
    std::string id_;
    std::unique_ptr<GlimmetBehavior> model_;
};

}  // namespace glimmets::sandaltest
