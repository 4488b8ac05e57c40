#include "DizuModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

DizuModel::DizuModel(const DizuTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPropModel({GlimmetWorldObjectCapability::drinkable}, tuning.cleaned().templateFields(),
                           DizuActions::beatTable(), initialFacing, std::move(activityPolicy), std::move(randomUnit),
                           {tuning.cleaned().sleepDuration, tuning.cleaned().maximumSleepDuration}),
      tuning_(tuning.cleaned()) {}

}  // namespace glimmets
