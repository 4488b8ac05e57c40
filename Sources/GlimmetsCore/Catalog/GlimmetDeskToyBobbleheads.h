/*
 * Declares each bobblehead as a constexpr Entry of four string views and gathers them, in a fixed
 * order, into the array all. The content-pack catalogue reads all to give each bobblehead species
 * one resource path from resourceRelativePath. Changing a pack or folder name here therefore
 * changes where that species' art is looked for and what distribution tooling may strip. The
 * array's size is fixed at 40, so listing a forty-first entry without raising the size does not
 * compile.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace glimmets {

// The forty bobblehead desk toys as the catalogue ships them: id, name and where the art lives. The
// desk-toy definitions take these from here, so catalogue and toys cannot drift apart.
namespace GlimmetDeskToyBobbleheads {

// Plain aggregate of string views onto literals, so entries can be constexpr and copied freely.
struct Entry {
    // The id the catalogue keys the path row under. Most end in "-bobblehead", but
    // existential-dread-coffee-drinker does not.
    std::string_view speciesID;
    std::string_view displayName;
    // Content pack whose folder holds the art; empty when the art folder stands on its own.
    std::string_view resourcePackID;
    // Folder name inside the pack. For the four tiny-kaiju entries it is the bare name, e.g.
    // "vodizada"; every other entry repeats its full id.
    std::string_view resourceFolderName;

    // "<pack>/<folder>", or the folder alone when there is no pack.
    std::string resourceRelativePath() const;
};

// Path "tiny-kaiju-bobbleheads/vodizada".
inline constexpr Entry vodizada{"vodizada-bobblehead", "Vodizada Bobblehead", "tiny-kaiju-bobbleheads", "vodizada"};
inline constexpr Entry vaziver{"vaziver-bobblehead", "Vaziver Bobblehead", "tiny-kaiju-bobbleheads", "vaziver"};
inline constexpr Entry zozizaviro{"zozizaviro-bobblehead", "Zozizaviro Bobblehead", "tiny-kaiju-bobbleheads",
                                  "zozizaviro"};
inline constexpr Entry rareduzude{"rareduzude-bobblehead", "Rareduzude Bobblehead", "tiny-kaiju-bobbleheads",
                                  "rareduzude"};
inline constexpr Entry vuzi{"vuzi-bobblehead", "Vuzi Bobblehead", "silly-penguins", "vuzi-bobblehead"};
inline constexpr Entry zororuzez{"zororuzez-bobblehead", "Zororuzez Bobblehead", "silly-penguins",
                                 "zororuzez-bobblehead"};
// Empty pack, so the path is just "ruzara-bobblehead"; brainwick, zuvudo and hula-lani work the
// same way.
inline constexpr Entry ruzara{"ruzara-bobblehead", "Ruzara Bobblehead", "", "ruzara-bobblehead"};
inline constexpr Entry brainwick{"brainwick-bobblehead", "Brainwick Bobblehead", "", "brainwick-bobblehead"};
// zuvudo-bobblehead is also in the catalogue's built-in id set, so its art counts as built in.
inline constexpr Entry zuvudo{"zuvudo-bobblehead", "Zuvudo Bobblehead", "", "zuvudo-bobblehead"};
inline constexpr Entry ame{"ame-bobblehead", "Vav Bobblehead", "zuzoro-rozav", "ame-bobblehead"};
inline constexpr Entry zira{"zira-bobblehead", "Zira Bobblehead", "zuzoro-rozav", "zira-bobblehead"};
inline constexpr Entry zireduv{"zireduv-bobblehead", "Zireduv Bobblehead", "zuzoro-rozav", "zireduv-bobblehead"};
inline constexpr Entry duve{"duve-bobblehead", "Duve Bobblehead", "zuzoro-rozav", "duve-bobblehead"};
inline constexpr Entry zadi{"zadi-bobblehead", "Zadi Bobblehead", "zuzoro-rozav", "zadi-bobblehead"};
inline constexpr Entry dizu{"dizu-bobblehead", "Dizu Bobblehead", "zuzoro-rozav", "dizu-bobblehead"};
// shieldy and axius are the only entries under "sandal-slashers".
inline constexpr Entry shieldy{"shieldy-bobblehead", "Shieldy Bobblehead", "sandal-slashers", "shieldy-bobblehead"};
inline constexpr Entry axius{"axius-bobblehead", "Axius Bobblehead", "sandal-slashers", "axius-bobblehead"};
inline constexpr Entry bragg{"bragg-bobblehead", "Bragg Bobblehead", "barbarians", "bragg-bobblehead"};
inline constexpr Entry veveru{"veveru-bobblehead", "VevEru Bobblehead", "silly-penguins", "veveru-bobblehead"};
inline constexpr Entry zeviriz{"zeviriz-bobblehead", "Zeviriz Bobblehead", "silly-penguins", "zeviriz-bobblehead"};
inline constexpr Entry ruriro{"ruriro-bobblehead", "Ruriro Bobblehead", "silly-penguins", "ruriro-bobblehead"};
inline constexpr Entry viraze{"viraze-bobblehead", "Viraze Bobblehead", "silly-penguins", "viraze-bobblehead"};
inline constexpr Entry hulaLani{"hula-lani-bobblehead", "Hula Lani Bobblehead", "", "hula-lani-bobblehead"};
// The one entry whose id and folder carry no "-bobblehead" suffix; its path is
// "vuv-glimmets/existential-dread-coffee-drinker".
inline constexpr Entry existentialDread{"existential-dread-coffee-drinker", "Existential Dread Coffee Drinker",
                                        "vuv-glimmets", "existential-dread-coffee-drinker"};
inline constexpr Entry vizud{"vizud-bobblehead", "Vizud Bobblehead", "off-duty-3", "vizud-bobblehead"};
inline constexpr Entry zavo{"zavo-bobblehead", "Zavo Bobblehead", "off-duty-3", "zavo-bobblehead"};
inline constexpr Entry vozeruzo{"vozeruzo-bobblehead", "Vozeruzo Bobblehead", "off-duty-3", "vozeruzo-bobblehead"};
// Six silly-billies entries whose ids end in "-bobblehead", so they stay distinct from the
// catalogue's "sb-" rows and plain "biscuit" row.
inline constexpr Entry biscuitBobblehead{"biscuit-bobblehead", "Biscuit Bobblehead", "silly-billies",
                                         "biscuit-bobblehead"};
inline constexpr Entry earlBobblehead{"earl-bobblehead", "Earl Bobblehead", "silly-billies", "earl-bobblehead"};
inline constexpr Entry nibblesBobblehead{"nibbles-bobblehead", "Nibbles Bobblehead", "silly-billies",
                                         "nibbles-bobblehead"};
inline constexpr Entry plonkBobblehead{"plonk-bobblehead", "Plonk Bobblehead", "silly-billies", "plonk-bobblehead"};
inline constexpr Entry stumpsBobblehead{"stumps-bobblehead", "Stumps Bobblehead", "silly-billies", "stumps-bobblehead"};
inline constexpr Entry tippyBobblehead{"tippy-bobblehead", "Tippy Bobblehead", "silly-billies", "tippy-bobblehead"};
inline constexpr Entry rexTape{"rex-tape-bobblehead", "Rex Tape Bobblehead", "popsicle-stick-glimmets",
                               "rex-tape-bobblehead"};
// Red and blue are separate entries, each with its own species id and folder.
inline constexpr Entry sirLudwigRed{"sir-ludwig-red-bobblehead", "Sir Ludwig Red Bobblehead", "popsicle-stick-glimmets",
                                    "sir-ludwig-red-bobblehead"};
inline constexpr Entry sirLudwigBlue{"sir-ludwig-blue-bobblehead", "Sir Ludwig Blue Bobblehead",
                                     "popsicle-stick-glimmets", "sir-ludwig-blue-bobblehead"};
inline constexpr Entry princessDazovov{"princess-dazovov-bobblehead", "Princess Ravever Bobblehead",
                                       "popsicle-stick-glimmets", "princess-dazovov-bobblehead"};
inline constexpr Entry captainCrayon{"captain-crayon-bobblehead", "Captain Crayon Bobblehead",
                                     "popsicle-stick-glimmets", "captain-crayon-bobblehead"};
inline constexpr Entry professorScribbles{"professor-scribbles-bobblehead", "Professor Scribbles Bobblehead",
                                          "popsicle-stick-glimmets", "professor-scribbles-bobblehead"};
// Last entry in all.
inline constexpr Entry ghostie{"ghostie-bobblehead", "Ghostie Bobblehead", "popsicle-stick-glimmets",
                               "ghostie-bobblehead"};

// Vodizada first, ghostie last: the order of the desk-toy definitions.
inline constexpr std::array<Entry, 40> all{{
    vodizada, vaziver, zozizaviro, rareduzude, vuzi, zororuzez, ruzara, brainwick, zuvudo, ame, zira, zireduv, duve,
    zadi, dizu, shieldy, axius, bragg, veveru, zeviriz, ruriro, viraze, hulaLani, existentialDread, vizud, zavo,
    vozeruzo, biscuitBobblehead, earlBobblehead, nibblesBobblehead, plonkBobblehead, stumpsBobblehead, tippyBobblehead,
    rexTape, sirLudwigRed, sirLudwigBlue, princessDazovov, captainCrayon, professorScribbles, ghostie,
}};

}  // namespace GlimmetDeskToyBobbleheads

}  // namespace glimmets
