#pragma once

#include "Characters/Walker/WalkerModel.h"
#include "Hosting/GlimmetClickReacting.h"

#include <optional>

namespace glimmets {

using CaffeinatedChibiState = WalkerState;

struct CaffeinatedChibiTuning {
    static constexpr int walkFrameCount = 6;
    static constexpr double minimumWalkFrameDuration = 0.01;

    double gravity = -1700;
    double walkSpeed = 36;
    double idleDuration = 1.6;
    double landingDuration = 0.45;
    double airDragPerSecond = 0.02;
    double sipDuration = 0.9;
    double walkFrameDuration = 0.12;

    CaffeinatedChibiTuning() = default;
    // A frame duration of 0.01 s or less (or not a number) is stored as 0.01 s.
    CaffeinatedChibiTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                           double airDragPerSecond, double sipDuration, double walkFrameDuration);

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const CaffeinatedChibiTuning&) const = default;
};

// The Caffeinated Chibi: a walker that stops to sip its coffee when clicked (the walk resumes after the
// sip) and has a six-frame walk cycle that carries on across walks; no eyes.
class CaffeinatedChibiModel final : public WalkerModel, public GlimmetClickReacting {
public:
    static constexpr const char* speciesID = "caffeinated-chibi";

    // Without a facing, one is drawn from the system random source.
    explicit CaffeinatedChibiModel(const CaffeinatedChibiTuning& tuning = {},
                                   std::optional<double> initialFacing = std::nullopt);

    const CaffeinatedChibiTuning& tuning() const { return tuning_; }
    bool isSipping() const { return isReacting(); }
    bool beginClickSip() { return beginClickReaction(); }

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickSip(); }

private:
    CaffeinatedChibiTuning tuning_;
};

}  // namespace glimmets
