#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The pictures of the Neon Gauntlet props through their lives; a record's presentation variant holds
// the raw value.

enum class NeonGauntletBeerBottleVariant : std::uint8_t { ground, flying, impact, debris };
enum class NeonGauntletPoliceBatonVariant : std::uint8_t { ground, dropped };
enum class NeonGauntletTrashBinVariant : std::uint8_t { idle, airborne, impact, bounce };

namespace NeonGauntletBeerBottleVariants {
inline constexpr std::array<NeonGauntletBeerBottleVariant, 4> allCases{
    NeonGauntletBeerBottleVariant::ground, NeonGauntletBeerBottleVariant::flying,
    NeonGauntletBeerBottleVariant::impact, NeonGauntletBeerBottleVariant::debris,
};
// Only 0 to 3.
std::optional<NeonGauntletBeerBottleVariant> fromRawValue(int raw);
// 0 to 3 as their case, every other number `ground`.
NeonGauntletBeerBottleVariant fromPresentationVariant(int variant);
}  // namespace NeonGauntletBeerBottleVariants

namespace NeonGauntletPoliceBatonVariants {
inline constexpr std::array<NeonGauntletPoliceBatonVariant, 2> allCases{
    NeonGauntletPoliceBatonVariant::ground, NeonGauntletPoliceBatonVariant::dropped,
};
std::optional<NeonGauntletPoliceBatonVariant> fromRawValue(int raw);
// 1 is `dropped`, every other number `ground`.
NeonGauntletPoliceBatonVariant fromPresentationVariant(int variant);
}  // namespace NeonGauntletPoliceBatonVariants

namespace NeonGauntletTrashBinVariants {
inline constexpr std::array<NeonGauntletTrashBinVariant, 4> allCases{
    NeonGauntletTrashBinVariant::idle, NeonGauntletTrashBinVariant::airborne,
    NeonGauntletTrashBinVariant::impact, NeonGauntletTrashBinVariant::bounce,
};
std::optional<NeonGauntletTrashBinVariant> fromRawValue(int raw);
// 0 to 3 as their case, every other number `idle`.
NeonGauntletTrashBinVariant fromPresentationVariant(int variant);
}  // namespace NeonGauntletTrashBinVariants

constexpr int rawValue(NeonGauntletBeerBottleVariant variant) { return static_cast<int>(variant); }
constexpr int rawValue(NeonGauntletPoliceBatonVariant variant) { return static_cast<int>(variant); }
constexpr int rawValue(NeonGauntletTrashBinVariant variant) { return static_cast<int>(variant); }

std::string_view assetStem(NeonGauntletBeerBottleVariant variant);
std::string_view assetStem(NeonGauntletPoliceBatonVariant variant);
std::string_view assetStem(NeonGauntletTrashBinVariant variant);

// Width and height in points.
DesktopSize designSize(NeonGauntletBeerBottleVariant variant);
DesktopSize designSize(NeonGauntletPoliceBatonVariant variant);
DesktopSize designSize(NeonGauntletTrashBinVariant variant);

}  // namespace glimmets
