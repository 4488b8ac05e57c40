/*
 * Gathers the fixed strings and a few numbers that name each pack, its collection category and its
 * species. They are constexpr string_views, so they cost nothing at runtime and compare against
 * std::string ids without allocating. Each namespace covers one pack or species family and holds
 * its ids and display names; some add sprite stems or art fractions. Two namespaces also declare
 * functions that the matching source file defines. The pack table and the capability sets spell
 * the same ids again as literals, so a change made here does not reach them. Category ids often
 * reuse the pack id, but several namespaces set their own.
 */
#pragma once

#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed strings of the packs, spelled once: pack, category and member ids and names, bobblehead
// variants (id + "-bobblehead", name + " Bobblehead") and a few art constants. Creature code, the
// catalogues and the art loader read these instead of repeating the literals.

namespace glimmets {

namespace BarbariansIdentity {
// Matches the "barbarians" entry of the pack table. The category below reuses this id and name
// rather than spelling them again.
inline constexpr std::string_view packID = "barbarians";
inline constexpr std::string_view packDisplayName = "Barbarians";
// These are aliases of packID and packDisplayName, not separate literals, so here the category
// always follows the pack.
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
inline constexpr std::string_view braggSpeciesID = "bragg";
inline constexpr std::string_view braggDisplayName = "Bragg";
inline constexpr std::string_view grokSpeciesID = "grok";
inline constexpr std::string_view grokDisplayName = "Grok";
// The id is the species id plus "-bobblehead" and the name is the name plus " Bobblehead". The
// capability sets list this id as launchable now.
inline constexpr std::string_view braggBobbleheadSpeciesID = "bragg-bobblehead";
inline constexpr std::string_view braggBobbleheadDisplayName = "Bragg Bobblehead";
// The authored seat of the Bragg bobblehead, as fractions of its art.
inline constexpr double bobbleHeadSeatDropFraction = 1.0 / 6.0;
// 11/168 ≈ 0.0655 and 13/168 ≈ 0.0774, so the spring-start fraction exceeds the pivot's by 2/168 ≈
// 0.0119. Both are well below the seat's 1/6 ≈ 0.1667.
inline constexpr double bobbleHeadPivotDropFraction = 11.0 / 168.0;
inline constexpr double bobbleSpringStartDropFraction = 13.0 / 168.0;
inline constexpr double bobbleSpringLeftFraction = 0.05;
}  // namespace BarbariansIdentity

namespace BlackveilProtocolIdentity {
// Pack and category differ here. The pack id "blackveil-protocol" matches the table entry, while
// the category uses "gothic-noir" and its own display name.
inline constexpr std::string_view packID = "blackveil-protocol";
inline constexpr std::string_view packDisplayName = "Blackveil Protocol";
inline constexpr std::string_view categoryID = "gothic-noir";
inline constexpr std::string_view categoryDisplayName = "Gothic Noir";
inline constexpr std::string_view noirAgentSpeciesID = "noir-agent";
inline constexpr std::string_view noirAgentDisplayName = "Noir Agent";
}  // namespace BlackveilProtocolIdentity

namespace BoredGargoylesIdentity {
// The display name does not come from the id. The pack table repeats this exact name for its
// "bored-gargoyles" entry.
inline constexpr std::string_view packID = "bored-gargoyles";
inline constexpr std::string_view packDisplayName = "Vidav Odirezori";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
// The six gargoyle ids and names are declared in the same order as speciesIDs and the pack table's
// members.
inline constexpr std::string_view grumbleSpeciesID = "grumble";
inline constexpr std::string_view grumbleDisplayName = "Grumble";
inline constexpr std::string_view stretchSpeciesID = "stretch";
inline constexpr std::string_view stretchDisplayName = "Stretch";
inline constexpr std::string_view munchSpeciesID = "munch";
inline constexpr std::string_view munchDisplayName = "Munch";
inline constexpr std::string_view roamerSpeciesID = "roamer";
inline constexpr std::string_view roamerDisplayName = "Roamer";
inline constexpr std::string_view shimmySpeciesID = "shimmy";
inline constexpr std::string_view shimmyDisplayName = "Shimmy";
inline constexpr std::string_view scratchSpeciesID = "scratch";
inline constexpr std::string_view scratchDisplayName = "Scratch";
// The pack's representative species: the first gargoyle.
inline constexpr std::string_view speciesID = grumbleSpeciesID;
inline constexpr std::string_view displayName = grumbleDisplayName;
// Same order as the pack table, grumble first. The array's size is fixed at 6: with fewer
// initialisers the remaining slots would be empty views, and with more it would not compile.
inline constexpr std::array<std::string_view, 6> speciesIDs = {
    grumbleSpeciesID, stretchSpeciesID, munchSpeciesID, roamerSpeciesID, shimmySpeciesID, scratchSpeciesID,
};
}  // namespace BoredGargoylesIdentity

namespace DesktopCustodianIdentity {
// Category id and name reuse the pack's through aliases.
inline constexpr std::string_view packID = "desktop-custodian";
inline constexpr std::string_view packDisplayName = "Desktop Custodian";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
// The only member of the "desktop-custodian" pack, and an id in the launchable-now set.
inline constexpr std::string_view mopsonSpeciesID = "mopson";
inline constexpr std::string_view mopsonDisplayName = "Mopson";
}  // namespace DesktopCustodianIdentity

namespace DinoCostumesIdentity {
// This namespace declares no category. The costume ids keep their "dino-" prefix, as they do in
// the pack table and the launchable-now set.
inline constexpr std::string_view packID = "dino-costumes";
inline constexpr std::string_view packDisplayName = "Dino Costumes";
inline constexpr std::string_view longNeckCostumeSpeciesID = "dino-long-neck-costume";
inline constexpr std::string_view longNeckCostumeDisplayName = "Long-Neck Costume";
inline constexpr std::string_view raptorCostumeSpeciesID = "dino-raptor-costume";
inline constexpr std::string_view raptorCostumeDisplayName = "Raptor Costume";
inline constexpr std::string_view hatchlingCostumeSpeciesID = "dino-hatchling-costume";
inline constexpr std::string_view hatchlingCostumeDisplayName = "Hatchling Costume";
// Unlike the first three costume ids, these two have no "-costume" suffix.
inline constexpr std::string_view triceraTotsSpeciesID = "dino-tricera-tots";
inline constexpr std::string_view triceraTotsDisplayName = "Tricera Tots";
inline constexpr std::string_view rexySpeciesID = "dino-rexy";
inline constexpr std::string_view rexyDisplayName = "Rexy";
}  // namespace DinoCostumesIdentity

namespace NeonGauntletGlimmetsIdentity {
// The pack id has a "-glimmets" suffix that the category id "neon-gauntlet" lacks, yet both
// display the same name.
inline constexpr std::string_view packID = "neon-gauntlet-glimmets";
inline constexpr std::string_view packDisplayName = "Neon Gauntlet";
inline constexpr std::string_view categoryID = "neon-gauntlet";
inline constexpr std::string_view categoryDisplayName = "Neon Gauntlet";
// The two fighters are the pack's only members, in this order, and both are in the launchable-now
// set.
inline constexpr std::string_view vovadSpeciesID = "vovad";
inline constexpr std::string_view vovadDisplayName = "Vovad";
inline constexpr std::string_view razorSpeciesID = "razor";
inline constexpr std::string_view razorDisplayName = "Razor";
// Sprite stems of the three fight props in their states.
inline constexpr std::string_view beerBottleGroundStem = "beer-bottle-ground";
// The bottle and the bin each have five states and the baton has four. None of these stems has a
// species prefix, unlike the kaiju desk-prop stems further down.
inline constexpr std::string_view beerBottleHeldStem = "beer-bottle-held";
inline constexpr std::string_view beerBottleFlyingStem = "beer-bottle-flying";
inline constexpr std::string_view beerBottleImpactStem = "beer-bottle-impact";
inline constexpr std::string_view beerBottleDebrisStem = "beer-bottle-debris";
inline constexpr std::string_view policeBatonGroundStem = "police-baton-ground";
inline constexpr std::string_view policeBatonHeldStem = "police-baton-held";
inline constexpr std::string_view policeBatonSwingStem = "police-baton-swing";
inline constexpr std::string_view policeBatonDroppedStem = "police-baton-dropped";
inline constexpr std::string_view trashBinIdleStem = "trash-bin-idle";
inline constexpr std::string_view trashBinLiftedStem = "trash-bin-lifted";
inline constexpr std::string_view trashBinAirborneStem = "trash-bin-airborne";
inline constexpr std::string_view trashBinImpactStem = "trash-bin-impact";
inline constexpr std::string_view trashBinBounceStem = "trash-bin-bounce";
}  // namespace NeonGauntletGlimmetsIdentity

namespace VuvGlimmetsIdentity {
// The category reuses the pack's id and name. The two species ids match the members of the
// "vuv-glimmets" pack, in order, and both are launchable now.
inline constexpr std::string_view packID = "vuv-glimmets";
inline constexpr std::string_view packDisplayName = "Vuv Glimmets";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
inline constexpr std::string_view existentialDreadCoffeeDrinkerSpeciesID = "existential-dread-coffee-drinker";
inline constexpr std::string_view existentialDreadCoffeeDrinkerDisplayName = "Existential Dread Coffee Drinker";
inline constexpr std::string_view caffeinatedChibiSpeciesID = "caffeinated-chibi";
inline constexpr std::string_view caffeinatedChibiDisplayName = "Caffeinated Chibi";
}  // namespace VuvGlimmetsIdentity

namespace OffDutyThreeIdentity {
// Only a category id, "ambient-life", is given. This namespace declares no category display name.
inline constexpr std::string_view packID = "off-duty-3";
inline constexpr std::string_view packDisplayName = "Off-Duty 3";
inline constexpr std::string_view categoryID = "ambient-life";
inline constexpr std::string_view vizudSpeciesID = "vizud";
inline constexpr std::string_view vizudDisplayName = "Vizud";
inline constexpr std::string_view zavoSpeciesID = "zavo";
inline constexpr std::string_view zavoDisplayName = "Zavo";
inline constexpr std::string_view vozeruzoSpeciesID = "vozeruzo";
inline constexpr std::string_view vozeruzoDisplayName = "Vozeruzo";
// The pack table interleaves each bobblehead with its species ("vizud", "vizud-bobblehead", …),
// while here the three bobbleheads are grouped after the three species.
inline constexpr std::string_view vizudBobbleheadSpeciesID = "vizud-bobblehead";
inline constexpr std::string_view vizudBobbleheadDisplayName = "Vizud Bobblehead";
inline constexpr std::string_view zavoBobbleheadSpeciesID = "zavo-bobblehead";
inline constexpr std::string_view zavoBobbleheadDisplayName = "Zavo Bobblehead";
inline constexpr std::string_view vozeruzoBobbleheadSpeciesID = "vozeruzo-bobblehead";
inline constexpr std::string_view vozeruzoBobbleheadDisplayName = "Vozeruzo Bobblehead";
}  // namespace OffDutyThreeIdentity

namespace PopsicleStickGlimmetsIdentity {
// The namespace is named after the category "popsicle-stick-glimmets", while this packID is
// "first-school-project", the id the pack table uses.
inline constexpr std::string_view packID = "first-school-project";
inline constexpr std::string_view packDisplayName = "First School Project";
inline constexpr std::string_view categoryID = "popsicle-stick-glimmets";
inline constexpr std::string_view categoryDisplayName = "Popsicle Stick Glimmets";
// Each of these ids except sir-ludwig has an id plus "-bobblehead" entry in the launchable-now
// set. sir-ludwig has red and blue bobblehead variants there instead. None of the bobblehead ids
// is declared here.
inline constexpr std::string_view rexTapeSpeciesID = "rex-tape";
inline constexpr std::string_view rexTapeDisplayName = "Rex Tape";
inline constexpr std::string_view sirLudwigSpeciesID = "sir-ludwig";
inline constexpr std::string_view sirLudwigDisplayName = "Sir Ludwig";
inline constexpr std::string_view princessDazovovSpeciesID = "princess-dazovov";
inline constexpr std::string_view princessDazovovDisplayName = "Princess Ravever";
inline constexpr std::string_view captainCrayonSpeciesID = "captain-crayon";
inline constexpr std::string_view captainCrayonDisplayName = "Captain Crayon";
inline constexpr std::string_view professorScribblesSpeciesID = "professor-scribbles";
inline constexpr std::string_view professorScribblesDisplayName = "Professor Scribbles";
inline constexpr std::string_view ghostieSpeciesID = "ghostie";
inline constexpr std::string_view ghostieDisplayName = "Ghostie";
}  // namespace PopsicleStickGlimmetsIdentity

namespace SandalSlashersIdentity {
// Only two bobblehead ids are declared here, and the launchable-now set lists both.
inline constexpr std::string_view packID = "sandal-slashers";
inline constexpr std::string_view packDisplayName = "Sandal Slashers";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
inline constexpr std::string_view shieldyBobbleheadSpeciesID = "shieldy-bobblehead";
inline constexpr std::string_view shieldyBobbleheadDisplayName = "Shieldy Bobblehead";
inline constexpr std::string_view axiusBobbleheadSpeciesID = "axius-bobblehead";
inline constexpr std::string_view axiusBobbleheadDisplayName = "Axius Bobblehead";
}  // namespace SandalSlashersIdentity

namespace SillyCrocsIdentity {
// This namespace declares no category. The two ids match the members of the "silly-crocs" pack, in
// order.
inline constexpr std::string_view packID = "silly-crocs";
inline constexpr std::string_view packDisplayName = "Silly Crocs";
inline constexpr std::string_view crumpetSpeciesID = "crumpet";
inline constexpr std::string_view crumpetDisplayName = "Crumpet";
inline constexpr std::string_view beakerSpeciesID = "beaker";
inline constexpr std::string_view beakerDisplayName = "Beaker";
}  // namespace SillyCrocsIdentity

namespace RezorErarovudIdentity {
// The penguins span three packs: the base pack, its bobbleheads and its window peek. In the pack
// table, the last two give "silly-penguins" as their related pack, so
// relatedListings("silly-penguins") returns both.
inline constexpr std::string_view packID = "silly-penguins";
inline constexpr std::string_view packDisplayName = "Rezor Erarovud";
inline constexpr std::string_view bobbleheadPackID = "silly-penguins-bobbleheads";
inline constexpr std::string_view bobbleheadPackDisplayName = "Rezor Erarovud Bobbleheads";
inline constexpr std::string_view windowPeekPackID = "silly-penguins-window-peek";
inline constexpr std::string_view windowPeekPackDisplayName = "Rezor Erarovud Window Peek";
inline constexpr std::string_view virazeSpeciesID = "viraze";
inline constexpr std::string_view virazeDisplayName = "Viraze";
// Dedaz and Raridoz Ova are the two base-pack members without a signature prop. The window-peek
// pack and the bobblehead pack leave them out as well.
inline constexpr std::string_view dedazSpeciesID = "dedaz";
inline constexpr std::string_view dedazDisplayName = "Dedaz";
inline constexpr std::string_view zevirizSpeciesID = "zeviriz";
inline constexpr std::string_view zevirizDisplayName = "Zeviriz";
inline constexpr std::string_view vuziSpeciesID = "vuzi";
inline constexpr std::string_view vuziDisplayName = "Vuzi";
inline constexpr std::string_view zororuzezSpeciesID = "zororuzez";
inline constexpr std::string_view zororuzezDisplayName = "Zororuzez";
inline constexpr std::string_view ruriroSpeciesID = "ruriro";
inline constexpr std::string_view ruriroDisplayName = "Ruriro";
inline constexpr std::string_view veveruSpeciesID = "veveru";
inline constexpr std::string_view veveruDisplayName = "VevEru";
inline constexpr std::string_view raridozOvaSpeciesID = "raridoz-ova";
inline constexpr std::string_view raridozOvaDisplayName = "Raridoz Ova";
// One bobblehead for each penguin with a prop. The bobblehead pack lists them in the same order as
// these declarations.
inline constexpr std::string_view virazeBobbleheadSpeciesID = "viraze-bobblehead";
inline constexpr std::string_view virazeBobbleheadDisplayName = "Viraze Bobblehead";
inline constexpr std::string_view zevirizBobbleheadSpeciesID = "zeviriz-bobblehead";
inline constexpr std::string_view zevirizBobbleheadDisplayName = "Zeviriz Bobblehead";
inline constexpr std::string_view vuziBobbleheadSpeciesID = "vuzi-bobblehead";
inline constexpr std::string_view vuziBobbleheadDisplayName = "Vuzi Bobblehead";
inline constexpr std::string_view zororuzezBobbleheadSpeciesID = "zororuzez-bobblehead";
inline constexpr std::string_view zororuzezBobbleheadDisplayName = "Zororuzez Bobblehead";
inline constexpr std::string_view ruriroBobbleheadSpeciesID = "ruriro-bobblehead";
inline constexpr std::string_view ruriroBobbleheadDisplayName = "Ruriro Bobblehead";
inline constexpr std::string_view veveruBobbleheadSpeciesID = "veveru-bobblehead";
inline constexpr std::string_view veveruBobbleheadDisplayName = "VevEru Bobblehead";
// Title of the context-menu item that parts Dedaz or the Raridoz Ova from its passenger.
inline constexpr std::string_view splitContextMenuTitle = "Split";

// The prop a penguin places and meets; none for the vehicles and every other id (exact match).
std::optional<GlimmetWorldObjectKind> signatureWorldObjectKind(std::string_view speciesId);
// The sprite stems of that prop; empty when the species has none.
std::vector<std::string> signatureWorldObjectSpriteStems(std::string_view speciesId);
}  // namespace RezorErarovudIdentity

namespace SillyTurtlesIdentity {
// The ids match the members of the "silly-turtles" pack, in order. This namespace declares no
// category.
inline constexpr std::string_view packID = "silly-turtles";
inline constexpr std::string_view packDisplayName = "Silly Turtles";
inline constexpr std::string_view duvivedSpeciesID = "duvived";
inline constexpr std::string_view duvivedDisplayName = "Duvived";
inline constexpr std::string_view radovSpeciesID = "radov";
inline constexpr std::string_view radovDisplayName = "Radov";
inline constexpr std::string_view dididaSpeciesID = "didida";
inline constexpr std::string_view dididaDisplayName = "Didida";
inline constexpr std::string_view dovevaSpeciesID = "doveva";
inline constexpr std::string_view dovevaDisplayName = "Doveva";
inline constexpr std::string_view doreduSpeciesID = "doredu";
inline constexpr std::string_view doreduDisplayName = "Doredu";
inline constexpr std::string_view vidazSpeciesID = "vidaz";
inline constexpr std::string_view vidazDisplayName = "Vidaz";
}  // namespace SillyTurtlesIdentity

namespace SquishyGlimmetsIdentity {
// The pack id "squishy-glimmets" is shown as "Chonky Pups", the same name the table's entry uses.
inline constexpr std::string_view packID = "squishy-glimmets";
inline constexpr std::string_view packDisplayName = "Chonky Pups";
inline constexpr std::string_view dumplingSpeciesID = "dumpling";
inline constexpr std::string_view pudgeSpeciesID = "pudge";
inline constexpr std::string_view beanSpeciesID = "bean";
inline constexpr std::string_view biscuitSpeciesID = "biscuit";
inline constexpr std::string_view biscuitDisplayName = "Biscuit";
inline constexpr std::string_view taterSpeciesID = "tater";
inline constexpr std::string_view taterDisplayName = "Tater";
inline constexpr std::string_view wafflesSpeciesID = "waffles";
inline constexpr std::string_view wafflesDisplayName = "Waffles";
// Splits the six pups into a starter trio and a basic trio. The two lists do not overlap, and
// together they give the pack table's member order.
inline constexpr std::array<std::string_view, 3> starterSpeciesIDs = {dumplingSpeciesID, pudgeSpeciesID, beanSpeciesID};
inline constexpr std::array<std::string_view, 3> basicSpeciesIDs = {biscuitSpeciesID, taterSpeciesID, wafflesSpeciesID};
// The starter list followed by the basic list.
inline constexpr std::array<std::string_view, 6> speciesIDs = {
    starterSpeciesIDs[0], starterSpeciesIDs[1], starterSpeciesIDs[2],
    basicSpeciesIDs[0],   basicSpeciesIDs[1],   basicSpeciesIDs[2],
};
// The three duos pair neighbours in speciesIDs order: positions 0–1, 2–3 and 4–5, so each pup is
// in exactly one duo. Duo B crosses the starter/basic split, pairing the last starter pup with the
// first basic one.
inline constexpr std::string_view duoADisplayName = "Desk Dumplings";
inline constexpr std::array<std::string_view, 2> duoASpeciesIDs = {dumplingSpeciesID, pudgeSpeciesID};
inline constexpr std::string_view duoBDisplayName = "Loaf & Biscuit";
inline constexpr std::array<std::string_view, 2> duoBSpeciesIDs = {beanSpeciesID, biscuitSpeciesID};
inline constexpr std::string_view duoCDisplayName = "Storm & Fluff";
inline constexpr std::array<std::string_view, 2> duoCSpeciesIDs = {taterSpeciesID, wafflesSpeciesID};
}  // namespace SquishyGlimmetsIdentity

namespace TinyKaijuIdentity {
// The category reuses the pack's id and name. The six ids match the members of the "tiny-kaiju"
// pack, in order.
inline constexpr std::string_view packID = "tiny-kaiju";
inline constexpr std::string_view packDisplayName = "Tiny Kaiju";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
inline constexpr std::string_view vodizadaSpeciesID = "vodizada";
inline constexpr std::string_view vodizadaDisplayName = "Vodizada";
inline constexpr std::string_view rareduzudeSpeciesID = "rareduzude";
inline constexpr std::string_view rareduzudeDisplayName = "Rareduzude";
inline constexpr std::string_view vaziverSpeciesID = "vaziver";
inline constexpr std::string_view vaziverDisplayName = "Vaziver";
inline constexpr std::string_view zozizaviroSpeciesID = "zozizaviro";
inline constexpr std::string_view zozizaviroDisplayName = "Zozizaviro";
inline constexpr std::string_view bytewingSpeciesID = "bytewing";
inline constexpr std::string_view bytewingDisplayName = "Bytewing";
inline constexpr std::string_view zidavivudeSpeciesID = "zidavivude";
inline constexpr std::string_view zidavivudeDisplayName = "Zidavivude";
// Desk props the kaiju play with (coffee mug, computer mouse, Esc key, stapler, pencil).
inline constexpr std::string_view coffeeMugSpriteStem = "vodizada-coffee-mug";
// Each desk-prop stem starts with a kaiju species id. Zozizaviro has two, the Esc key and the
// stapler, while Bytewing and Zidavivude have none.
inline constexpr std::string_view computerMouseSpriteStem = "rareduzude-plush-mouse";
inline constexpr std::string_view escKeySpriteStem = "zozizaviro-esc-key";
inline constexpr std::string_view deskStaplerSpriteStem = "zozizaviro-desk-stapler";
inline constexpr std::string_view pencilSpriteStem = "vaziver-pencil";
}  // namespace TinyKaijuIdentity

namespace TinyKaijuBobbleheadIdentity {
// Unlike the penguin bobbleheads, this pack has no related pack in the table. Its four members
// appear there in the same order as the ids below.
inline constexpr std::string_view packID = "tiny-kaiju-bobbleheads";
inline constexpr std::string_view packDisplayName = "Tiny Kaiju Bobbleheads";
inline constexpr std::string_view categoryID = packID;
inline constexpr std::string_view categoryDisplayName = packDisplayName;
// Inside this namespace, plain names such as vodizadaSpeciesID mean the bobblehead ids. The base
// kaiju ids live in TinyKaijuIdentity.
inline constexpr std::string_view vodizadaSpeciesID = "vodizada-bobblehead";
inline constexpr std::string_view vodizadaDisplayName = "Vodizada Bobblehead";
inline constexpr std::string_view vaziverSpeciesID = "vaziver-bobblehead";
inline constexpr std::string_view vaziverDisplayName = "Vaziver Bobblehead";
inline constexpr std::string_view zozizaviroSpeciesID = "zozizaviro-bobblehead";
inline constexpr std::string_view zozizaviroDisplayName = "Zozizaviro Bobblehead";
inline constexpr std::string_view rareduzudeSpeciesID = "rareduzude-bobblehead";
inline constexpr std::string_view rareduzudeDisplayName = "Rareduzude Bobblehead";

// Layer stems; Vodizada's carry no member prefix.
inline constexpr std::string_view bodyBaseStem = "vodizada-bobble-body-base";
// Only the constant names leave out the member prefix; the stem strings still start with
// "vodizada-".
inline constexpr std::string_view shadowStem = "vodizada-bobble-shadow";
inline constexpr std::string_view headNeutralStem = "vodizada-bobble-head-neutral";
inline constexpr std::string_view headSurprisedStem = "vodizada-bobble-head-surprised";
inline constexpr std::string_view headAngryStem = "vodizada-bobble-head-angry";
inline constexpr std::string_view headDizzyStem = "vodizada-bobble-head-dizzy";
inline constexpr std::string_view headSleepStem = "vodizada-bobble-head-sleep";
// The icon stem uses "-bobblehead-", while the layer stems use "-bobble-".
inline constexpr std::string_view collectionIconStem = "vodizada-bobblehead-collection-icon";
// Each member has the same eight stems: body base, shadow, five heads (neutral, surprised, angry,
// dizzy, sleep) and a collection icon, each starting with the member's base id.
inline constexpr std::string_view vaziverBodyBaseStem = "vaziver-bobble-body-base";
inline constexpr std::string_view vaziverShadowStem = "vaziver-bobble-shadow";
inline constexpr std::string_view vaziverHeadNeutralStem = "vaziver-bobble-head-neutral";
inline constexpr std::string_view vaziverHeadSurprisedStem = "vaziver-bobble-head-surprised";
inline constexpr std::string_view vaziverHeadAngryStem = "vaziver-bobble-head-angry";
inline constexpr std::string_view vaziverHeadDizzyStem = "vaziver-bobble-head-dizzy";
inline constexpr std::string_view vaziverHeadSleepStem = "vaziver-bobble-head-sleep";
inline constexpr std::string_view vaziverCollectionIconStem = "vaziver-bobblehead-collection-icon";
inline constexpr std::string_view zozizaviroBodyBaseStem = "zozizaviro-bobble-body-base";
inline constexpr std::string_view zozizaviroShadowStem = "zozizaviro-bobble-shadow";
inline constexpr std::string_view zozizaviroHeadNeutralStem = "zozizaviro-bobble-head-neutral";
inline constexpr std::string_view zozizaviroHeadSurprisedStem = "zozizaviro-bobble-head-surprised";
inline constexpr std::string_view zozizaviroHeadAngryStem = "zozizaviro-bobble-head-angry";
inline constexpr std::string_view zozizaviroHeadDizzyStem = "zozizaviro-bobble-head-dizzy";
inline constexpr std::string_view zozizaviroHeadSleepStem = "zozizaviro-bobble-head-sleep";
inline constexpr std::string_view zozizaviroCollectionIconStem = "zozizaviro-bobblehead-collection-icon";
inline constexpr std::string_view rareduzudeBodyBaseStem = "rareduzude-bobble-body-base";
inline constexpr std::string_view rareduzudeShadowStem = "rareduzude-bobble-shadow";
inline constexpr std::string_view rareduzudeHeadNeutralStem = "rareduzude-bobble-head-neutral";
inline constexpr std::string_view rareduzudeHeadSurprisedStem = "rareduzude-bobble-head-surprised";
inline constexpr std::string_view rareduzudeHeadAngryStem = "rareduzude-bobble-head-angry";
inline constexpr std::string_view rareduzudeHeadDizzyStem = "rareduzude-bobble-head-dizzy";
inline constexpr std::string_view rareduzudeHeadSleepStem = "rareduzude-bobble-head-sleep";
inline constexpr std::string_view rareduzudeCollectionIconStem = "rareduzude-bobblehead-collection-icon";
// One spring image for all four.
inline constexpr std::string_view sharedSpringStem = "bobble-spring";
// An alias of sharedSpringStem, so both names give "bobble-spring".
inline constexpr std::string_view springStem = sharedSpringStem;

// Derived once from the desk-toy rows; the layer stems the definitions derive are the species' own.
const std::string& vodizadaResourceRelativePath();
// Like Vodizada's, each path is computed on the first call from its desk-toy row and kept in a
// function-local static, so the reference stays valid for the process.
const std::string& vaziverResourceRelativePath();
const std::string& zozizaviroResourceRelativePath();
const std::string& rareduzudeResourceRelativePath();
}  // namespace TinyKaijuBobbleheadIdentity

// Ids and names of the creatures that exist only while their maker has them out (the joined sandwich,
// the booster's rocket and spring), and of their makers. The catalogue fixes them; the species'
// identity headers add their own wording to the same namespaces.

namespace BoosterIdentity {
// Category and species share the id "booster", and both display names are "Rirarez".
inline constexpr std::string_view categoryID = "booster";
inline constexpr std::string_view categoryDisplayName = "Rirarez";
inline constexpr std::string_view speciesID = "booster";
inline constexpr std::string_view displayName = "Rirarez";
// The rocket and the spring are separate species ids, formed from the maker's id plus a suffix.
// The pack table lists neither; only "booster" appears, in the starter pack.
inline constexpr std::string_view rocketSpeciesID = "booster-rocket";
inline constexpr std::string_view rocketDisplayName = "Rirarez's Rocket";
inline constexpr std::string_view springSpeciesID = "booster-spring";
inline constexpr std::string_view springDisplayName = "Rirarez Spring";
}  // namespace BoosterIdentity

namespace PeanutButterJellyIdentity {
// Both halves are in the starter pack and in the launchable-now set. The joined form is in
// neither.
inline constexpr std::string_view peanutButterSpeciesID = "peanut-butter";
inline constexpr std::string_view jellySpeciesID = "jelly";
// A temporary species: it exists only while the two are joined.
inline constexpr std::string_view combinedFormID = "peanut-butter-jelly-combo";
inline constexpr std::string_view combinedFormDisplayName = "Peanut Butter & Jelly";
inline constexpr std::string_view peanutButterDisplayName = "Peanut Butter";
inline constexpr std::string_view jellyDisplayName = "Jelly";
}  // namespace PeanutButterJellyIdentity

}  // namespace glimmets
