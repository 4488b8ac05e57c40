/*
 * Maps the raw values of the prop variant enums back to their cases and gives each case its asset
 * name and design size. Each enum's raw value is used directly as an index into a private row
 * table, so each table must list its rows in the enum's declaration order. Parsing goes through
 * one bounds-checked helper, and the presentation-variant parsers turn a failed parse into the
 * first case.
 */
#include "NeonGauntletPropVariants.h"

namespace glimmets {

namespace {

// One table row per case. Its sizes equal the matching defaults in the world tunings; for example,
// bottle ground is 36 by 18 there and here.
struct VariantRow {
    std::string_view assetStem;
    DesktopSize designSize;
};

// Rows in raw-value order.
constexpr std::array<VariantRow, 4> bottleRows{{
    {"beer-bottle-ground", {36, 18}},
    {"beer-bottle-flying", {38, 14}},
    {"beer-bottle-impact", {36, 34}},
    {"beer-bottle-debris", {40, 20}},
}};

constexpr std::array<VariantRow, 2> batonRows{{
    {"police-baton-ground", {52, 16}},
    {"police-baton-dropped", {54, 18}},
}};

constexpr std::array<VariantRow, 4> binRows{{
    {"trash-bin-idle", {48, 56}},
    {"trash-bin-airborne", {52, 48}},
    {"trash-bin-impact", {56, 44}},
    {"trash-bin-bounce", {50, 40}},
}};

// Gives back the case at position `raw` only for 0 to N-1. For a four-case table, 4 and -1 both
// give nullopt.
template <typename Variant, std::size_t N>
std::optional<Variant> caseAt(const std::array<Variant, N>& cases, int raw) {
    if (raw < 0 || raw >= static_cast<int>(N)) return std::nullopt;
    return cases[static_cast<std::size_t>(raw)];
}

}  // namespace

std::optional<NeonGauntletBeerBottleVariant> NeonGauntletBeerBottleVariants::fromRawValue(int raw) {
    return caseAt(allCases, raw);
}
NeonGauntletBeerBottleVariant NeonGauntletBeerBottleVariants::fromPresentationVariant(int variant) {
    return fromRawValue(variant).value_or(NeonGauntletBeerBottleVariant::ground);
}

std::optional<NeonGauntletPoliceBatonVariant> NeonGauntletPoliceBatonVariants::fromRawValue(int raw) {
    return caseAt(allCases, raw);
}
// The baton does not go through fromRawValue, but the result is the same: 0 and every number other
// than 1 fall to `ground`.
NeonGauntletPoliceBatonVariant NeonGauntletPoliceBatonVariants::fromPresentationVariant(int variant) {
    return variant == 1 ? NeonGauntletPoliceBatonVariant::dropped : NeonGauntletPoliceBatonVariant::ground;
}

std::optional<NeonGauntletTrashBinVariant> NeonGauntletTrashBinVariants::fromRawValue(int raw) {
    return caseAt(allCases, raw);
}
NeonGauntletTrashBinVariant NeonGauntletTrashBinVariants::fromPresentationVariant(int variant) {
    return fromRawValue(variant).value_or(NeonGauntletTrashBinVariant::idle);
}

// The enum's underlying value is the index without any check, so a value outside the declared
// cases would read past the table.
std::string_view assetStem(NeonGauntletBeerBottleVariant v) { return bottleRows[static_cast<std::size_t>(v)].assetStem; }
std::string_view assetStem(NeonGauntletPoliceBatonVariant v) { return batonRows[static_cast<std::size_t>(v)].assetStem; }
std::string_view assetStem(NeonGauntletTrashBinVariant v) { return binRows[static_cast<std::size_t>(v)].assetStem; }

DesktopSize designSize(NeonGauntletBeerBottleVariant v) { return bottleRows[static_cast<std::size_t>(v)].designSize; }
DesktopSize designSize(NeonGauntletPoliceBatonVariant v) { return batonRows[static_cast<std::size_t>(v)].designSize; }
DesktopSize designSize(NeonGauntletTrashBinVariant v) { return binRows[static_cast<std::size_t>(v)].designSize; }

}  // namespace glimmets
