/*
 * Builds Zadi on the shared single-pose member model, with its beat table, the edible capability
 * and its nap range.
 */
#include "ZadiModel.h"

#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// Without a given facing, a system draw of 0.3 gives -1.0 and a draw of 0.5 or more gives 1.0;
// randomUnit is not consulted for this.
ZadiModel::ZadiModel(const ZadiTuning& tuning, std::optional<double> initialFacing,
                     GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : ZuzoroRozavPoseMemberModel(
          tuning, GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::edible},
          tuning.cleaned().templateFields(), ZadiActions::beatTable(),
          initialFacing ? initialFacing : std::optional<double>(motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0),
          std::move(activityPolicy), std::move(randomUnit),
          ZuzoroRozavHoldRange{tuning.cleaned().sleepDuration, tuning.cleaned().maximumSleepDuration}) {}

}  // namespace glimmets
