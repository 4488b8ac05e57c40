#include "VuziModel.h"

namespace glimmets {

VuziModel::VuziModel(const VuziTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : PersonalityPenguinModel(tuning, VuziPersonalityPoses::poseTable(), PeekRule::posesStillStart, initialFacing,
                              std::move(activityPolicy), std::move(randomUnit)) {}

std::optional<VuziPersonalityPose> VuziModel::lastPersonalityPose() const {
    const auto last = lastPersonalityPoseRaw();
    if (!last) return std::nullopt;
    return VuziPersonalityPoses::fromRawValue(*last);
}

bool VuziModel::canBeginForcedJoyrideApproach() const {
    if (isEdgeExiting()) return false;
    const VuziState s = state();
    return s == VuziState::idle || s == VuziState::walking || s == VuziState::personality || s == VuziState::landing;
}

void VuziModel::beginForcedJoyrideApproach(Side side) {
    if (isEdgeExiting()) return;
    walkTowardSide(VuziSoapboxJoyrideEdgeExit::passengerExitFacing(side), false);
}

void VuziModel::beginEdgeExit(Side side) { walkTowardSide(VuziSoapboxJoyrideEdgeExit::passengerExitFacing(side), true); }

}  // namespace glimmets
