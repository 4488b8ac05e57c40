#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinPoses.h"
#include "Characters/VevEru/VevEruPersonalityPose.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <optional>

namespace glimmets {

// VevEru's tuning: the ten personality-penguin values, cleaned as every personality penguin's are; a
// non-finite cooldown becomes 12. A pose lasts personalityPoseDuration times its scale, and a clip frame
// personalityClipFrameDuration.
struct VevEruTuning : PersonalityPenguinSpeciesTuning<12> {
    using PersonalityPenguinSpeciesTuning::PersonalityPenguinSpeciesTuning;
    // VevEru's own values.
    VevEruTuning() : PersonalityPenguinSpeciesTuning(-1700, 42, 1.4, 0.22, 0.02, 0.15, 1.5, 0.18, 12, 3) {}

    // The shared walker's tuning: a fixed idle (nothing drawn), the cooldown as the ambient cooldown.
    ZuzoroRozavTuning walkerTuning() const;

    bool operator==(const VevEruTuning&) const = default;
};

// VevEru's states are the shared walker's; its `action` state is the personality pose.
using VevEruState = ZuzoroRozavState;

// VevEru, the penguin: the Zuzoro Rozav walker with personality poses instead of beats. It idles for a
// fixed time, walks until something stops it (screen edges only turn it round), and on every n-th idle
// end, once the cooldown is over, plays a pose chosen by weight; a click nuzzles. It can peek over a
// window: the host shows the pose through WindowPeekAttaching, and while it sits there its idle clock
// stands still. Main thread only; randomness only through `randomUnit` (the first facing and the
// choice of pose).
class VevEruModel : public ZuzoroRozavModel, public WindowPeekAttaching {
public:
    explicit VevEruModel(const VevEruTuning& tuning = VevEruTuning(), std::optional<double> initialFacing = std::nullopt,
                         GlimmetActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr);

    const VevEruTuning& tuning() const { return tuning_; }
    // The current (or last) pose; meaningful in the personality state.
    VevEruPersonalityPose personalityPose() const { return static_cast<VevEruPersonalityPose>(beat()); }
    const VevEruPersonalityDefinition& activePersonalityDefinition() const {
        return VevEruPersonalityPoses::definition(personalityPose());
    }
    // The clip frame shown now; 0 outside a pose.
    int personalityFrame() const { return beatFrame(); }
    std::optional<VevEruPersonalityPose> lastPersonalityPose() const;
    double personalityCooldownRemaining() const { return ambientActionCooldownRemaining(); }

    // Manual poses: only without a peek pose, in idle, walking, a pose or landing. They restart the
    // cooldown and count as the last pose. Hugging the fish is never started by hand.
    bool canBeginPersonalityClip() const { return canBeginAction(); }
    bool startPersonalityClip(VevEruPersonalityPose pose) { return startBeat(static_cast<int>(pose)); }
    bool startProud() { return startPersonalityClip(VevEruPersonalityPose::proudPresentation); }
    bool startNuzzle() { return startPersonalityClip(VevEruPersonalityPose::nuzzleLove); }
    bool startProtective() { return startPersonalityClip(VevEruPersonalityPose::protectiveClutch); }
    bool startSleepy() { return startPersonalityClip(VevEruPersonalityPose::sleepySnuggle); }

    bool canBeginAction() const override;

    // WindowPeekAttaching
    double facing() const override { return ZuzoroRozavModel::facing(); }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return !windowPeek_ && ZuzoroRozavModel::wantsGroundMotion(); }
    void grab() override;
    void release(DesktopPoint velocity) override;
    GlimmetActivityClass simulationActivityClass() const override;

protected:
    double beatDuration(int beat) const override;
    int beatFrameAt(int beat, double time) const override;
    bool isIdleHeld() const override { return windowPeek_.has_value(); }

private:
    VevEruTuning tuning_;
    std::optional<WindowPeekPose> windowPeek_;
};

}  // namespace glimmets
