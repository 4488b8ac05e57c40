#pragma once

#include "Characters/RezorErarovud/PersonalityPoseDefinition.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/MotionMath.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// The states every personality penguin shares; only a penguin an interaction coordinator may take
// over (Vuzi) ever reaches `controlled`.
enum class PersonalityPenguinState : std::uint8_t { idle, walking, personality, grabbed, flying, landing, controlled };

// A personality penguin's tuning, in field order. Durations are seconds.
struct PersonalityPenguinTuning {
    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;
    double walkFrameDuration = 0;
    double personalityPoseDuration = 0.01;
    double personalityClipFrameDuration = 0.01;
    double personalityCooldown = 0;
    int personalityEveryNthIdle = 1;

    // The first six are stored as given; pose and clip durations become at least 0.01 (NaN too); a
    // negative cooldown 0 and a non-finite one `nonFiniteCooldown`; a stride below 1 becomes 1.
    PersonalityPenguinTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                             double airDragPerSecond, double walkFrameDuration, double personalityPoseDuration,
                             double personalityClipFrameDuration, double personalityCooldown,
                             int personalityEveryNthIdle, double nonFiniteCooldown);

    bool operator==(const PersonalityPenguinTuning&) const = default;
};

struct PersonalityPenguinAmbientEntry {
    int pose = 0;
    int weight = 0;
};

// A species' poses, by raw value, as static tables the species provides.
struct PersonalityPenguinPoseTable {
    std::span<const PersonalityPoseDefinition> definitions;
    // (pose, weight) pairs an idle end may turn into, in roster order.
    std::span<const PersonalityPenguinAmbientEntry> ambientRoster;
    // The pose before any ran, and the choice when no candidate is left.
    int firstPose = 0;
    // The pose a click plays.
    int clickPose = 0;

    const PersonalityPoseDefinition& definition(int pose) const;
};

// A species' poses, made once and kept for the program's life: the definitions, the table over them
// and the preload list (each pose's asset stem followed by its clip frames, in pose order).
class PersonalityPenguinPoseSet {
public:
    PersonalityPenguinPoseSet(std::vector<PersonalityPoseDefinition> definitions,
                              std::span<const PersonalityPenguinAmbientEntry> ambientRoster, int firstPose,
                              int clickPose);
    PersonalityPenguinPoseSet(const PersonalityPenguinPoseSet&) = delete;
    PersonalityPenguinPoseSet& operator=(const PersonalityPenguinPoseSet&) = delete;

    const PersonalityPenguinPoseTable& table() const { return table_; }
    const std::vector<std::string>& assetStems() const { return assetStems_; }

private:
    std::vector<PersonalityPoseDefinition> definitions_;
    PersonalityPenguinPoseTable table_;
    std::vector<std::string> assetStems_;
};

namespace PersonalityPenguinDesign {

inline constexpr int walkFrameCount = 4;

// Idle periods between ambient poses under the policy: none when suppressed.
std::optional<std::int64_t> ambientCadence(const GlimmetActivityPolicy& policy, int everyNthIdle);
// The weighted choice, never `excluding`; the unit is clamped below 1 (non-finite counts as 0).
int selectAmbient(std::span<const PersonalityPenguinAmbientEntry> roster, std::optional<int> excluding,
                  double randomUnit, int fallback);
// Whether the idle period that just ended (the `idleCompletionCount`-th) turns into an ambient pose:
// there is a cadence, the count is a multiple of it and the cooldown has run out.
bool isAmbientPoseDue(const GlimmetActivityPolicy& policy, int everyNthIdle, std::int64_t idleCompletionCount,
                      double cooldownRemaining);

// The speed a creature a coordinator lets go flies on with: the one given, else the one put aside when
// it was taken over; none (it stands) under 1 point/s.
std::optional<DesktopPoint> resumedFlight(std::optional<DesktopPoint> resuming, DesktopPoint suspended);

}  // namespace PersonalityPenguinDesign

// The same alias as the Zuzoro Rozav walkers use.
using GlimmetActivityPolicySource = std::function<GlimmetActivityPolicy()>;

// The behaviour the personality penguins share: idle periods, an open-ended walk that turns round at
// the screen's sides, every n-th idle period (scaled by the activity policy) a weighted personality
// pose that never repeats the last one once the cooldown since any pose's start has run out, poses
// on demand, grab and throw, flight under gravity with air drag and a short landing, and window
// peeking (the host places the creature; a peeking idle penguin neither walks nor poses on its own).
// Species bring their tuning and pose table. Main thread only; randomness only through `randomUnit`.
class PersonalityPenguinModel : public GlimmetStateBehavior<PersonalityPenguinState>,
                                public GlimmetDragFacing,
                                public GlimmetStandStillControlling,
                                public GlimmetClickReacting,
                                public WindowPeekAttaching {
public:
    // Whether a window peek also blocks the manual poses and the floor motion.
    enum class PeekRule : std::uint8_t { posesStillStart, blocksPosesAndFloorMotion };

    // No initial facing draws one (below 0.5 faces left). Without a random source the system's
    // generator draws; without a policy the normal activity mode's applies.
    PersonalityPenguinModel(const PersonalityPenguinTuning& tuning, const PersonalityPenguinPoseTable& poses,
                            PeekRule peekRule, std::optional<double> initialFacing,
                            GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit);

    DesktopPoint velocity() const { return velocity_; }
    const PersonalityPenguinTuning& tuning() const { return tuning_; }
    // The pose last begun (raw value).
    int personalityPoseRaw() const { return personalityPose_; }
    std::optional<int> lastPersonalityPoseRaw() const { return lastPersonalityPose_; }
    const PersonalityPoseDefinition& activePersonalityDefinition() const { return poses_.definition(personalityPose_); }
    double personalityCooldownRemaining() const { return personalityCooldownRemaining_; }
    std::int64_t idleCompletionCount() const { return idleCompletionCount_; }
    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double personalityElapsed() const { return personalityElapsed_; }
    double landingElapsed() const { return landingElapsed_; }

    // 0…3 while walking, else 0.
    int walkFrame() const;
    // The clip frame of the pose playing; 0 outside a pose.
    int personalityFrame() const;

    // Idle, walking, a pose or landing; not while leaving by a side or heading for one (and, under
    // `blocksPosesAndFloorMotion`, not while peeking).
    bool canBeginPersonalityClip() const;
    // A pose on demand: false (nothing changes) unless a pose may begin.
    bool startPersonality(int pose);
    // The same for the poses with clip frames only.
    bool startPersonalityClipRaw(int pose);

    // GlimmetClickReacting: the table's click pose.
    bool reactToClick() override { return startPersonality(poses_.clickPose); }

    // WindowPeekAttaching
    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

protected:
    // The side joyride: walking off a screen side, or toward one on the user's request. Neither turns
    // at a side nor stops for Stand Still.
    bool isEdgeExitingFlag() const { return isEdgeExiting_; }
    bool isApproachingFlag() const { return isApproachingForcedJoyride_; }
    DesktopPoint suspendedVelocityValue() const { return suspendedVelocity_; }
    // Facing +1 or -1 toward the side.
    void walkTowardSide(double sideFacing, bool edgeExit);
    void setApproaching(bool on) { isApproachingForcedJoyride_ = on; }
    void setEdgeExiting(bool on) { isEdgeExiting_ = on; }
    void enterControlled();
    void exitControlled(std::optional<DesktopPoint> resuming);

private:
    bool isPeekBlocking() const { return peekRule_ == PeekRule::blocksPosesAndFloorMotion && windowPeek_.has_value(); }
    void beginPersonality(int pose);
    void clearJoyrideFlags();
    void resetTimers();
    DesktopPoint stepIdle(double dt);

    DesktopPoint velocity_;
    DesktopPoint suspendedVelocity_;
    double facing_ = 1;
    std::optional<WindowPeekPose> windowPeek_;
    bool isEdgeExiting_ = false;
    bool isApproachingForcedJoyride_ = false;
    bool standStill_ = false;
    int personalityPose_ = 0;
    PersonalityPenguinTuning tuning_;
    PersonalityPenguinPoseTable poses_;
    PeekRule peekRule_;
    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double personalityElapsed_ = 0;
    std::int64_t idleCompletionCount_ = 0;
    std::optional<int> lastPersonalityPose_;
    double personalityCooldownRemaining_ = 0;
    GlimmetActivityPolicySource activityPolicy_;
    UnitRandom randomUnit_;
};

}  // namespace glimmets
