#pragma once

#include "Characters/Walker/SilentWalkerModel.h"

#include <optional>

namespace glimmets {

using GrokState = WalkerState;

struct GrokTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = -1700;
    double walkSpeed = 26;
    double idleDuration = 2.6;
    double landingDuration = 0.28;
    double airDragPerSecond = 0.02;
    double walkFrameDuration = 0.18;

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const GrokTuning&) const = default;
};

// Grok: a plain walker without eyes or a click reaction, with a six-frame walk cycle that every walk
// starts at frame 0.
class GrokModel final : public SilentWalkerModel<GrokTuning> {
public:
    static constexpr const char* speciesID = "grok";

    // Without a facing, one is drawn from the system random source.
    explicit GrokModel(const GrokTuning& tuning = {}, std::optional<double> initialFacing = std::nullopt)
        : SilentWalkerModel(tuning, initialFacing) {}
};

}  // namespace glimmets
