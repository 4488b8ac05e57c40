#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"
#include "Characters/TinyKaiju/VodizadaAction.h"

namespace glimmets {

using VodizadaState = TinyKaijuState;

// Vodizada's tuning, fields in declaration order; it has no walk duration. The frame duration is
// raised to at least 0.01 s (a NaN gives 0.01); everything else is kept as given.
struct VodizadaTuning {
    static constexpr int walkFrameCount = 6;

    double gravity;
    double walkSpeed;
    double idleDuration;
    double landingDuration;
    double airDragPerSecond;
    double walkFrameDuration;

    static constexpr TinyKaijuWalkerTuning catalogueValues{.gravity = -1700, .walkSpeed = 28, .idleDuration = 2.4,
                                                           .walkFrameDuration = 0.16, .landingDuration = 0.28,
                                                           .airDragPerSecond = 0.02};

    explicit VodizadaTuning(double gravity = catalogueValues.gravity, double walkSpeed = catalogueValues.walkSpeed,
                            double idleDuration = catalogueValues.idleDuration,
                            double landingDuration = catalogueValues.landingDuration,
                            double airDragPerSecond = catalogueValues.airDragPerSecond,
                            double walkFrameDuration = catalogueValues.walkFrameDuration);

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
