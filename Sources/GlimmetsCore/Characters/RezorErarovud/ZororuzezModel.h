#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"

namespace glimmets {

// Never `controlled`: Zororuzez takes no part in joyrides or joint acts.
using ZororuzezState = PersonalityPenguinState;

// Zororuzez's tuning: the ten personality-penguin values; a non-finite cooldown becomes 14.
struct ZororuzezTuning : PersonalityPenguinTuning {
    ZororuzezTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                    double airDragPerSecond, double walkFrameDuration, double personalityPoseDuration,
                    double personalityClipFrameDuration, double personalityCooldown, int personalityEveryNthIdle)
        : PersonalityPenguinTuning(gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond,
                                   walkFrameDuration, personalityPoseDuration, personalityClipFrameDuration,
                                   personalityCooldown, personalityEveryNthIdle, 14) {}

    // The values the catalogue passes.
    static ZororuzezTuning catalogue() { return {-1700, 38, 2.2, 0.22, 0.02, 0.18, 1.5, 0.18, 14, 3}; }
};

// Zororuzez, the penguin in sunglasses: the shared penguin machine, slow and cool (long idles, a 14 s
// pose cooldown); a window peek holds his poses and floor motion.
class ZororuzezModel : public PersonalityPenguinModel {
public:
    ZororuzezModel(const ZororuzezTuning& tuning, std::optional<double> initialFacing,
                   GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
        : PersonalityPenguinModel(tuning, ZororuzezPersonalityPoses::poseTable(), PeekRule::blocksPosesAndFloorMotion,
                                  initialFacing, std::move(activityPolicy), std::move(randomUnit)) {}

    ZororuzezPersonalityPose personalityPose() const {
        return static_cast<ZororuzezPersonalityPose>(personalityPoseRaw());
    }
    std::optional<ZororuzezPersonalityPose> lastPersonalityPose() const {
        const auto last = lastPersonalityPoseRaw();
        return last ? ZororuzezPersonalityPoses::poses.fromRawValue(*last) : std::nullopt;
    }

    bool startNudge() { return start(ZororuzezPersonalityPose::sunglassesNudge); }
    bool startSideEye() { return start(ZororuzezPersonalityPose::sideEye); }
    bool startFootShift() { return start(ZororuzezPersonalityPose::footShift); }
    bool startCalm() { return start(ZororuzezPersonalityPose::calmReset); }
    // Only the poses with clip frames (all but the cool stance).
    bool startPersonalityClip(ZororuzezPersonalityPose pose) { return startPersonalityClipRaw(static_cast<int>(pose)); }

private:
    bool start(ZororuzezPersonalityPose pose) { return startPersonality(static_cast<int>(pose)); }
};

}  // namespace glimmets
