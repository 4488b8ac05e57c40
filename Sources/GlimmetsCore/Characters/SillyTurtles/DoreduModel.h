#pragma once

#include "Characters/SillyTurtles/SillyTurtlePropWalkerModel.h"
#include "Characters/SillyTurtles/DoreduAction.h"

namespace glimmets {

// Doredu, the mail-carrier turtle: every template feature; his wander pick `checkAddress` plays the whole
// delivery sequence (check address, deliver mail, delivery complete), and he takes up his mail props
// by their actions. His Stand Still beats come every 18 to 40 s.
class DoreduModel final : public SillyTurtlePropWalkerModel<DoreduMailPropResponding> {
public:
    static const SillyTurtleTemplate& actionTemplate();

    explicit DoreduModel(const DoreduTuning& tuning = SillyTurtleTunings::doredu(),
                        ActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                        UnitRandom systemRandom = nullptr);

    DoreduAction action() const { return static_cast<DoreduAction>(actionIndex()); }
    bool startAction(DoreduAction action) { return startActionIndex(static_cast<int>(action)); }

    // DoreduMailPropResponding: the prop's action, with any queued chain dropped.
    bool beginDeliveryFromObject(DoreduMailProp prop) override;
};

}  // namespace glimmets
