#pragma once

#include "Characters/Walker/WalkerModel.h"
#include "Hosting/GlimmetClickReacting.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class BraggState : std::uint8_t { idle, walking, boasting, grabbed, flying, landing };

struct BraggTuning {
    static constexpr int boastFrameCount = 5;
    static constexpr int walkFrameCount = 6;
    // Every third idle pause that runs out ends in a boast instead of a walk.
    static constexpr int boastEveryNthIdleBeat = 3;

    double gravity = -1700;
    double walkSpeed = 32;
    double idleDuration = 2.0;
    double landingDuration = 0.24;
    double airDragPerSecond = 0.02;
    double boastFrameDuration = 0.12;
    double walkFrameDuration = 0.18;

    double boastDuration() const { return boastFrameDuration * boastFrameCount; }
    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const BraggTuning&) const = default;
};

// Bragg, the boastful barbarian: a walker whose idle pauses end in a walk of no set length, or on every
// third pause in a five-frame gloat; a click while idle or walking gloats too (those do not count as
// pauses). The boast is a pose of its own: Stand Still ends it, and it ends in a fresh idle pause.
// Main thread only.
class BraggModel final : public WalkerModel, public GlimmetClickReacting {
public:
    static constexpr const char* speciesID = "bragg";

    // Without a facing, one is drawn from the system random source.
    explicit BraggModel(const BraggTuning& tuning = {}, std::optional<double> initialFacing = std::nullopt);

    const BraggTuning& tuning() const { return tuning_; }
    BraggState braggState() const;
    // 0 to 4 through the boast; 0 in every other state.
    int boastFrame() const;
    int reactionFrame() const override { return boastFrame(); }

    // Refused (false) with Stand Still on and while boasting, grabbed, flying or landing.
    bool beginClickBoast();

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBoast(); }

private:
    std::optional<double> idleBeatReaction() override;

    BraggTuning tuning_;
    int idleBeatCount_ = 0;  // counted round the cycle, so a long life cannot overflow it
};

}  // namespace glimmets
