/*
 * Builds Zireduv on the shared pose-member model: the cleaned tuning supplies both the template
 * fields and the rest's hold range, while the raw tuning is passed through as given.
 */
#include "ZireduvModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

ZireduvModel::ZireduvModel(const ZireduvTuning& tuning, std::optional<double> initialFacing,
                           GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPoseMemberModel(tuning, tuning.cleaned().templateFields(), ZireduvActions::beatTable(), initialFacing,
                                 std::move(activityPolicy), std::move(randomUnit),
                                 ZuzoroRozavHoldRange{tuning.cleaned().restDuration, tuning.cleaned().maximumRestDuration}) {}

}  // namespace glimmets
