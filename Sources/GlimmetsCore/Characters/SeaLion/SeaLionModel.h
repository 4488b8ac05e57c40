#pragma once

#include "Characters/SeaLion/SeaLionBallAct.h"
#include "Characters/SeaLion/SeaLionNoseAnchor.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// In this order; the groups: the four stool states, held (grabbed, controlled), flight, ground, the four
// states of the ball act, and the beat after a lost act.
enum class SeaLionState : std::uint8_t {
    stoolIdle,
    stoolBlink,
    stoolWatch,
    stoolReady,
    grabbed,
    controlled,
    airborne,
    landing,
    ballCaught,
    ballBalance,
    ballBounce,
    ballFlourish,
    ballLost,
};

enum class SeaLionPersonalityBeat : std::uint8_t { blink, watch };

// Points, seconds; gravity is negative (desktop y grows up). The defaults are the catalogue's.
struct SeaLionTuning {
    double gravity = -1700;
    double bounce = 0.5;            // share of the vertical speed kept on a floor bounce
    double minBounceSpeed = 120;    // a slower floor hit lands
    double wallBounce = 0.4;
    double ceilingBounce = 0.35;
    double blinkDuration = 0.18;
    double watchDuration = 0.7;
    double readyHoldDuration = 0.28;
    double landingDuration = 0.35;
    double ballLostDuration = 2.0;
    // The default gap chooser's range; the model itself reads the chooser only.
    double personalityGapMin = 4;
    double personalityGapMax = 8;

    bool operator==(const SeaLionTuning&) const = default;
};

// What the view draws and the ball act's partner follows.
struct SeaLionPresentation {
    SeaLionState state = SeaLionState::stoolIdle;
    double authoredProgress = 0;  // 0…1 through the current pose
    double watchFacing = 0;       // −1…1: the head turned towards a held partner
    SeaLionNoseAnchor noseAnchor = SeaLionNoseAnchor::compactDefault;
    bool grabbedUsesHandArt = false;
    DesktopPoint ballOffsetFromNose;  // design points from the catch centre, during the act

    bool operator==(const SeaLionPresentation&) const = default;
};

// The draws the model makes; an empty one takes the catalogue's default.
struct SeaLionChoosers {
    // Given whether the user holds a partner nearby; none leaves the sea lion idle. Default: watch when a
    // partner is near, else blink.
    std::function<std::optional<SeaLionPersonalityBeat>(bool)> choosePersonalityBeat = {};
    // Seconds until the next beat. Default: uniform in the tuning's 4…8.
    std::function<double()> nextPersonalityGap = {};
    // Default: a fair coin.
    std::function<bool()> chooseGrabbedHandArt = {};
    // Asked after each bounce cycle once enough are done. Default: true 18 % of the time.
    std::function<bool()> chooseFlourish = {};
};

// The sea lion on its stool: it idles with a blink or a glance now and then, watches a partner the user
// holds nearby and holds a ready pose while it hovers over its nose; caught by the ball coordinator it
// performs the ball act (settle, balance, bounces, flourishes) until the coordinator ends it, broken off
// with a ball-lost beat. It never walks and has no facing; it is grabbed, thrown, bounces and lands, and a
// coordinator may take it over. Its timers run in model time (steps clamped to 0.05 s). Main thread only.
class SeaLionModel final : public GlimmetBodyBehavior<SeaLionState, SeaLionState::airborne>,
                           public GlimmetInteractionControlled,
                           public GlimmetClickReacting,
                           public GlimmetPutAwayResettable {
public:
    static constexpr std::string_view speciesID = "sea-lion";
    // A partner's horizontal offset at which the head is turned all the way.
    static constexpr double watchFacingReach = 80;

    explicit SeaLionModel(const SeaLionTuning& tuning = {}, const SeaLionBallActTuning& ballActTuning = {},
                          const SeaLionNoseAnchor& noseAnchor = SeaLionNoseAnchor::compactDefault,
                          SeaLionChoosers choosers = {});

    const SeaLionTuning& tuning() const { return tuning_; }
    const SeaLionNoseAnchor& noseAnchor() const { return noseAnchor_; }
    double watchFacing() const { return watchFacing_; }
    bool grabbedUsesHandArt() const { return grabbedUsesHandArt_; }
    double personalityGap() const { return personalityGap_; }
    double personalityElapsed() const { return personalityElapsed_; }

    bool isBallCaught() const { return isPerformingBallAct(); }
    bool isPerformingBallAct() const;
    bool isWaitingOnStool() const;
    bool isPersonalityBeat() const { return state_ == SeaLionState::stoolBlink || state_ == SeaLionState::stoolWatch; }
    SeaLionBallActSample ballActSample() const { return ballAct_.sample(); }
    double authoredProgress() const;
    double landingProgress() const;
    SeaLionPresentation stagePresentation() const;

    // From the ball coordinator on every pass while the sea lion waits on its stool.
    void updateBallPerformanceHints(bool userHeldBallNearby, double ballOffsetX, bool ballInCatchZone);
    void resetToStoolIdle();
    // Only from a stool state; false and nothing changed otherwise.
    bool beginBallCatch(DesktopPoint initialOffsetFromNose);
    // From an act or its lost beat: back to idle on the stool.
    void endBallCatch();
    // From an act: the ball-lost beat.
    void interruptBallAct();
    // Only from stoolIdle; the personality timers run on.
    bool beginBlink();
    bool beginWatch();

    // GlimmetClickReacting: a click makes it watch.
    bool reactToClick() override { return beginWatch(); }
    // GlimmetPutAwayResettable: put away, it sits idle on its stool again.
    bool resetForPutAway() override {
        resetToStoolIdle();
        return true;
    }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == SeaLionState::controlled; }
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

private:
    void enter(SeaLionState state);
    void backToStoolIdle();
    void resetBallAct();
    void stepStoolIdle(double dt);
    void applyBallActSample(const SeaLionBallActSample& sample);

    SeaLionTuning tuning_;
    SeaLionNoseAnchor noseAnchor_;
    SeaLionChoosers choosers_;
    SeaLionBallAct ballAct_;
    double stateElapsed_ = 0;
    double personalityElapsed_ = 0;
    double personalityGap_ = 0;
    bool userHeldBallNearby_ = false;
    double ballOffsetX_ = 0;
    bool ballInCatchZone_ = false;
    double watchFacing_ = 0;
    bool grabbedUsesHandArt_ = false;
    int lastReportedBounceCycles_ = 0;
    DesktopPoint suspendedVelocity_;
};

}  // namespace glimmets
