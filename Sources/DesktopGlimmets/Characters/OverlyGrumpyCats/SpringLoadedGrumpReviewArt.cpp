/*
 * Per-identity stems come from a table indexed by the identity's enum value. A face's stem is
 * picked by asking the resource index whether the preferred image exists, falling back to a
 * related face when it does not. The stone-seat rectangle is derived from the cat box of a rest
 * placement. The hover rectangle for a statue's eyes combines that stone seat with the character
 * placed on the live seat of its species. Nothing here loads pixels; callers such as the view
 * still check whether the returned stem is ready to draw.
 */
#include "SpringLoadedGrumpReviewArt.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "SpringLoadedGrumpLiveSeat.h"

#include <algorithm>
#include <array>

namespace glimmets::SpringLoadedGrumpReviewArt {

namespace {

// Rows are matched to identities only by position, so their order must follow the enum order that
// rowOf casts from.
struct Row {
    std::string_view idle;
    std::string_view prefix;
    std::string_view stoneSeat;  // empty: none
    std::string_view statue;     // empty: none
};

// In identity order.
constexpr std::array<Row, 13> rows{{
    {"sir-hissington-front", "sir-hissington", "", ""},
    {"princess-displeasure-idle", "princess-displeasure", "", ""},
    {"grumbleton-idle", "grumbleton", "", ""},
    {"crankles-idle", "crankles", "", ""},
    {"lord-void-idle", "lord-void", "", ""},
    {"tiny-fury-idle", "tiny-fury", "", ""},
    {"grumble-idle", "grumble", "grumble-stone-seat", "grumble-statue-surprised"},
    {"stretch-idle", "stretch", "stretch-stone-seat", "stretch-statue-curious"},
    {"munch-idle", "munch", "munch-stone-seat", "munch-statue-curious"},
    {"roamer-idle", "roamer", "roamer-stone-seat", "roamer-statue-curious"},
    {"shimmy-idle", "shimmy", "shimmy-stone-seat", "shimmy-statue-curious"},
    {"scratch-idle", "scratch", "scratch-stone-seat", "scratch-statue-curious"},
    {"booster-spring-rocket", "booster-spring-rocket", "", ""},
}};

// Unchecked index: the identity's underlying value must lie in 0 to 12, the thirteen rows of the
// table.
const Row& rowOf(SpringLoadedGrumpIdentity identity) { return rows[static_cast<std::size_t>(identity)]; }

bool exists(const std::string& stem) { return ModulePNG::hasResource(stem); }

// Turns the table's empty entries into nullopt, so callers see "none" rather than an empty stem.
std::optional<std::string_view> present(std::string_view value) {
    return value.empty() ? std::nullopt : std::optional<std::string_view>(value);
}

// The preferred image's suffix and the one that stands in when it is missing.
struct Fallback {
    SpringLoadedGrumpExpression expression;
    std::string_view preferred;
    std::string_view fallback;
};

// Looked up by a linear search in stem(); an expression missing from this table gets prefix, dash
// and its string form, with no existence check. For example, yawn for prefix "munch" gives
// "munch-yawn" if that resource exists, else "munch-sleepy".
constexpr std::array<Fallback, 9> fallbacks{{
    {SpringLoadedGrumpExpression::yawn, "-yawn", "-sleepy"},
    {SpringLoadedGrumpExpression::sneeze, "-sneeze", "-surprised"},
    {SpringLoadedGrumpExpression::crownSlip, "-crown-slip", "-angry"},
    {SpringLoadedGrumpExpression::crownNudge, "-crown-nudge", "-angry"},
    {SpringLoadedGrumpExpression::tailNotice, "-tail-notice", "-curious"},
    {SpringLoadedGrumpExpression::tailStalk, "-tail-stalk", "-angry"},
    {SpringLoadedGrumpExpression::tailRecoil, "-tail-recoil", "-surprised"},
    {SpringLoadedGrumpExpression::swipe, "-swipe", "-angry"},
    {SpringLoadedGrumpExpression::tailBonk, "-tail-bonk", "-angry"},
}};

// Used only in stoneSeatRect, where it multiplies the cat box's height; Grumble takes this one and
// every other identity the next.
constexpr double grumbleSeatFraction = 0.07655502392344497;
constexpr double gargoyleSeatFraction = 0.09723261032161555;
// Multiplies the seat's own height in the bottom edge of stoneSeatRect.
constexpr double seatLipFraction = 0.2818489289740699;
// Design points added on every side of the combined hover rectangle.
constexpr double hoverMargin = 5;

}  // namespace

std::string_view idleStem(SpringLoadedGrumpIdentity identity) { return rowOf(identity).idle; }
std::string_view stemPrefix(SpringLoadedGrumpIdentity identity) { return rowOf(identity).prefix; }
// Nullopt for the six cats and the booster, whose rows leave both seat and statue empty.
std::optional<std::string_view> stoneSeatStem(SpringLoadedGrumpIdentity identity) {
    return present(rowOf(identity).stoneSeat);
}
std::optional<std::string_view> statueStem(SpringLoadedGrumpIdentity identity) { return present(rowOf(identity).statue); }

// The checks run in a fixed order: Grumbleton reaching, then idle, then stare, then the fallback
// table, then the plain composed stem. Only the first three are tied to existence checks of their
// own, and the table's fallback stem is returned without one.
std::string stem(SpringLoadedGrumpExpression expression, SpringLoadedGrumpIdentity identity) {
    const std::string prefix(stemPrefix(identity));
    // Only Grumbleton's reaching is special-cased here; any other identity's reaching falls
    // through to the composed "prefix-" stem.
    if (expression == SpringLoadedGrumpExpression::reaching && identity == SpringLoadedGrumpIdentity::grumbleton) {
        return exists("grumbleton-reaching") ? "grumbleton-reaching" : "grumbleton-curious";
    }
    // Idle uses the row's own stem, which for some rows, such as the booster's, differs from
    // prefix plus "-idle".
    if (expression == SpringLoadedGrumpExpression::idle) return std::string(idleStem(identity));
    if (expression == SpringLoadedGrumpExpression::stare) {
        // A missing stare image shows the idle image instead.
        std::string stare = prefix + "-stare";
        return exists(stare) ? stare : std::string(idleStem(identity));
    }
    const auto found = std::find_if(fallbacks.begin(), fallbacks.end(),
                                    [&](const Fallback& f) { return f.expression == expression; });
    if (found != fallbacks.end()) {
        std::string preferred = prefix + std::string(found->preferred);
        // The fallback stem is not checked; the view falls back to the idle image when a stem is
        // not ready.
        return exists(preferred) ? preferred : prefix + std::string(found->fallback);
    }
    return prefix + "-" + std::string(toString(expression));
}

// The shared spring and pad stems are required for every identity. Only rows with a stone seat
// also need that seat and their statue. The statue is tested only when the seat is listed, since
// the table fills both or neither.
bool isAvailable(SpringLoadedGrumpIdentity identity) {
    const Row& row = rowOf(identity);
    if (!exists(std::string(row.idle)) || !exists(std::string(springStem)) || !exists(std::string(lowerPadStem))) {
        return false;
    }
    if (row.stoneSeat.empty()) return true;
    return exists(std::string(row.stoneSeat)) && exists(std::string(row.statue));
}

// The seat is 1.1 times the cat box wide, half that tall and centred on the box. For example, a
// gargoyle with catRect {0, 0, 100, 200} gives a width of 110 and a height of 55. The bottom is 0
// + 0.0972·200 + 14 + 0.2818·55 − 55 ≈ −6.05, so the seat is {−5, −6.05, 110, 55}.
DesktopRect stoneSeatRect(SpringLoadedGrumpIdentity identity, const DesktopRect& catRect) {
    const double f = identity == SpringLoadedGrumpIdentity::grumble ? grumbleSeatFraction : gargoyleSeatFraction;
    const double width = 1.1 * catRect.width;
    const double height = width / 2;
    const double bottom = catRect.minY() + f * catRect.height + 14 + seatLipFraction * height - height;
    return DesktopRect{catRect.midX() - width / 2, bottom, width, height};
}

// Computed at rest and then moved by `offset` only, so the rectangle follows the spring's
// displacement but not any tilt.
std::optional<DesktopRect> stoneObservationHitRect(SpringLoadedGrumpIdentity identity, const DesktopRect& layout,
                                                   DesktopPoint offset) {
    if (!usesStoneEyesObservation(identity)) return std::nullopt;
    const SpringLoadedGrumpSeat seat = SpringLoadedGrumpLiveSeat::seat(speciesID(identity));
    const SpringLoadedGrumpPlacement placement = SpringLoadedGrumpPlacement::rest(layout, seat);
    const DesktopRect character = SpringLoadedGrumpPlacement::characterOnSeat(placement.catRect, seat);
    const DesktopRect stone = stoneSeatRect(identity, placement.catRect);
    const double minX = std::min(character.minX(), stone.minX()) - hoverMargin;
    const double minY = std::min(character.minY(), stone.minY()) - hoverMargin;
    const double maxX = std::max(character.maxX(), stone.maxX()) + hoverMargin;
    const double maxY = std::max(character.maxY(), stone.maxY()) + hoverMargin;
    // The offset moves only the origin; the size is that of the untranslated union, including the
    // margin.
    return DesktopRect{minX + offset.x, minY + offset.y, maxX - minX, maxY - minY};
}

}  // namespace glimmets::SpringLoadedGrumpReviewArt
