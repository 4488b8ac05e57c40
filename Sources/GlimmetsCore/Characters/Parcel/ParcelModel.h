#pragma once

#include "Characters/Walker/WalkerModel.h"
#include "Hosting/GlimmetClickReacting.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

namespace ParcelIdentity {
inline constexpr std::string_view speciesID = "parcel";
inline constexpr std::string_view displayName = "Parcel";
inline constexpr std::string_view categoryID = "cardboard-box-pack";
inline constexpr std::string_view packID = categoryID;
inline constexpr std::string_view packDisplayName = "Parcel Pack";
inline constexpr std::string_view categoryDisplayName = "Parcel Pack";
}  // namespace ParcelIdentity

enum class ParcelState : std::uint8_t { idle, expressing, walking, grabbed, flying, landing };

enum class ParcelExpression : std::uint8_t { happy, sad, sleep, working };

struct ParcelTuning {
    // Every second idle beat is an expression, the others walks.
    static constexpr int expressEveryNthIdleBeat = 2;

    double gravity = -1700;
    double walkSpeed = 28;
    double idleDuration = 2.2;
    double walkDuration = 3.0;
    double expressDuration = 0.55;
    double landingDuration = 0.28;
    double airDragPerSecond = 0.02;

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const ParcelTuning&) const = default;
};

// Parcel, a cardboard box with a face: its idle beats alternate short walks in a random direction with
// one of four expressions in a fixed rotation; it blinks quickly while idle and shows a happy face when
// clicked (the rotation stays where it was). An expression is a pose of its own: Stand Still ends it,
// and it always ends in a fresh idle spell. Main thread only.
class ParcelModel final : public WalkerModel, public GlimmetClickReacting {
public:
    static constexpr int walkFrameCount = 6;
    static constexpr double walkFrameDuration = 0.12;
    static constexpr std::array<ParcelExpression, 4> expressionOrder{ParcelExpression::happy, ParcelExpression::sad,
                                                                     ParcelExpression::sleep, ParcelExpression::working};

    // chooseFacing: its sign is the first facing and the direction of each walk (by default ±1 with equal
    // chance); randomBlinkInterval: the idle blink's open intervals (by default uniform in 0.6–1.1 s).
    explicit ParcelModel(const ParcelTuning& tuning = {}, std::function<double()> chooseFacing = nullptr,
                         std::function<double()> randomBlinkInterval = nullptr);

    const ParcelTuning& tuning() const { return tuning_; }
    ParcelState parcelState() const;
    ParcelExpression expression() const { return expression_; }
    // What the face shows: the expression while expressing, happy held, working in flight, sad landing;
    // none while idle or walking.
    std::optional<ParcelExpression> visibleExpression() const;
    bool isBlinking() const { return ambientEyesClosed(); }

    // The click reaction: refused with Stand Still on and while expressing, held, flying or landing.
    bool beginClickExpression();

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickExpression(); }

private:
    std::optional<double> idleBeatReaction() override;

    ParcelTuning tuning_;
    ParcelExpression expression_ = ParcelExpression::happy;
    int idleBeatCount_ = 0;
    int expressionIndex_ = 0;
};

}  // namespace glimmets
