#include "ZireduvModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

ZireduvModel::ZireduvModel(const ZireduvTuning& tuning, std::optional<double> initialFacing,
                           GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavModel(tuning.cleaned().templateFields(), ZireduvActions::beatTable(), initialFacing,
                       std::move(activityPolicy), std::move(randomUnit),
                       {tuning.cleaned().restDuration, tuning.cleaned().maximumRestDuration}),
      tuning_(tuning.cleaned()) {}

}  // namespace glimmets
