/*
 * Describes each spring-mounted character through one table in case order, indexed by its
 * underlying value, that holds its raw value, species id and poked-face time. The gag-membership
 * tests use ordinal ranges or explicit cases, so reordering the enum silently changes who joins
 * what. tuning builds identical bounds and timings for all, varying only the poke face.
 */
#include "SpringLoadedGrumpIdentity.h"

#include "Catalog/EnumRawValue.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/Booster/BoosterIdentity.h"
#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

namespace {

struct Row {
    std::string_view rawValue;
    std::string_view speciesID;
    double pokeFaceDuration;
};

// Shared by the six gargoyle rows.
constexpr double gargoylePokeFace = 1.1;

// In case order.
constexpr std::array<Row, 13> rows{{
    {"sirHissington", OverlyGrumpyCatsIdentity::sirHissingtonSpeciesID, 0.9},
    {"princessDispleasure", OverlyGrumpyCatsIdentity::princessDispleasureSpeciesID, 0.35},
    {"grumbleton", OverlyGrumpyCatsIdentity::grumbletonSpeciesID, 1.2},
    {"crankles", OverlyGrumpyCatsIdentity::cranklesSpeciesID, 0.35},
    {"lordVoid", OverlyGrumpyCatsIdentity::lordVoidSpeciesID, 1.4},
    {"tinyFury", OverlyGrumpyCatsIdentity::tinyFurySpeciesID, 0.55},
    {"grumble", BoredGargoylesIdentity::grumbleSpeciesID, gargoylePokeFace},
    {"stretch", BoredGargoylesIdentity::stretchSpeciesID, gargoylePokeFace},
    {"munch", BoredGargoylesIdentity::munchSpeciesID, gargoylePokeFace},
    {"roamer", BoredGargoylesIdentity::roamerSpeciesID, gargoylePokeFace},
    {"shimmy", BoredGargoylesIdentity::shimmySpeciesID, gargoylePokeFace},
    {"scratch", BoredGargoylesIdentity::scratchSpeciesID, gargoylePokeFace},
    {"booster", BoosterIdentity::springSpeciesID, 0.7},
}};

// Indexes by the underlying value, so rows must match the case order.
const Row& rowOf(SpringLoadedGrumpIdentity identity) { return rows[static_cast<std::size_t>(identity)]; }

int ordinal(SpringLoadedGrumpIdentity identity) { return static_cast<int>(identity); }

}  // namespace

std::string_view toString(SpringLoadedGrumpIdentity identity) { return rowOf(identity).rawValue; }

std::optional<SpringLoadedGrumpIdentity> springLoadedGrumpIdentityFromString(std::string_view raw) {
    return enumFromRawValue(SpringLoadedGrumpIdentities::allCases, raw);
}

std::string_view speciesID(SpringLoadedGrumpIdentity identity) { return rowOf(identity).speciesID; }

// Ordinals 0 and 1: sirHissington and princessDispleasure.
bool joinsRoyalRivalry(SpringLoadedGrumpIdentity identity) { return ordinal(identity) < 2; }

// Ordinals 0 to 5: the six grumpy cats, from sirHissington through tinyFury.
bool joinsGreatYawn(SpringLoadedGrumpIdentity identity) { return ordinal(identity) <= 5; }

bool joinsSilentAgreement(SpringLoadedGrumpIdentity identity) {
    return identity == SpringLoadedGrumpIdentity::grumbleton || identity == SpringLoadedGrumpIdentity::lordVoid;
}

bool joinsHissBattle(SpringLoadedGrumpIdentity identity) {
    return identity == SpringLoadedGrumpIdentity::crankles || identity == SpringLoadedGrumpIdentity::tinyFury;
}

bool supportsSpringLoadedShimmy(SpringLoadedGrumpIdentity identity) {
    // Ordinals 6 to 11: grumble through scratch; booster at 12 is left out.
    return ordinal(identity) >= 6 && ordinal(identity) <= 11;
}

bool usesStoneEyesObservation(SpringLoadedGrumpIdentity identity) { return supportsSpringLoadedShimmy(identity); }

// Only pokeFaceDuration varies, for example 1.4 s for lordVoid, 0.35 s for crankles and 1.1 s for
// every gargoyle.
SpringLoadedGrumpTuning tuning(SpringLoadedGrumpIdentity identity) {
    return {.maxOffset = SpringLoadedGrumpPull::sideways,
            .maxOffsetUp = SpringLoadedGrumpPull::up,
            .maxOffsetDown = SpringLoadedGrumpPull::down,
            .maxAngle = SpringLoadedGrumpPull::angle,
            .doubleClickWindow = 0.45,
            .pokeFaceDuration = rowOf(identity).pokeFaceDuration,
            .blinkInterval = 3.2,
            .blinkDuration = 0.12,
            .maxDeltaTime = 0.05};
}

}  // namespace glimmets
