/*
 * Builds Dizu on the shared single-pose member model, with his beat table, the drinkable
 * capability and his nap range.
 */
#include "DizuModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// The nap hold range is read from the cleaned tuning, which is 12 to 40 s with the catalogue
// defaults.
DizuModel::DizuModel(const DizuTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPoseMemberModel(tuning, GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::drinkable},
                                 tuning.cleaned().templateFields(), DizuActions::beatTable(), initialFacing,
                                 std::move(activityPolicy), std::move(randomUnit),
                                 ZuzoroRozavHoldRange{tuning.cleaned().sleepDuration, tuning.cleaned().maximumSleepDuration}) {}

}  // namespace glimmets
