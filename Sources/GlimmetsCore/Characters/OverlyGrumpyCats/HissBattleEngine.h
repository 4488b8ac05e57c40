#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GrumpyCatGagCat.h"
#include "GrumpyCatGagPoses.h"

namespace glimmets {

// Whether a pose points at the partner or away from it.
enum class HissBattleLean : std::uint8_t {
    toward,
    away,
};

// A pose written for a partner on the right; seating turns it to the real partner.
struct HissBattlePose {
    DesktopPoint offset;
    double angle = 0;
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;
    HissBattleLean lean = HissBattleLean::toward;

    bool operator==(const HissBattlePose&) const = default;
};

namespace HissBattle {

inline constexpr double startDistance = 980;  // points, centre to centre, inclusive
inline constexpr double cooldown = 70;        // seconds from the end of a battle
inline constexpr double cranklesDuration = 2.2;
inline constexpr double tinyDuration = 2.4;
inline constexpr double bounceDuration = 1.8;

inline constexpr HissBattlePose cranklesPose{{0, 8}, 0.16, SpringLoadedGrumpExpression::angry, HissBattleLean::toward};
inline constexpr HissBattlePose tinyPose{{0, 16}, 0.34, SpringLoadedGrumpExpression::angry, HissBattleLean::toward};
inline constexpr HissBattlePose bouncePose{{12, 6}, 0.22, SpringLoadedGrumpExpression::angry, HissBattleLean::away};

// Who moves in a phase.
enum class Mover : std::uint8_t {
    crankles,
    tinyFury,
    both,
};

struct Phase {
    Mover mover = Mover::crankles;
    double duration = 0;
    HissBattlePose pose;
};

// Crankles hisses, Tiny Fury hisses back, both bounce away: 6.4 s.
inline constexpr std::array<Phase, 3> script{{
    {Mover::crankles, cranklesDuration, cranklesPose},
    {Mover::tinyFury, tinyDuration, tinyPose},
    {Mover::both, bounceDuration, bouncePose},
}};

// The pose turned toward (or, for an `away` lean, from) the partner; a partner exactly level counts as
// on the right.
SilentAgreementPose seated(const HissBattlePose& pose, const DesktopRect& actor, const DesktopRect& partner);

}  // namespace HissBattle

struct HissBattleDrive {
    std::string catID;
    SilentAgreementPose pose;  // lean already applied

    bool operator==(const HissBattleDrive&) const = default;
};

struct HissBattleTick {
    std::vector<HissBattleDrive> drives;  // zero, one or two

    static const HissBattleTick idle;

    bool operator==(const HissBattleTick&) const = default;
};

// Crankles and Tiny Fury, when near each other, hiss in turn and bounce apart. A pure step function in
// the manner of the great yawn; a battle is bound to its two cats and ends at once when either is lost.
class HissBattleEngine {
public:
    HissBattleEngine() = default;

    // Once per world pass with every grumpy-cat creature, in roster order.
    HissBattleTick tick(const std::vector<HissBattleCat>& cats, double deltaTime, bool reducedMotion);

    bool isPlaying() const { return bout_.playing; }
    double clock() const { return bout_.clock; }
    double cooldownReadyAt() const { return bout_.cooldownReadyAt; }
    const std::optional<std::string>& cranklesID() const { return bout_.firstID; }
    const std::optional<std::string>& tinyID() const { return bout_.secondID; }
    int phase() const { return bout_.phase; }
    double phaseElapsed() const { return bout_.phaseElapsed; }

    bool operator==(const HissBattleEngine&) const = default;

private:
    GrumpyCatGag::PairBout bout_;
};

}  // namespace glimmets
