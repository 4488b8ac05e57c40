#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/ZozizaviroAction.h"

namespace glimmets {

using ZozizaviroState = TinyKaijuState;

using ZozizaviroTuning = TinyKaijuPlainTuningOf<
    TinyKaijuPlainTuning{.gravity = -1700, .walkSpeed = 16, .idleDuration = 2.2,
                         .walkDuration = 2.4, .walkFrameDuration = 0.16, .landingDuration = 0.32,
                         .airDragPerSecond = 0.02},
    8>;

// The stubborn kaiju: the walker template exactly; a click plays its shove, its props the rest (it
// braces against its Esc key and its stapler).
class ZozizaviroModel final : public TinyKaijuDeskPropPlayer<TinyKaijuModel<ZozizaviroAction, ZozizaviroTuning>,
                                                                    GlimmetWorldObjectCapability::braceable> {
public:
    // `randomUnit` is drawn once, for the facing (below 0.5 or not finite: left); the system
    // generator by default.
    explicit ZozizaviroModel(const ZozizaviroTuning& tuning = ZozizaviroTuning(), const UnitRandom& randomUnit = nullptr)
        : TinyKaijuDeskPropPlayer(tuning, ZozizaviroActions::clickAction, true,
                         facingFromUnit(randomUnit ? randomUnit() : motion::systemUnitRandom())) {}

    // The props' entry points: the push and the challenge, only while idle or walking with Stand Still
    // off. True when it started.
    bool beginEscPushFromObject() { return startActionFromObject(ZozizaviroAction::escPush); }
    bool beginStaplerChallengeFromObject() { return startActionFromObject(ZozizaviroAction::staplerChallenge); }
};

}  // namespace glimmets
