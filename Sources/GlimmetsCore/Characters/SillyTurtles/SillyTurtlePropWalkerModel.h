#pragma once

#include "Characters/SillyTurtles/SillyTurtleModel.h"
#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// A Silly Turtle that walks up to the props it reacts to and answers them through `Responding` (one
// of the SillyTurtlePropResponding members). Approaches and prop entries are taken only while idle or
// walking with Stand Still off. Each such turtle can be inspected.
template <class Responding>
class SillyTurtlePropWalkerModel : public SillyTurtleModel,
                                   public GlimmetWorldObjectApproaching,
                                   public GlimmetWorldObjectCapabilityResponding,
                                   public Responding {
public:
    SillyTurtlePropWalkerModel(const SillyTurtleTemplate& table, const SillyTurtleTuning& tuning,
                               ActivityPolicySource activityPolicy, UnitRandom randomUnit, UnitRandom systemRandom)
        : SillyTurtleModel(table, tuning, std::move(activityPolicy), std::move(randomUnit), std::move(systemRandom)) {}

    // SillyTurtlePropResponding
    SillyTurtleState state() const override { return SillyTurtleModel::state(); }
    double facing() const override { return SillyTurtleModel::facing(); }
    bool isStandStillEnabled() const override { return SillyTurtleModel::isStandStillEnabled(); }

    bool canBeginWorldObjectInteraction() const { return isFreeForWorldObjects(); }

    // GlimmetWorldObjectApproaching
    bool canBeginWorldObjectApproach() const override { return isFreeForWorldObjects(); }
    double worldObjectApproachSpeed() const override { return tuning().walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override {
        return approachWorldObject(horizontalDirection);
    }

    // GlimmetWorldObjectCapabilityResponding
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::inspectable};
    }

protected:
    // Takes up a prop by its preferred action: only while free; drops any queued chain first.
    template <class Prop>
    bool beginFromProp(Prop prop) {
        return isFreeForWorldObjects() && startActionIndex(static_cast<int>(preferredAction(prop)));
    }
};

}  // namespace glimmets
