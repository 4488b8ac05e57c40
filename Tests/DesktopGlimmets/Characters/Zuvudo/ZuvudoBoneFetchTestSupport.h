/*
 * Test doubles for the bone-fetch coordinator. FetchParticipant stands in for a creature host: its
 * frame and flags are plain public fields. FakeFetchPanels implements the coordinator's Panels by
 * writing those same fields. A test wraps a ZuvudoModel or ZuvudoBoneModel in a participant and
 * hands the participants to the coordinator. It then reads frame, visible, suppressed and the
 * counters to see what the coordinator asked the panels to do. FakeFetchPanels casts every
 * participant it receives to FetchParticipant, so it works only with participants of that type.
 */
#pragma once

#include "Characters/Zuvudo/ZuvudoBoneFetchInteractionCoordinator.h"
#include "Characters/Zuvudo/ZuvudoBoneModel.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets::zuvudotest {

// A creature host without a window for the fetch: its flags are fields, and a nudge moves its frame
// inside the bounds it is given (a screen's sides) as the real host's constraint would.
class FetchParticipant final : public GlimmetInteractionParticipant {
public:
    // Takes ownership of the model; storeId is what positionStoreId returns, and frame is the
    // starting panel rectangle.
    FetchParticipant(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    // There is no widget behind this host, so any caller that asks for a content view gets null.
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return heldByMagnet; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return suppressed; }
    bool isCarriedByAnotherCreature() const override { return false; }
    // Every frame reports as simulated with a 1/60 s step and zero velocity, the same step the
    // fetch tests tick with.
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    // Counts syncs so a test can check that the coordinator pushed model state to the view,
    // without any view existing.
    void syncViewFromBehavior() override { ++syncs; }
    // Moves both axes, then clamps only x into [minX, maxX - width] when bounds are set. For
    // example, with bounds 0..1280 and a width of 48, a frame at x 1250 nudged by 10 ends at 1232;
    // y is never clamped.
    void nudgeFrame(DesktopPoint delta) override {
        frame.x += delta.x;
        frame.y += delta.y;
        if (bounds) frame.x = std::clamp(frame.x, bounds->minX(), bounds->maxX() - frame.width);
    }
    // Unlike nudgeFrame, this applies no bounds, so an origin set here can leave the screen.
    void setPanelOrigin(DesktopPoint origin) override {
        frame.x = origin.x;
        frame.y = origin.y;
    }

    // Throws std::bad_cast if the participant holds the other model type, so call only the
    // accessor that matches the model given at construction.
    ZuvudoModel& zuvudo() const { return dynamic_cast<ZuvudoModel&>(*model_); }
    ZuvudoBoneModel& bone() const { return dynamic_cast<ZuvudoBoneModel&>(*model_); }

    DesktopRect frame;
    // An empty value means nudges move the frame without limit.
    std::optional<DesktopRect> bounds;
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

// Panels over FetchParticipants: hiding hides, framing scales the design size by the pixel scale, and a
// participant's screen is the first of the screens that holds its centre.
class FakeFetchPanels final : public ZuvudoBoneFetchInteractionCoordinator::Panels {
public:
    // Defaults to one 1280×800 screen at the origin; tests can add screens or replace it.
    std::vector<DesktopRect> screens{{0, 0, 1280, 800}};
    // Multiplies design sizes in applyFrame and is returned by pixelScale for every participant
    // alike.
    double scale = 1;
    // Count calls so tests can check how often a carried bone was shown again or raised.
    int restores = 0;
    int frontOrders = 0;

    // Suppressing also hides the panel and restoring shows it again, so visible and suppressed
    // stay paired through these two calls.
    void suppressInteractionPresentation(GlimmetInteractionParticipant& p) override {
        auto& host = fake(p);
        host.suppressed = true;
        host.visible = false;
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& p) override {
        auto& host = fake(p);
        host.suppressed = false;
        host.visible = true;
        ++restores;
    }
    // Shows the panel without clearing suppressed.
    void orderFront(GlimmetInteractionParticipant& p) override {
        fake(p).visible = true;
        ++frontOrders;
    }
    // The origin is used as given, and the size is the design size times scale: a 24×18 bone at
    // scale 2 becomes 48×36.
    void applyFrame(GlimmetInteractionParticipant& p, DesktopPoint origin, DesktopSize design) override {
        fake(p).frame = {origin.x, origin.y, design.width * scale, design.height * scale};
    }
    // The test on the frame's centre is inclusive on every edge, and screens are tried in vector
    // order. A centre on a shared edge therefore belongs to the earlier screen, and a centre off
    // every screen yields nullopt.
    std::optional<DesktopRect> screenFrame(const GlimmetInteractionParticipant& p) const override {
        const DesktopRect frame = p.panelFrame();
        for (const DesktopRect& screen : screens) {
            if (frame.midX() >= screen.minX() && frame.midX() <= screen.maxX() && frame.midY() >= screen.minY() &&
                frame.midY() <= screen.maxY()) {
                return screen;
            }
        }
        return std::nullopt;
    }
    double pixelScale(const GlimmetInteractionParticipant&) const override { return scale; }

private:
    // Casting to a reference throws std::bad_cast for any participant that is not a
    // FetchParticipant.
    static FetchParticipant& fake(GlimmetInteractionParticipant& p) { return dynamic_cast<FetchParticipant&>(p); }
};

}  // namespace glimmets::zuvudotest
