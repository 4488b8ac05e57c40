/*
 * Fakes shared by the ride coordinator tests, built so a coordinator can run with no real windows.
 * ControlledStub is a passenger behavior that records entering and leaving control, plus each
 * landing. RideParticipant owns a behavior and exposes its frame and flags as public fields, which
 * tests set directly and read back afterwards. FakeRidePanelsBase sits on top of a coordinator's
 * panels interface and writes presentation and framing changes straight into those RideParticipant
 * fields. Every participant handed to the panels must therefore be a RideParticipant.
 */
#pragma once

// What the vehicle ride coordinator tests share: a passenger stub, windowless creature hosts and the
// presentation half of the coordinators' panels.

#include "../../../Support/StubGlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::ridetest {

// A passenger model that counts what the ride does to it.
class ControlledStub final : public testsupport::StubGlimmetBehavior, public GlimmetInteractionControlled {
public:
    bool controlled = false;
    int lands = 0;
    // Each exit appends its resuming point in call order, including nullopt, so tests can tell an
    // exit that resumes at a point from one that does not.
    std::vector<std::optional<DesktopPoint>> exits;

    bool isInteractionControlled() const override { return controlled; }
    void enterInteractionControlled() override { controlled = true; }
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override {
        controlled = false;
        exits.push_back(resuming);
    }
    // Runs the stub's own land first, then counts, so the base behavior is kept.
    void land() override {
        StubGlimmetBehavior::land();
        ++lands;
    }
};

// A creature host without a window: its flags are fields.
class RideParticipant : public GlimmetInteractionParticipant {
public:
    // Takes ownership of the behavior, which lives as long as the participant.
    RideParticipant(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return heldByMagnet; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return false; }
    // The participant always reports a simulated frame with a 1/60 step and zero velocity, giving
    // coordinators steady simulation input.
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    // Only counts syncs; the frame is left unchanged.
    void syncViewFromBehavior() override { ++syncs; }
    // Moves the origin by the delta while keeping the size. For example, {10, 20, 24, 80} nudged
    // by {5, -2} becomes {15, 18, 24, 80}.
    void nudgeFrame(DesktopPoint delta) override {
        frame.x += delta.x;
        frame.y += delta.y;
    }
    void setPanelOrigin(DesktopPoint origin) override {
        frame.x = origin.x;
        frame.y = origin.y;
    }

    // The dynamic_cast to a reference throws std::bad_cast when the owned behavior is not a Model.
    template <class Model>
    Model& modelAs() const {
        return dynamic_cast<Model&>(*model_);
    }
    ControlledStub& stub() const { return modelAs<ControlledStub>(); }

    DesktopRect frame;
    bool visible = true;
    bool dragging = false;
    // Backs isHeldByAnotherCreature.
    bool heldByMagnet = false;
    bool suppressed = false;
    int syncs = 0;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// A coordinator's panels over RideParticipant hosts: hiding hides; framing uses the design size at
// scale 1 and records it.
template <class Panels>
class FakeRidePanelsBase : public Panels {
public:
    std::vector<DesktopSize> framedSizes;

    // Clears visible as well as setting suppressed, so isPanelVisible also reports the panel as
    // hidden.
    void suppressInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = true;
        fake(p).visible = false;
    }
    // Sets visible to true whatever it was before suppression.
    void restoreInteractionPresentation(GlimmetInteractionParticipant& p) override {
        fake(p).suppressed = false;
        fake(p).visible = true;
    }
    // Uses the design size directly as the frame size, which is scale 1. Each size is recorded in
    // call order.
    void applyFrame(GlimmetInteractionParticipant& p, DesktopPoint origin, DesktopSize design) override {
        fake(p).frame = {origin.x, origin.y, design.width, design.height};
        framedSizes.push_back(design);
    }

protected:
    // Throws std::bad_cast if the participant is not a RideParticipant.
    static RideParticipant& fake(GlimmetInteractionParticipant& p) { return dynamic_cast<RideParticipant&>(p); }
};

}  // namespace glimmets::ridetest
