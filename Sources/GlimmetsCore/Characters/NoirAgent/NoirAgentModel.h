#pragma once

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/Walker/SilentWalkerModel.h"

#include <optional>

namespace glimmets {

using NoirAgentState = WalkerState;

struct NoirAgentTuning {
    static constexpr int walkFrameCount = 4;

    double gravity = -1700;
    double walkSpeed = 40;
    double idleDuration = 2.0;
    double landingDuration = 0.22;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.18;

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const NoirAgentTuning&) const = default;
};

// The Noir Agent: once he sets off he walks without pause until a screen side turns him or something
// stops him; no click reaction, no blink; a four-frame walk that every walk starts at frame 0.
class NoirAgentModel final : public SilentWalkerModel<NoirAgentTuning> {
public:
    static constexpr std::string_view speciesID = BlackveilProtocolIdentity::noirAgentSpeciesID;

    // Without a facing, one is drawn from the system random source.
    explicit NoirAgentModel(const NoirAgentTuning& tuning = {}, std::optional<double> initialFacing = std::nullopt)
        : SilentWalkerModel(tuning, initialFacing) {}
};

}  // namespace glimmets
