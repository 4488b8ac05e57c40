#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"

#include <optional>

namespace glimmets {

using BeakerState = WalkerState;
using BeakerTuning = WalkerTuning;

// Beaker: the plain walker with a click blink.
class BeakerModel final : public ClickBlinkWalkerModel {
public:
    static constexpr const char* speciesID = "beaker";
    static constexpr BeakerTuning standardTuning{.gravity = -1700, .walkSpeed = 52, .idleDuration = 1.1,
                                                 .landingDuration = 0.22, .airDragPerSecond = 0.02};

    // Without a facing, one is drawn from the system random source.
    explicit BeakerModel(const BeakerTuning& tuning = standardTuning,
                         std::optional<double> initialFacing = std::nullopt)
        : ClickBlinkWalkerModel(tuning, initialFacing.value_or(randomFacing())) {}

    const BeakerTuning& tuning() const { return walkerTuning(); }
};

}  // namespace glimmets
