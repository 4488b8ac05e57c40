#pragma once

#include "Characters/Circus/ClownPresentation.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/GlimmetGroundRoaming.h"

#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The Clown: he stands on the floor holding his balloon, blinks or wanders now and then, lets the balloon
// go when clicked (sad, then recovering) and takes it back when it is dropped on him. He is grabbed,
// thrown and taken over by the joint acts, whose coordinators also set his prank phase; the model keeps
// the phase, the cooldown and the closing celebrate. Timers run in model time (steps clamped to 0.05 s).
// Main thread only.
class ClownModel final : public GlimmetBodyBehavior<ClownState, ClownState::airborne>,
                         public GlimmetInteractionControlled,
                         public GlimmetStandStillControlling,
                         public GlimmetDragFacing,
                         public GlimmetRoamingContextReceiving,
                         public GlimmetPutAwayResettable {
public:
    static constexpr std::string_view speciesID = "clown";
    // Feet within this distance of a walk target have arrived.
    static constexpr double defaultArrivalThreshold = 14;

    using PersonalityChooser = std::function<std::optional<ClownPersonalityChoice>()>;
    using GapChooser = std::function<double()>;

    // Empty callbacks take the catalogue's: a blink for a draw below 0.22, else a wander; a gap uniform
    // in 4.5…9 s; unit draws from the system generator.
    explicit ClownModel(const ClownTuning& tuning = {}, const ClownHandAnchor& handAnchor = ClownHandAnchor::compactDefault,
                        PersonalityChooser choosePersonality = {}, GapChooser nextPersonalityGap = {},
                        UnitRandom randomUnit = {});

    ClownBalloonStatus balloonStatus() const { return balloonStatus_; }
    ClownPrankPhase prankPhase() const { return prankPhase_; }
    double facing() const { return facing_; }
    double lastStepHorizontalDelta() const { return lastStepHorizontalDelta_; }
    double prankCooldownRemaining() const { return prankCooldownRemaining_; }
    const ClownTuning& tuning() const { return tuning_; }
    const ClownHandAnchor& handAnchor() const { return handAnchor_; }
    const std::optional<DesktopPoint>& walkTarget() const { return groundRoaming_.target; }

    bool isInteractionControlled() const override { return state_ == ClownState::controlled; }
    bool isCalm() const;
    bool isPrankEligible() const;
    bool isAvailableForClownLaunchMenu() const;
    bool isInPrankTransaction() const { return prankPhase_ != ClownPrankPhase::none; }
    double landingProgress() const;
    double authoredProgress() const;
    ClownPresentation stagePresentation() const;

    // The user clicked him: only a calm Clown holding the balloon lets it go (logged) and turns sad.
    bool registerClickIntent();
    // The Balloon was dropped back on him; refused while held, in a prank, grabbed, controlled or airborne.
    bool acceptReturnedBalloon();
    bool beginBlink();
    // None starts the tuning's cooldown.
    void beginPrankCooldown(std::optional<double> duration = std::nullopt);
    // The feet point to reach; a Clown not yet walking starts walking toward it.
    void beginDirectedWalk(DesktopPoint target);
    bool hasArrivedAtWalkTarget(std::optional<double> threshold = std::nullopt) const;

    // The prank and carry phases; each restarts the state clock.
    bool beginPrankApproach();
    void beginPrankHide();
    void beginPrankPickup();
    void beginPrankCarry();
    void beginPrankReturn();
    void beginPrankLoad();
    void beginPrankLoadedAnticipation();
    void beginPrankCelebrate();
    void cancelPrankTransaction();

    // Put away: idle with the balloon in his hand and no prank, cooldown or motion; Stand Still and facing stay.
    void resetToCalm();
    bool resetForPutAway() override {
        resetToCalm();
        return true;
    }

    // GlimmetRoamingContextReceiving
    void updateRoamingContext(const GlimmetRoamingContext& context) override { roamingContext_ = context; }
    void clearRoamingContext() { roamingContext_.reset(); }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetInteractionControlled
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

    // GlimmetStandStillControlling: switching it on stops a walk and any motion.
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing: any non-zero direction turns him.
    void faceToward(double horizontalDirection) override;

private:
    void enter(ClownState state);
    void beginRoamingTowardNextWaypoint();
    // Clears the walk target and idles a walking Clown (or, with onlyIfWalking false, any Clown not idle).
    void settleForPhase(bool onlyIfWalking);
    void stepIdle(double dt);
    DesktopPoint stepWalking(double dt);
    void advanceTimedPose(double dt, double duration);

    ClownBalloonStatus balloonStatus_ = ClownBalloonStatus::held;
    DesktopPoint suspendedVelocity_;
    double facing_ = 1;
    double lastStepHorizontalDelta_ = 0;
    double prankCooldownRemaining_ = 0;
    ClownPrankPhase prankPhase_ = ClownPrankPhase::none;
    bool isStandStillEnabled_ = false;
    ClownTuning tuning_;
    ClownHandAnchor handAnchor_;
    PersonalityChooser choosePersonality_;
    GapChooser nextPersonalityGap_;
    UnitRandom randomUnit_;
    double stateElapsed_ = 0;
    double personalityElapsed_ = 0;
    double personalityGap_ = 0;
    std::optional<GlimmetRoamingContext> roamingContext_;
    GlimmetGroundRoaming groundRoaming_;
    GlimmetGroundRoamingPolicy roamingPolicy_ = GlimmetGroundRoamingPolicy::defaultPolicy;
};

}  // namespace glimmets
