/*
 * Adapts the shared Zuzoro Rozav walker to VevEru. The tuning becomes walker tuning, and the pose
 * definitions supply each beat's duration and clip frame. An optional window-peek pose blocks
 * action starts and ground motion and holds the idle clock. It stays until a grab, a release or a
 * clear removes it.
 */
#include "VevEruModel.h"

#include <utility>

namespace glimmets {

// The fields are positional, in ZuzoroRozavTuning's order, with personalityCooldown in the ambient
// cooldown slot.
ZuzoroRozavTuning VevEruTuning::walkerTuning() const {
    // Equal minimum and maximum: idles last exactly idleDuration and nothing is drawn for them. Walks
    // have no length of their own under the personality rhythm.
    return {gravity, walkSpeed, idleDuration, idleDuration, 0, 0, personalityCooldown, 0, landingDuration,
            airDragPerSecond, walkFrameDuration};
}

VevEruModel::VevEruModel(const VevEruTuning& tuning, std::optional<double> initialFacing,
                         GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavModel(tuning.walkerTuning(), VevEruPersonalityPoses::beatTable(tuning.personalityEveryNthIdle),
                       initialFacing, std::move(activityPolicy), std::move(randomUnit)),
      tuning_(tuning) {}

// Maps the walker's last ambient beat back to a pose. A raw value outside 0…4 gives none.
std::optional<VevEruPersonalityPose> VevEruModel::lastPersonalityPose() const {
    const std::optional<int> last = lastAmbientBeat();
    if (!last) return std::nullopt;
    return VevEruPersonalityPoses::fromRawValue(*last);
}

bool VevEruModel::canBeginAction() const {
    // Landing is accepted on top of the base's states, but a peek pose blocks every start.
    return !windowPeek_ && (ZuzoroRozavModel::canBeginAction() || state() == ZuzoroRozavState::landing);
}

void VevEruModel::presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    windowPeek_ = pose;
    // The facing is settled from the current one and the request before turning.
    const double adopted = adoptedFacing(ZuzoroRozavModel::facing(), facing);
    faceToward(adopted);
}

void VevEruModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    presentWindowPeek(pose, facing);
    // Presents the pose as above, then also settles the walker into idle.
    settleInIdle();
}

void VevEruModel::grab() {
    // Drops the peek first, so isIdleHeld and canBeginAction no longer hold the new state.
    windowPeek_.reset();
    ZuzoroRozavModel::grab();
}

void VevEruModel::release(DesktopPoint velocity) {
    windowPeek_.reset();
    ZuzoroRozavModel::release(velocity);
}

GlimmetActivityClass VevEruModel::simulationActivityClass() const {
    // A running pose counts as active whatever the base would report.
    if (state() == ZuzoroRozavState::action) return GlimmetActivityClass::active;
    return ZuzoroRozavModel::simulationActivityClass();
}

double VevEruModel::beatDuration(int beat) const {
    const auto pose = VevEruPersonalityPoses::fromRawValue(beat);
    // A beat that maps to no pose lasts 0 and shows frame 0.
    if (!pose) return 0;
    return VevEruPersonalityPoses::definition(*pose).playbackDuration(tuning_.personalityPoseDuration,
                                                                      tuning_.personalityClipFrameDuration);
}

int VevEruModel::beatFrameAt(int beat, double time) const {
    const auto pose = VevEruPersonalityPoses::fromRawValue(beat);
    if (!pose) return 0;
    return VevEruPersonalityPoses::definition(*pose).frameIndex(time, tuning_.personalityClipFrameDuration);
}

}  // namespace glimmets
