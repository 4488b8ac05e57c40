#pragma once

#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace glimmets {

// The five states every plain walker shares, in this order.
enum class WalkerState : std::uint8_t { idle, walking, grabbed, flying, landing };

// The physics and timing of one walker (points, seconds; gravity is negative, desktop y grows up).
struct WalkerTuning {
    double gravity = -1700;
    double walkSpeed = 0;
    double idleDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;  // share of the horizontal flight speed lost per second

    bool operator==(const WalkerTuning&) const = default;
};

// Where a member departs from the plain walker: its click reaction, its walk-frame clock, how long a
// walk lasts, its flight and landing, and its eyes.
struct WalkerRules {
    enum class ClickReaction : std::uint8_t { none, blink, sip, pose };
    // continuous: the clock runs on over walks and landings and only a grab restarts it;
    // perWalk: every walk starts its cycle at frame 0; perWalkResumable: so does every walk but one that
    // a click reaction paused, which goes on in its phase.
    enum class WalkClock : std::uint8_t { none, continuous, perWalk, perWalkResumable };
    // resumeWalk: the reaction pauses the walker (Stand Still leaves it running), a walk goes on the
    // same way afterwards and an idle spell keeps its time; freshIdle: the reaction is a pose of its
    // own that Stand Still ends and that always ends in a fresh idle spell.
    enum class ReactionEnd : std::uint8_t { resumeWalk, freshIdle };

    ClickReaction clickReaction = ClickReaction::blink;
    double clickReactionDuration = 0.16;
    // An idle creature in its click reaction is stepped as active (a sip is animated, a blink is not).
    bool reactionKeepsActive = false;
    WalkClock walkClock = WalkClock::none;
    double walkFrameDuration = 0;
    int walkFrameCount = 1;
    // A walk ends in a fresh idle spell after this long; 0: it lasts until something stops it.
    double walkDuration = 0;
    // A side hit in flight turns the walker toward its reversed horizontal speed.
    bool flightWallHitTurns = true;
    // A throw (release or knock) turns the walker toward its horizontal speed.
    bool releaseTurns = true;
    // The landing pose's progress runs from 0 to 1 over the landing; otherwise it shows 1 throughout.
    bool landingShowsProgress = false;
    ReactionEnd reactionEnd = ReactionEnd::resumeWalk;
    // Eyes that blink on their own while idle (not while a reaction runs); none: no such eyes.
    std::optional<GlimmetAmbientBlinkTuning> ambientBlink = std::nullopt;
};

// The draws a walker takes, injected so that behaviour can be replayed. Empty draws fall back: a
// walk keeps the walker's facing, the blink draws its open intervals from the system source.
struct WalkerDraws {
    // At the start of every walk from an idle spell: a negative answer faces left, any other right.
    std::function<double()> walkFacing;
    // The ambient blink's next open interval in seconds.
    std::function<double()> blinkOpenInterval;
};

// The plainest behaviour: idle for a while, walk along the floor in its facing (turning at the screen
// sides), grabbed, thrown or knocked into flight under gravity with horizontal air drag, a short landing
// and idle again. A click reaction stops a walk for its duration and walks on the same way. Members are
// thin types that bring their tuning and rules (walks of a set length, a fresh direction per walk,
// idle eyes that blink, idle beats that alternate walks with poses). Main thread only; random only in
// the draws the member injects.
class WalkerModel : public GlimmetSteeredWalkingBody<WalkerState> {
public:
    static constexpr double wallBounce = -0.3;

    // True while the click reaction (blink or sip) runs.
    bool isReacting() const { return reacting_; }
    // The walk cycle's frame while walking with a positive frame duration, 0 otherwise.
    int walkFrame() const;
    // 0 outside a landing; within it the share of the landing time gone (1 for a landing without time).
    double landingProgress() const;
    // The ambient blink has the eyes shut (only ever while idle and not reacting).
    bool ambientEyesClosed() const;
    const WalkerTuning& walkerTuning() const { return tuning_; }
    const WalkerRules& rules() const { return rules_; }

    // The timers, for inspection.
    double idleElapsed() const { return idleElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    // Time in the current walk.
    double walkStateElapsed() const { return walkStateElapsed_; }
    double reactionRemaining() const { return reactionRemaining_; }
    // Time since the running reaction began; 0 without one.
    double reactionElapsed() const { return reacting_ ? reactionDuration_ - reactionRemaining_ : 0; }

    // The click reaction: refused (false, no change) without one, while one runs, and while grabbed,
    // flying or landing. A walk pauses (idle) and resumes the same way when it ends, unless Stand Still
    // is on by then.
    bool beginClickReaction();
    // The frame of a posed reaction (a boast) at its time so far; 0 for members whose pose is one frame.
    virtual int reactionFrame() const { return 0; }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;

    // GlimmetStandStillControlling: turning it on stops a walk and zeroes the velocity in every state.
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing: any nonzero direction turns.
    void faceToward(double horizontalDirection) override;

    // The facing a unit draw gives: below 0.5, or not a number, faces left.
    static double facingFromUnit(double unit);
    // One draw of the system random source.
    static double randomFacing();

protected:
    WalkerModel(const WalkerTuning& tuning, const WalkerRules& rules, double initialFacing, WalkerDraws draws = {});

    // At rest in a fresh idle spell, as after a landing: no velocity, idle and walk timers at 0. A
    // running click reaction is left to end as it would.
    void restInFreshIdle();

    // An idle spell ran its time: none walks on, a duration holds the reaction's pose for that long
    // instead (a member whose idle beats alternate). Called once per ended spell.
    virtual std::optional<double> idleBeatReaction() { return std::nullopt; }

private:
    void enterLanding() override;
    void startReaction(double duration);
    void endReactionInFreshIdle();
    void beginWalking(bool resumed = false);
    void restartWalkClockIfPerWalk();
    void clearReaction();
    void turnToward(double horizontal);

    WalkerTuning tuning_;
    WalkerRules rules_;
    WalkerDraws draws_;
    std::optional<GlimmetAmbientBlink> ambientBlink_;
    bool reacting_ = false;
    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double walkStateElapsed_ = 0;
    double reactionRemaining_ = 0;
    double reactionDuration_ = 0;
    bool resumeWalkAfterReaction_ = false;
};

}  // namespace glimmets
