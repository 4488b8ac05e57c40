#pragma once

#include "Characters/Walker/ClickBlinkWalkerModel.h"
#include "Motion/SecondaryMotionPresentationDriver.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

// The five kids in dinosaur costumes, in the order of their table.
enum class DinoCostume : std::uint8_t { hatchling, longNeck, raptor, triceraTots, rexy };

// A costume's physics and timing (points, seconds; gravity is negative, desktop y grows up).
struct DinoCostumeTuning {
    double gravity = 0;
    double walkSpeed = 0;
    double idleDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;
    double walkFrameDuration = 0;

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const DinoCostumeTuning&) const = default;
};

// One costume's row: all the five differ in. The sway tunes the hood, head, frill or neck that the view
// swings when the panel moves; the Long-Neck's neck is a two-link spring, the others' parts one link.
struct DinoCostumeDefinition {
    DinoCostume costume;
    std::string_view speciesID;
    std::string_view modelName;
    std::string_view viewName;
    DinoCostumeTuning tuning;
    int walkFrameCount;
    SecondaryMotionProfile secondaryMotionProfile;
    std::optional<SecondaryMotionTwoLinkProfile> secondaryMotionTwoLinkProfile;
    SecondaryMotionKinematicProjection secondaryMotionProjection;

    static const std::array<DinoCostumeDefinition, 5>& all();
    static const DinoCostumeDefinition& of(DinoCostume costume);
};

using DinoCostumeState = WalkerState;

// The costumes' one design: idle for a while, then an endless walk that turns at the screen sides;
// a click closes the eyes for 0.16 s (a walk stops for it and goes on in its phase), Stand Still stops
// him, and he is grabbed, thrown and knocked into the air like every walker.
class DinoCostumeModel : public ClickBlinkWalkerModel {
public:
    // A coin tossed once for the first facing: a unit draw, below 0.5 faces left.
    using Coin = std::function<double()>;

    const DinoCostumeDefinition& definition() const { return *definition_; }
    const DinoCostumeTuning& tuning() const { return tuning_; }

    static WalkerRules rules(const DinoCostumeDefinition& definition, const DinoCostumeTuning& tuning);

protected:
    DinoCostumeModel(const DinoCostumeDefinition& definition, const DinoCostumeTuning& tuning, const Coin& coin);

private:
    const DinoCostumeDefinition* definition_;
    DinoCostumeTuning tuning_;
};

// One costume's model type; its row is fixed by the type.
template <DinoCostume Costume>
class DinoCostumeModelOf final : public DinoCostumeModel {
public:
    static const DinoCostumeDefinition& row() { return DinoCostumeDefinition::of(Costume); }

    // Without a coin the system random source decides.
    explicit DinoCostumeModelOf(const DinoCostumeTuning& tuning = row().tuning, const Coin& coin = {})
        : DinoCostumeModel(row(), tuning, coin) {}
};

using DinoHatchlingCostumeState = DinoCostumeState;
using DinoLongNeckCostumeState = DinoCostumeState;
using DinoRaptorCostumeState = DinoCostumeState;
using DinoTriceraTotsState = DinoCostumeState;
using DinoRexyState = DinoCostumeState;
using DinoHatchlingCostumeTuning = DinoCostumeTuning;
using DinoLongNeckCostumeTuning = DinoCostumeTuning;
using DinoRaptorCostumeTuning = DinoCostumeTuning;
using DinoTriceraTotsTuning = DinoCostumeTuning;
using DinoRexyTuning = DinoCostumeTuning;
using DinoHatchlingCostumeModel = DinoCostumeModelOf<DinoCostume::hatchling>;
using DinoLongNeckCostumeModel = DinoCostumeModelOf<DinoCostume::longNeck>;
using DinoRaptorCostumeModel = DinoCostumeModelOf<DinoCostume::raptor>;
using DinoTriceraTotsModel = DinoCostumeModelOf<DinoCostume::triceraTots>;
using DinoRexyModel = DinoCostumeModelOf<DinoCostume::rexy>;

}  // namespace glimmets
