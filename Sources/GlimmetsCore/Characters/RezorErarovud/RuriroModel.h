#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"

namespace glimmets {

// Never `controlled`: Ruriro takes no part in joyrides or joint acts.
using RuriroState = PersonalityPenguinState;

// Ruriro's tuning: the ten personality-penguin values; a non-finite cooldown becomes 9.
struct RuriroTuning : PersonalityPenguinTuning {
    RuriroTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                    double airDragPerSecond, double walkFrameDuration, double personalityPoseDuration,
                    double personalityClipFrameDuration, double personalityCooldown, int personalityEveryNthIdle)
        : PersonalityPenguinTuning(gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond,
                                   walkFrameDuration, personalityPoseDuration, personalityClipFrameDuration,
                                   personalityCooldown, personalityEveryNthIdle, 9) {}

    // The values the catalogue passes.
    static RuriroTuning catalogue() { return {-1700, 42, 1.4, 0.22, 0.02, 0.16, 1.5, 0.18, 9, 3}; }
};

// Ruriro, the belly-sliding penguin: the shared penguin machine with brisk idles and a 9 s pose
// cooldown; a window peek holds its poses and floor motion.
class RuriroModel : public PersonalityPenguinModel {
public:
    RuriroModel(const RuriroTuning& tuning, std::optional<double> initialFacing,
                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
        : PersonalityPenguinModel(tuning, RuriroPersonalityPoses::poseTable(), PeekRule::blocksPosesAndFloorMotion,
                                  initialFacing, std::move(activityPolicy), std::move(randomUnit)) {}

    RuriroPersonalityPose personalityPose() const {
        return static_cast<RuriroPersonalityPose>(personalityPoseRaw());
    }
    std::optional<RuriroPersonalityPose> lastPersonalityPose() const {
        const auto last = lastPersonalityPoseRaw();
        return last ? RuriroPersonalityPoses::poses.fromRawValue(*last) : std::nullopt;
    }

    bool startStartle() { return start(RuriroPersonalityPose::startledRuriro); }
    bool startSlide() { return start(RuriroPersonalityPose::bellySlide); }
    bool startHappy() { return start(RuriroPersonalityPose::happyRuriro); }
    bool startSleepy() { return start(RuriroPersonalityPose::sleepyRuriro); }
    // Only the poses with clip frames (all but the excited one).
    bool startPersonalityClip(RuriroPersonalityPose pose) { return startPersonalityClipRaw(static_cast<int>(pose)); }

private:
    bool start(RuriroPersonalityPose pose) { return startPersonality(static_cast<int>(pose)); }
};

}  // namespace glimmets
