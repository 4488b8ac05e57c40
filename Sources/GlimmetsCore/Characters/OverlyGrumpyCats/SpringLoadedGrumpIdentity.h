#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Foundation/EnumCases.h"
#include "SpringLoadedGrumpTuning.h"

namespace glimmets {

// The thirteen characters the spring-mounted grumpy-cat model serves: the six grumpy cats, the six
// stone gargoyles and Rirarez's spring ride. The raw value is the case name; the species id is what
// seat tables, preferences and art are keyed by.
enum class SpringLoadedGrumpIdentity : std::uint8_t {
    sirHissington,
    princessDispleasure,
    grumbleton,
    crankles,
    lordVoid,
    tinyFury,
    grumble,
    stretch,
    munch,
    roamer,
    shimmy,
    scratch,
    booster,
};

namespace SpringLoadedGrumpIdentities {
// In declaration order.
inline constexpr std::array<SpringLoadedGrumpIdentity, 13> allCases = enumCases<SpringLoadedGrumpIdentity, 13>();
}  // namespace SpringLoadedGrumpIdentities

// The raw value ("lordVoid", "booster").
std::string_view toString(SpringLoadedGrumpIdentity identity);
// Exact match of a raw value; species ids are not raw values.
std::optional<SpringLoadedGrumpIdentity> springLoadedGrumpIdentityFromString(std::string_view raw);
// "lord-void", "booster-spring".
std::string_view speciesID(SpringLoadedGrumpIdentity identity);

// Who takes part in which multi-cat gag, and which of them shimmy and watch with stone eyes.
bool joinsRoyalRivalry(SpringLoadedGrumpIdentity identity);
bool joinsGreatYawn(SpringLoadedGrumpIdentity identity);
bool joinsSilentAgreement(SpringLoadedGrumpIdentity identity);
bool joinsHissBattle(SpringLoadedGrumpIdentity identity);
bool supportsSpringLoadedShimmy(SpringLoadedGrumpIdentity identity);
bool usesStoneEyesObservation(SpringLoadedGrumpIdentity identity);

// The same pull bounds and timings for all; only the poked face's duration differs.
SpringLoadedGrumpTuning tuning(SpringLoadedGrumpIdentity identity);

}  // namespace glimmets
