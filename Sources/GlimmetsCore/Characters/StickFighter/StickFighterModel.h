#pragma once

#include "Characters/Walker/WalkerModel.h"

#include <optional>
#include <string_view>

namespace glimmets {

// The two inks of the stick fighters, each a species of its own.
enum class StickFighterInk { black, red };

namespace StickFighterIdentity {

inline constexpr std::string_view blackSpeciesID = "stick-black";
inline constexpr std::string_view redSpeciesID = "stick-red";

constexpr std::string_view speciesID(StickFighterInk ink) {
    return ink == StickFighterInk::black ? blackSpeciesID : redSpeciesID;
}
// None for an id that is no stick fighter.
constexpr std::optional<StickFighterInk> ink(std::string_view speciesID) {
    if (speciesID == blackSpeciesID) return StickFighterInk::black;
    if (speciesID == redSpeciesID) return StickFighterInk::red;
    return std::nullopt;
}
constexpr StickFighterInk opposite(StickFighterInk ink) {
    return ink == StickFighterInk::black ? StickFighterInk::red : StickFighterInk::black;
}

}  // namespace StickFighterIdentity

using StickFighterState = WalkerState;

struct StickFighterTuning {
    double gravity = -1700;
    double walkSpeed = 55;
    double idleDuration = 1.6;
    double landingDuration = 0.18;
    double airDragPerSecond = 0.02;

    WalkerTuning walker() const { return {gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond}; }
    bool operator==(const StickFighterTuning&) const = default;
};

// A stick figure in black or red ink: it stands for a while, then walks the floor for good, turning at
// the screen sides, until a grab, a throw or Stand Still stops it. No click reaction; a side hit in
// flight does not turn it. The walk's two leg poses alternate 8 times a second (walkFrame 0 and 1).
class StickFighterModel final : public WalkerModel {
public:
    static constexpr double walkPoseDuration = 0.125;
    static constexpr int walkPoseCount = 2;

    explicit StickFighterModel(StickFighterInk ink, const StickFighterTuning& tuning = {});

    StickFighterInk ink() const { return ink_; }
    const StickFighterTuning& tuning() const { return tuning_; }
    std::string_view catalogID() const { return StickFighterIdentity::speciesID(ink_); }

    // Landing only while landing (progress 1 then); standing shows no landing.
    GlimmetPresentation presentation() const override;
    // The plain rule: realtime in the air, active while walking, idle otherwise (held included).
    GlimmetActivityClass simulationActivityClass() const override;

private:
    StickFighterInk ink_;
    StickFighterTuning tuning_;
};

}  // namespace glimmets
