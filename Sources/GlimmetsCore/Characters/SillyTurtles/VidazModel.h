#pragma once

#include "Characters/SillyTurtles/SillyTurtlePropWalkerModel.h"
#include "Characters/SillyTurtles/VidazAction.h"

namespace glimmets {

// Vidaz, the mechanic turtle: every template feature; his wander pick `inspect` plays the whole repair
// sequence (inspect, kneel repair, proud repair), and he takes up his workshop props by their actions.
class VidazModel final : public SillyTurtlePropWalkerModel<VidazMechanicPropResponding> {
public:
    static const SillyTurtleTemplate& actionTemplate();

    explicit VidazModel(const VidazTuning& tuning = SillyTurtleTunings::vidaz(),
                        ActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                        UnitRandom systemRandom = nullptr);

    VidazAction action() const { return static_cast<VidazAction>(actionIndex()); }
    bool startAction(VidazAction action) { return startActionIndex(static_cast<int>(action)); }

    // VidazMechanicPropResponding: the prop's action, with any queued chain dropped.
    bool beginMechanicFromObject(VidazMechanicProp prop) override;
};

}  // namespace glimmets
