/*
 * Keeps one table row per prop kind and one name per capability, each found by the enumerator's
 * underlying value, and the per-kind queries below read that row. Parsing goes the other way,
 * scanning allCases and comparing names exactly. A capability set is a 16-bit mask in which bit n
 * stands for the capability with value n. Counting a set is a popcount, and listing it walks
 * allCases so the order matches the declarations. Both tables must follow enum order and match the
 * enum's size, or a lookup returns another kind's data.
 */
#include "GlimmetWorldObjectKind.h"

#include <bit>

namespace glimmets {

namespace {

using Capability = GlimmetWorldObjectCapability;
using Style = GlimmetWorldObjectTargetingStyle;

// One kind's fixed data; only the row's position ties it to an enumerator, not its rawValue.
struct KindRow {
    std::string_view rawValue;
    GlimmetWorldObjectCapabilities capabilities;
    std::optional<DesktopSize> designSize;
    Style targetingStyle;
    bool allowsUserReposition;
};

// In declaration order of the kinds.
const std::array<KindRow, 28>& kindRows() {
    // A function-local static is built once, on first use, with thread-safe initialisation, so
    // callers during static initialisation of other units still see the full table. Adding a kind
    // means raising 28 here and in allCases, and putting the row at the enum's position.
    static const std::array<KindRow, 28> rows{{
        {"puddle", {Capability::wetSurface, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"icePatch", {}, DesktopSize{72, 40}, Style::contextual, true},
        {"littleFish", {}, DesktopSize{48, 32}, Style::contextual, true},
        {"pebble", {}, DesktopSize{24, 24}, Style::contextual, true},
        {"snowball", {}, DesktopSize{32, 32}, Style::contextual, true},
        {"snowbank", {}, DesktopSize{96, 48}, Style::contextual, true},
        {"iglooArch", {}, DesktopSize{96, 64}, Style::contextual, true},
        {"fishBucket", {}, DesktopSize{64, 64}, Style::contextual, true},
        {"iceBlock", {}, DesktopSize{48, 48}, Style::contextual, true},
        {"leaf", {Capability::inspectable}, std::nullopt, Style::contextual, false},
        {"food", {Capability::edible, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"tea", {Capability::drinkable, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"gyoza", {Capability::edible, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"paperSlip", {Capability::inspectable}, std::nullopt, Style::contextual, false},
        {"clueNote", {Capability::evidence}, std::nullopt, Style::directedStatic, false},
        {"digSite", {Capability::excavation}, std::nullopt, Style::directedStatic, false},
        {"coffeeMug", {Capability::pushable, Capability::inspectable}, std::nullopt, Style::directedStatic, true},
        {"computerMouse", {Capability::pullable, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"pencil", {Capability::biteable, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"escKey", {Capability::braceable, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"stapler", {Capability::braceable, Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"dovevaProp", {Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"doreduProp", {Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"vidazProp", {Capability::inspectable}, std::nullopt, Style::directedStatic, false},
        {"beerBottle", {Capability::improvisedBottle}, DesktopSize{36, 18}, Style::directedStatic, false},
        {"policeBaton", {Capability::improvisedBaton}, DesktopSize{52, 16}, Style::directedStatic, false},
        {"trashBin", {Capability::improvisedHeavy}, DesktopSize{48, 56}, Style::directedStatic, false},
        {"hayBale", {Capability::inspectable}, DesktopSize{36, 32}, Style::directedStatic, true},
    }};
    return rows;
}

// Indexes by underlying value with no bounds check, so kind must be a declared enumerator; leaf
// (value 9) reads the tenth row.
const KindRow& row(GlimmetWorldObjectKind kind) { return kindRows()[static_cast<std::size_t>(kind)]; }

// Indexed like the kind table: drinkable (0) first, improvisedHeavy (12) last.
constexpr std::array<std::string_view, 13> capabilityRawValues{
    "drinkable", "edible",     "inspectable",      "pushable",        "pullable",
    "biteable",  "braceable",  "wetSurface",       "evidence",        "excavation",
    "improvisedBottle", "improvisedBaton", "improvisedHeavy",
};

}  // namespace

// Puddle's set has inspectable (bit 2) and wetSurface (bit 7), so its mask is 132 and its count is
// 2.
int GlimmetWorldObjectCapabilities::count() const { return std::popcount(bits_); }

std::vector<GlimmetWorldObjectCapability> GlimmetWorldObjectCapabilities::members() const {
    std::vector<GlimmetWorldObjectCapability> result;
    // Walks the cases rather than the bits, so puddle yields inspectable then wetSurface; an empty
    // set yields an empty vector.
    for (GlimmetWorldObjectCapability member : GlimmetWorldObjectCapabilityCases::allCases) {
        if (contains(member)) result.push_back(member);
    }
    return result;
}

// A linear scan comparing whole strings with case, so "IcePatch" or unknown text gives nullopt.
std::optional<GlimmetWorldObjectKind> GlimmetWorldObjectKinds::fromRawValue(std::string_view raw) {
    for (GlimmetWorldObjectKind kind : allCases) {
        if (row(kind).rawValue == raw) return kind;
    }
    return std::nullopt;
}

std::optional<GlimmetWorldObjectCapability> GlimmetWorldObjectCapabilityCases::fromRawValue(std::string_view raw) {
    for (GlimmetWorldObjectCapability capability : allCases) {
        if (capabilityRawValues[static_cast<std::size_t>(capability)] == raw) return capability;
    }
    return std::nullopt;
}

std::string_view rawValue(GlimmetWorldObjectKind kind) { return row(kind).rawValue; }

std::string_view rawValue(GlimmetWorldObjectCapability capability) {
    return capabilityRawValues[static_cast<std::size_t>(capability)];
}

GlimmetWorldObjectCapabilities capabilities(GlimmetWorldObjectKind kind) { return row(kind).capabilities; }

std::optional<DesktopSize> designSize(GlimmetWorldObjectKind kind) { return row(kind).designSize; }

GlimmetWorldObjectTargetingStyle targetingStyle(GlimmetWorldObjectKind kind) { return row(kind).targetingStyle; }

// Follows the row's style: coffeeMug is directedStatic and gives true, and pebble is contextual
// and gives false.
bool supportsDirectedApproach(GlimmetWorldObjectKind kind) {
    return targetingStyle(kind) == GlimmetWorldObjectTargetingStyle::directedStatic;
}

bool allowsUserReposition(GlimmetWorldObjectKind kind) { return row(kind).allowsUserReposition; }

}  // namespace glimmets
