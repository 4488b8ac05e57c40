#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetWalkingBody.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace glimmets {

enum class KnightState : std::uint8_t {
    idle,
    patrol,
    investigate,
    guarding,
    trainSlash,
    trainBlock,
    recover,
    landing,
    rest,
    wake,
    grabbed,
    flying,
    victory,
};

// The Knight's constants; the defaults are what the catalogue passes. Times in seconds, speeds in points
// per second, y up.
struct KnightTuning {
    static constexpr int walkFrameCount = 2;

    double gravity = -1700;
    double patrolSpeed = 42;
    double idleDuration = 1.5;
    double patrolDuration = 6.0;
    double investigateDuration = 1.25;
    double guardDuration = 2.25;
    double slashDuration = 0.55;
    double blockDuration = 0.85;
    double recoverDuration = 0.75;  // after training, and the landing beat
    double restDuration = 5.0;
    double wakeDuration = 1.0;
    int trainingEveryRounds = 3;  // 0 or less: never
    int restEveryRounds = 5;      // 0 or less: never; wins over training
    double victoryDuration = 1.6;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.16;

    bool operator==(const KnightTuning&) const = default;
};

// The Knight patrols the floor, investigates, stands guard, and after his guard rounds now and then trains
// (slash, block, recover) or rests. A click makes him slash and celebrate. A threat (the Dragon, driven by
// its battle coordinator) plants him on guard facing it until the lock ends; a finishing slash keeps its
// lock through the victory pose. Calls that do not apply are ignored. Main thread only.
class KnightModel final : public GlimmetSteeredWalkingBody<KnightState>, public GlimmetClickReacting {
public:
    static constexpr std::string_view speciesID = "knight";
    // Gives the direction of a new patrol: 0 or more is right.
    using PatrolFacingChooser = std::function<double()>;

    // Without a chooser each patrol goes left or right with equal chance.
    explicit KnightModel(const KnightTuning& tuning = {}, PatrolFacingChooser choosePatrolFacing = {});

    int completedGuardRounds() const { return completedGuardRounds_; }
    const KnightTuning& tuning() const { return tuning_; }
    bool isThreatLocked() const { return threatLocked_; }
    // 0 or 1, alternating every walk frame while patrolling freely; 0 otherwise.
    int walkFrame() const;
    bool isBlocking() const { return state_ == KnightState::guarding || state_ == KnightState::trainBlock; }
    bool isCelebrating() const { return state_ == KnightState::victory; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: turned on, a patrol stops in idle and the velocity goes; turned off,
    // the idle pause runs on from where it stood.
    void setStandStillEnabled(bool enabled) override;

    // The battle. Each answers false while grabbed, flying or celebrating.
    // Locks him onto the threat on guard, facing it; training beats and a landing run on.
    bool plantAgainstThreat(double horizontalDirection);
    // Raises the shield toward the threat (restarting a block).
    bool blockThreat(double horizontalDirection);
    // A slash that ends in the victory pose; also his click reaction. A finishing slash is not restarted.
    bool slashThenVictory();
    // Lets the guard time out again, except during a finishing slash or the victory pose.
    void endThreatLock();

    // GlimmetClickReacting
    bool reactToClick() override { return slashThenVictory(); }

private:
    void enterLanding() override;
    void transition(KnightState next);
    bool refusesBattle() const;
    void faceTowardIfClear(double horizontalDirection);
    // Advances the state's timer; true when it reached `duration`.
    bool timerReached(double dt, double duration);
    KnightState nextAfterGuard() const;

    KnightTuning tuning_;
    PatrolFacingChooser choosePatrolFacing_;
    int completedGuardRounds_ = 0;
    double stateElapsed_ = 0;
    double walkElapsed_ = 0;
    bool threatLocked_ = false;
    bool slashLeadsToVictory_ = false;
};

}  // namespace glimmets
