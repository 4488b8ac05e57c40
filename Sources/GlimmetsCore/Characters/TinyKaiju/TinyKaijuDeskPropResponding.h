#pragma once

#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/VaziverAction.h"
#include "Characters/TinyKaiju/VodizadaAction.h"
#include "Characters/TinyKaiju/ZozizaviroAction.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// What the desk props read of the tiny kaiju that owns them and ask of it: Vodizada's coffee mug,
// Rareduzude's plush mouse, Vaziver's pencil, Zozizaviro's Esc key and stapler. The world objects find
// the model by its exact class and reach it through this. Main thread only.
template <TinyKaijuActionEnum Action>
class TinyKaijuDeskPropResponding {
public:
    virtual ~TinyKaijuDeskPropResponding() = default;
    virtual TinyKaijuState state() const = 0;
    // 0 or more faces right.
    virtual double facing() const = 0;
    virtual bool isStandStillEnabled() const = 0;
    // The action playing, or the last one played.
    virtual Action activeAction() const = 0;
    // The running action's frame; 0 outside the action state.
    virtual int actionFrame() const = 0;
    // Only while idle or walking (Rareduzude: scooting): plays the action now, stopping the creature.
    // True when it started.
    virtual bool startAction(Action action) = 0;
};

using VodizadaCoffeeMugResponding = TinyKaijuDeskPropResponding<VodizadaAction>;
using RareduzudeComputerMouseResponding = TinyKaijuDeskPropResponding<RareduzudeAction>;
using VaziverPencilResponding = TinyKaijuDeskPropResponding<VaziverAction>;
using ZozizaviroDeskPropResponding = TinyKaijuDeskPropResponding<ZozizaviroAction>;

// A member model on the walker template that answers its desk props from the template: it responds
// to props offering `Responds`, walks up to them at its walking (scooting) speed, and only while idle
// or walking with Stand Still off.
template <class Model, GlimmetWorldObjectCapability Responds>
class TinyKaijuDeskPropPlayer : public Model,
                                public TinyKaijuDeskPropResponding<typename Model::ActionType>,
                                public GlimmetWorldObjectApproaching,
                                public GlimmetWorldObjectCapabilityResponding {
public:
    using Action = typename Model::ActionType;

    TinyKaijuState state() const override { return Model::state(); }
    double facing() const override { return Model::facing(); }
    bool isStandStillEnabled() const override { return Model::isStandStillEnabled(); }
    Action activeAction() const override { return Model::activeAction(); }
    int actionFrame() const override { return Model::actionFrame(); }
    bool startAction(Action action) override { return Model::startAction(action); }

    // GlimmetWorldObjectApproaching
    bool canBeginWorldObjectApproach() const override { return Model::canBeginWorldObjectInteraction(); }
    double worldObjectApproachSpeed() const override { return Model::walkerTuning().walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override {
        return Model::walkTowardWorldObject(horizontalDirection);
    }

    // GlimmetWorldObjectCapabilityResponding
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override { return {Responds}; }

protected:
    using Model::Model;

    // The prop's own entry point: the action, only when free to meet a prop.
    bool startActionFromObject(Action action) {
        return Model::canBeginWorldObjectInteraction() && Model::startAction(action);
    }
};

}  // namespace glimmets
