#include "VuziModel.h"

namespace glimmets {

// Binds the shared personality-penguin model to Vuzi's poses and adds the soapbox joyride entry
// points. Each entry point turns a side into a facing and hands the walk to walkTowardSide.
VuziModel::VuziModel(const VuziTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : PersonalityPenguinSpeciesModel(VuziPersonalityPoses::poses, tuning, PeekRule::posesStillStart, initialFacing,
                                     std::move(activityPolicy), std::move(randomUnit)) {}

bool VuziModel::canBeginForcedJoyrideApproach() const {
    // Unlike beginEdgeExit, the approach is refused while already leaving by a side.
    if (isEdgeExiting()) return false;
    const VuziState s = state();
    return s == VuziState::idle || s == VuziState::walking || s == VuziState::personality || s == VuziState::landing;
}

void VuziModel::beginForcedJoyrideApproach(Side side) {
    if (isEdgeExiting()) return;
    // Differs from beginEdgeExit only in the false flag passed to walkTowardSide.
    walkTowardSide(VuziSoapboxJoyrideEdgeExit::passengerExitFacing(side), false);
}

void VuziModel::beginEdgeExit(Side side) { walkTowardSide(VuziSoapboxJoyrideEdgeExit::passengerExitFacing(side), true); }

}  // namespace glimmets
