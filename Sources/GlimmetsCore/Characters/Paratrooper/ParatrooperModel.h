#pragma once

#include "Characters/Paratrooper/ParatrooperState.h"
#include "Characters/Paratrooper/ParatrooperTuning.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetInteractionControlled.h"

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// The default launch creature. It stands on the floor, flies when thrown, opens its parachute when
// the throw went up hard enough, hops once on landing and stows itself after a long idle. Every
// landing is announced once, with a fresh occurrence id, so that it can be counted.
class ParatrooperModel final : public GlimmetBehavior,
                               public GlimmetInteractionControlled,
                               public GlimmetStowable,
                               public GlimmetPutAwayResettable {
public:
    using OccurrenceIDMaker = std::function<std::string()>;
    using LandingCallback = std::function<void(const std::string& occurrenceID)>;

    // Without an occurrence-id maker each landing gets a new random UUID string.
    explicit ParatrooperModel(ParatrooperTuning tuning = {}, OccurrenceIDMaker landingOccurrenceID = {},
                              LandingCallback onLandingBegan = {});

    ParatrooperState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // The velocity kept aside while controlled.
    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    const ParatrooperTuning& tuning() const { return tuning_; }
    // 0 outside a landing; through a landing from 0 to 1 (1 at once when the hop has no duration).
    double landingProgress() const;

    // Called once per landing, after the model has entered its landing state.
    void setOnLandingBegan(LandingCallback callback) { onLandingBegan_ = std::move(callback); }

    // GlimmetBehavior
    bool isAirborne() const override;
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return state_ == ParatrooperState::parachuting; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override;
    void leaveSupport() override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;
    bool usesPointerMicroPhysics() const override { return false; }

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == ParatrooperState::controlled; }
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

    // GlimmetStowable. Waking: back from the plane; only a stowed Paratrooper wakes.
    bool isStowed() const override { return state_ == ParatrooperState::stowed; }
    void wakeFromStow() override;

    // GlimmetPutAwayResettable: a creature put away starts a fresh idle clock; the view keeps its pose.
    bool resetForPutAway() override;

    // The airdrop: out of the plane under an open parachute, from any state.
    void jumpFromPlane();
    void resetIdleClock() { idleElapsed_ = 0; }

private:
    void fly(DesktopPoint velocity);
    void descendUnderChute(double downwardShare);
    DesktopPoint landingHop(double dt);

    ParatrooperState state_ = ParatrooperState::idle;
    DesktopPoint velocity_{};
    DesktopPoint suspendedVelocity_{};
    ParatrooperTuning tuning_;
    bool chuteEligible_ = false;
    bool suspendedChuteEligible_ = false;
    double landingElapsed_ = 0;
    double idleElapsed_ = 0;
    OccurrenceIDMaker landingOccurrenceID_;
    LandingCallback onLandingBegan_;
};

}  // namespace glimmets
