#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"

#include <optional>

namespace glimmets {

using CrumpetState = WalkerState;
using CrumpetTuning = WalkerTuning;

// Crumpet: Beaker's walker with a click blink, a little slower and more patient.
class CrumpetModel final : public ClickBlinkWalkerModel {
public:
    static constexpr const char* speciesID = "crumpet";
    static constexpr CrumpetTuning standardTuning{.gravity = -1700, .walkSpeed = 48, .idleDuration = 1.4,
                                                  .landingDuration = 0.22, .airDragPerSecond = 0.02};

    // Without a facing, one is drawn from the system random source.
    explicit CrumpetModel(const CrumpetTuning& tuning = standardTuning,
                          std::optional<double> initialFacing = std::nullopt)
        : ClickBlinkWalkerModel(tuning, initialFacing.value_or(randomFacing())) {}

    const CrumpetTuning& tuning() const { return walkerTuning(); }
};

}  // namespace glimmets
