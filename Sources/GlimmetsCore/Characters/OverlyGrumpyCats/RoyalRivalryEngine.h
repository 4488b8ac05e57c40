#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GrumpyCatGagCat.h"
#include "GrumpyCatGagPoses.h"

namespace glimmets {

struct RoyalRivalryDrive {
    std::string catID;
    RoyalRivalryPose pose;

    bool operator==(const RoyalRivalryDrive&) const = default;
};

// Sir Hissington and Princess Displeasure, when near each other, take turns climbing their springs to
// 12 points above the other; after six steps the one on top holds a moment while the loser drops back,
// then both cool off. Who leads, and so who wins, changes after every rivalry that reaches its win.
// A pure step function in the manner of the great yawn; it keeps pairing while it plays, so moving the
// cats apart breaks the rivalry.
class RoyalRivalryEngine {
public:
    static constexpr std::string_view sirSpeciesID = "sir-hissington";
    static constexpr std::string_view princessSpeciesID = "princess-displeasure";
    static constexpr double startDistance = 900;   // points, inclusive
    static constexpr double breakDistance = 1100;  // a running rivalry holds while this close or closer
    static constexpr int stepCount = 6;
    static constexpr double stepDuration = 0.95;
    static constexpr double riseDuration = 0.5;  // the climb at the start of each step
    static constexpr double liftGain = 12;       // points per step
    static constexpr double winHold = 0.9;
    static constexpr double cooldown = 45;
    // The product, a hair under 5.7.
    static constexpr double climbDuration = stepCount * stepDuration;

    RoyalRivalryEngine() = default;

    // Once per world pass with every grumpy-cat creature, in roster order.
    std::vector<RoyalRivalryDrive> tick(const std::vector<RoyalRivalryCat>& cats, double deltaTime, bool reducedMotion);

    // The species that climbs in `step` (0...5).
    static std::string_view leaderSpecies(int step, bool sirLeadsFirst);
    // That species' pose `elapsed` seconds into the climb; none for any other species.
    static std::optional<RoyalRivalryPose> pose(std::string_view speciesID, double elapsed, bool sirLeadsFirst = true);

    bool isActive() const { return phase_.has_value(); }
    const std::optional<std::string>& sirID() const { return sirID_; }
    const std::optional<std::string>& princessID() const { return princessID_; }
    bool sirLeadsFirst() const { return sirLeadsFirst_; }

    bool operator==(const RoyalRivalryEngine&) const = default;

private:
    struct Pair {
        const RoyalRivalryCat* sir = nullptr;
        const RoyalRivalryCat* princess = nullptr;
        double distance = 0;
    };

    struct Phase {
        enum class Kind : std::uint8_t { performing, winning, cooling };
        Kind kind = Kind::performing;
        double seconds = 0;    // elapsed while performing, remaining while winning or cooling
        std::string winnerID;  // while winning

        bool operator==(const Phase&) const = default;
    };

    static std::optional<Pair> nearestPair(const std::vector<RoyalRivalryCat>& cats, double maximumDistance);
    // Sir's pose, then the Princess's.
    static std::pair<RoyalRivalryPose, RoyalRivalryPose> seats(double elapsed, bool sirLeadsFirst);
    std::vector<RoyalRivalryDrive> drives(const Pair& pair, double elapsed, bool releasingLower) const;
    bool isStored(const Pair& pair) const;
    std::vector<RoyalRivalryDrive> start(const std::optional<Pair>& pair);

    std::optional<Phase> phase_;
    std::optional<std::string> sirID_;
    std::optional<std::string> princessID_;
    bool sirLeadsFirst_ = true;
};

}  // namespace glimmets
