#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/VodizadaAction.h"

namespace glimmets {

using VodizadaState = TinyKaijuState;

// Vodizada's tuning, set by name (a field left out keeps the catalogue value); it has no walk duration.
// Cleaning raises the frame duration to at least 0.01 s (a NaN gives 0.01) and keeps everything else as
// given.
struct VodizadaTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = -1700;
    double walkSpeed = 28;
    double idleDuration = 2.4;
    double landingDuration = 0.28;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.16;

    VodizadaTuning cleaned() const;
    TinyKaijuWalkerTuning walkerTuning() const;
    bool operator==(const VodizadaTuning&) const = default;
};

// The coffee-drinking kaiju: the plain walker with five actions; a running action plays to its end
// even when Stand Still is switched on. It walks up to a pushable prop (its coffee mug).
class VodizadaModel final : public TinyKaijuDeskPropPlayer<TinyKaijuModel<VodizadaAction, VodizadaTuning>,
                                                                GlimmetWorldObjectCapability::pushable> {
public:
    // Faces a random side: a fair coin from the system generator unless one is given (a unit draw,
    // below 0.5 faces left).
    explicit VodizadaModel(const VodizadaTuning& tuning = VodizadaTuning(), const UnitRandom& facingCoin = nullptr);

    // The coffee mug's entry points: both play mug mayhem, and only while idle or walking with Stand
    // Still off. True when it started.
    bool beginMugMayhemFromObject();
    bool beginCoffeeChaosFromObject();
};

}  // namespace glimmets
