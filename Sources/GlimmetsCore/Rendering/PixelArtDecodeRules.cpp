/*
 * Chooses a sprite's decode steps purely by string tests on its stem against fixed prefix lists.
 * decodeSteps checks the parachute first, then the as-is group (loadsFileAsIs, the unprocessed
 * prefixes and the shared spring), and returns early in both cases. Every other stem gets its
 * trim, fringe and pad flags set independently. throwPoseSheets names the grid-cut sheets for a
 * species.
 */
#include "Rendering/PixelArtDecodeRules.h"

#include <algorithm>
#include <array>

namespace glimmets::PixelArt {

namespace {

// Pixels kept beside and above the body for stems starting with dragon or knight.
constexpr int dragonAndKnightPad = 24;

// The spring art shared by every bobblehead.
constexpr std::string_view bobbleheadSpringStem = "bobble-spring";

// Entries are matched as prefixes, so a short entry such as "felt-" covers every stem that begins
// with it.
constexpr auto asIsPrefixes = std::to_array<std::string_view>({
    "guitarist", "felt-", "zuva", "viraze-glimmifier-hat", "vizud", "zavo", "vozeruzo", "sb-biscuit", "sb-earl",
    "princess-displeasure", "ogc-spring", "ogc-lower-pad",
});

// Art drawn without a backdrop, and the bobbleheads.
constexpr auto unprocessedPrefixes = std::to_array<std::string_view>({
    "rareduzude", "vaziver", "zozizaviro", "bytewing", "zidavivude", "hula-lani", "existential-dread",
    "ame-bobble", "zira-bobble", "zireduv-bobble", "duve-bobble", "zadi-bobble", "dizu-bobble", "shieldy-bobble",
    "axius-bobble", "viraze-bobble", "ruriro-bobble", "zeviriz-bobble", "veveru-bobble", "zororuzez-bobble",
    "bragg-bobble", "vodizada-bobble", "biscuit-bobble", "earl-bobble", "nibbles-bobble", "plonk-bobble",
    "stumps-bobble", "tippy-bobble", "sir-ludwig-red-bobble", "sir-ludwig-blue-bobble", "rex-tape-bobble",
    "princess-dazovov-bobble", "captain-crayon-bobble", "professor-scribbles-bobble", "ghostie-bobble",
    "ruzara-bobble", "zuvudo-bobble",
});

constexpr auto trimmedPrefixes = std::to_array<std::string_view>({
    "slime", "dragon", "knight-landing", "survivor", "zombie", "pirate", "octopus", "monkey", "abuela", "grandson",
    "banana-tree", "silly-penguins-", "ghost-", "ball", "hopper-ball", "sea-lion", "circus-cannon", "crankybox",
    "paratrooper", "banana-owl", "balloon", "sleeper", "keyboard-duck",
});

// Art whose own colours would be mistaken for fringe.
constexpr auto unpunchedPrefixes = std::to_array<std::string_view>({
    "dragon", "knight", "survivor", "zombie", "pirate", "octopus", "abuela", "grandson", "banana-owl",
    "circus-cannon", "circus-clown", "ghost", "felt-ghost", "guitarist", "felt-", "starfish", "balloon", "sleeper",
    "pets-marmalade-", "monkey", "spider", "keyboard-duck", "rooster", "tactical-feed-bucket", "dawn-protocol",
    "repair-drone", "marmalade", "mochi-bunny", "boba-corgi", "truffle-hedgehog", "pip-chinchilla", "noodle-ferret",
    "button", "crumbs", "velvet", "bramble", "thimble", "taffy", "viraze", "crumpet", "beaker", "zeviriz", "dedaz",
    "zororuzez", "ruzara", "ruriro", "veveru", "vuzi", "raridoz-ova", "silly-penguins-", "duvived", "radov",
    "didida", "captain-crayon", "professor-scribbles", "rex-tape", "sir-ludwig", "dino-long-neck-costume",
    "dino-raptor-costume", "dino-hatchling-costume", "dino-tricera-tots", "dino-rexy", "noir-agent", "john-stick",
    "spriggle", "vovad", "razor", "duve", "ame", "zira", "zireduv", "zadi", "dizu", "bragg", "grok", "zuvudo",
    "caffeinated-chibi", "zuva", "parcel", "mopson", "silly-elephant-poc", "riffsnap-poc", "princess-dazovov",
});

// A linear scan with starts_with; e.g. "ball" also matches "balloon-…" stems.
template <std::size_t N>
bool hasAnyPrefix(std::string_view stem, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [stem](std::string_view prefix) { return stem.starts_with(prefix); });
}

bool isTrimmed(std::string_view stem) {
    // Penguin pack icons keep their full frame even though "silly-penguins-" is a trimmed prefix.
    if (stem.starts_with("silly-penguins-") && stem.find("pack-icon") != std::string_view::npos) return false;
    return hasAnyPrefix(stem, trimmedPrefixes);
}

}  // namespace

bool loadsFileAsIs(std::string_view stem) {
    return stem == "sir-hissington-front" || hasAnyPrefix(stem, asIsPrefixes);
}

DecodeSteps decodeSteps(std::string_view stem) {
    DecodeSteps steps;
    if (stem == "parachute") {
        steps.parachuteCrop = true;
        return steps;
    }
    // Stems taking this branch get no other flag, even when they also match a later list, e.g. a
    // "felt-ghost" stem caught by "felt-".
    if (loadsFileAsIs(stem) || hasAnyPrefix(stem, unprocessedPrefixes) || stem == bobbleheadSpringStem) {
        steps.asIs = true;
        return steps;
    }
    // The flags combine freely: "dragon-walk-00" is trimmed, not punched and padded by 24; a
    // "paratrooper…" stem is trimmed, punched and halo-keyed; a "marmalade…" stem gets white
    // fringe but no punch.
    steps.trim = isTrimmed(stem);
    steps.punchFringe = !hasAnyPrefix(stem, unpunchedPrefixes);
    steps.haloFringe = stem.starts_with("paratrooper");
    steps.whiteFringe = stem.starts_with("marmalade");
    steps.pad = stem.starts_with("dragon") || stem.starts_with("knight") ? dragonAndKnightPad : 0;
    return steps;
}

std::vector<SheetCells> throwPoseSheets(std::string_view speciesID) {
    // The one creature drawn from cut grids: its sheets are queued as grids rather than whole images.
    if (speciesID != "vozeruzo") return {};
    // Both sheets are 4 by 4 cells; only the poke sheet is urgent.
    return {{"vozeruzo-poke-sheet", 4, 4, true}, {"vozeruzo-walk-sheet", 4, 4, false}};
}

}  // namespace glimmets::PixelArt
