/*
 * Holds the built-in species catalogue and its category table, plus the text conversion for
 * publication status and the id lookup that the rest of the catalogue code uses. makeAll builds
 * every listing once, partly through helpers that derive summaries or take ids from shared tables.
 * all() keeps the result in a function-local static, so each later lookup returns pointers into
 * that one vector. Callers usually filter the vector by publication and then pass it, with
 * categories(), to groupedByCategory, which orders groups by the category table and listings by
 * catalogue order.
 */
#include "GlimmetSpeciesCatalog.h"

#include "AstronomerDiscoveryContent.h"
#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Foundation/RawValueTable.h"

#include <array>

namespace glimmets {

namespace {

// One row per publication status, pairing it with its text. toString and
// glimmetPublicationStatusFromString both read this table, so the two directions cannot disagree.
// The text equals the enumerator names, for example comingSoon maps to "comingSoon".
constexpr RawValueTable<GlimmetPublicationStatus, 3> publicationStatusNames{{
    {GlimmetPublicationStatus::available, "available"},
    {GlimmetPublicationStatus::comingSoon, "comingSoon"},
    {GlimmetPublicationStatus::hidden, "hidden"},
}};

}  // namespace

std::string_view toString(GlimmetPublicationStatus status) { return rawValueOf(publicationStatusNames, status); }

// Reverse lookup in the same table. The optional result lets callers tell text that names no
// status apart from a real status.
std::optional<GlimmetPublicationStatus> glimmetPublicationStatusFromString(std::string_view rawValue) {
    return caseForRawValue(publicationStatusNames, rawValue);
}

// Linear scan that stops at the first hit. If an id appeared twice, the later row could never be
// found. The returned pointer refers into `listings` and stays valid only while that vector lives
// unchanged. nullptr means no match, which includes an empty vector.
const GlimmetSpeciesListing* findListing(const std::vector<GlimmetSpeciesListing>& listings, std::string_view id) {
    for (const auto& candidate : listings) {
        // Compares std::string with string_view character by character, so "Ball" does not find
        // "ball"; loose, case-insensitive matching is left to resolveSpeciesId.
        if (candidate.id == id) return &candidate;
    }
    return nullptr;
}

namespace GlimmetSpeciesCatalog {

namespace {

using enum GlimmetPublicationStatus;

// A spring-head desk toy; its summary names what the toy shows ("Zavo", "Earl the Silly Billy").
GlimmetSpeciesListing deskToy(std::string_view id, std::string_view displayName, std::string_view categoryId,
                              std::string_view shows, GlimmetPublicationStatus publication) {
    // Worked example: shows "Zavo" gives "Spring-head desk toy of Zavo. Tap it, drag it by the
    // head, or toss it and watch the head wobble."
    std::string summary = "Spring-head desk toy of ";
    summary += shows;
    summary += ". Tap it, drag it by the head, or toss it and watch the head wobble.";
    // Field order is id, display name, category id, summary, discovery metadata, publication. The
    // {} leaves the discovery metadata empty, so discoveryMetadata() returns nullptr for every
    // desk toy built here.
    return {std::string(id), std::string(displayName), std::string(categoryId), std::move(summary), {}, publication};
}

// The craft-stick bobbleheads take their id and name from the desk-toy rows so the two tables cannot
// drift apart.
GlimmetSpeciesListing fromBobblehead(const GlimmetDeskToyBobbleheads::Entry& bobblehead, std::string_view categoryId,
                                     std::string_view shows, GlimmetPublicationStatus publication) {
    // Only the category, the shown name and the publication come from the caller. The id and
    // display name are read from the bobblehead entry, and the summary wording is the same as for
    // any other desk toy.
    return deskToy(bobblehead.speciesID, bobblehead.displayName, categoryId, shows, publication);
}

// Each of these is a reactive-toy listing with no discovery metadata. Its summary comes from
// TuckitPudgiesIdentity::collectionSummary, keyed by the same id as the listing.
GlimmetSpeciesListing tuckitPudgy(std::string_view id, std::string_view displayName) {
    // Publication is fixed to available here, so none of the six listings built this way can be
    // hidden or marked coming soon without changing this helper.
    return {std::string(id), std::string(displayName), "reactive-toy", TuckitPudgiesIdentity::collectionSummary(id), {},
            available};
}

// Discovery metadata built from content ids in AstronomerDiscoveryContent: one personality id, one
// try hint, three education facts and two future interactions. Among the rows below, only the
// astronomer listing receives it.
GlimmetDiscoveryMetadata astronomerDiscovery() {
    using namespace AstronomerDiscoveryContent;
    // Designated initializers must follow the member declaration order of
    // GlimmetDiscoveryMetadata, so reordering these lines without reordering the struct will not
    // compile.
    return {
        .personalityContentID = personality,
        .tryHintContentID = tryObserve,
        .educationFactContentIDs = {telescopeLightGatheringFact, observationPatienceFact, skyChangesOverTimeFact},
        .futureInteractionContentIDs = {unusualObservation, firstContact},
    };
}

// Builds the whole catalogue as one braced vector and is called only from all(). Row order
// matters: findListing returns the first match, customerVisibleListings and ownerWIPListings keep
// the order, and groupedByCategory lists each category's species in this order. Rows of one
// category need not be adjacent. For example, "raridoz-ova" sits far from the other silly-penguins
// rows yet still ends up in that group, after the earlier ones. An empty {} summary means no
// summary text, and {} discovery metadata means none.
std::vector<GlimmetSpeciesListing> makeAll() {
    // Plain rows use aggregate initialisation in the same field order as deskToy. "paratrooper",
    // the launch fallback id, is the first row and is available. The three guide companions
    // ("zuvudo", "zuvudo-bone", "zuvudo-bobblehead") are also available, so canSpawn accepts them
    // for this catalogue before the companion exception is reached. Display names are not unique:
    // "Biscuit" is used for both "sb-biscuit" and "biscuit", and "Marmalade" for both
    // "pets-marmalade" and "marmalade". Only the id identifies a row.
    return {
        {"paratrooper", "Paratrooper", "air-motion", {}, {}, available},
        {"c130", "C-130", "air-motion", {}, {}, available},
        {"hopper", "Hopper", "air-motion", {}, {}, available},
        {"balloon", "Balloon", "air-motion", {}, {}, available},
        {"ball", "Ball", "reactive-toy",
         "Throwable bouncy desktop prop — grab, throw, bounce, and roll.", {}, available},
        {"sticky", "Frog", "surface-traversal", {}, {}, available},
        {"pets-marmalade", "Marmalade", "ambient-life", {}, {}, available},
        {"rooster", "Rooster", "barn-yard-buddies",
         "Proud barnyard rooster. Struts the floor, runs in place when startled, and crows at the "
         "worst moments.", {}, available},
        {"sb-biscuit", "Biscuit", "barn-yard-buddies",
         "Snooty Silly Billy who climbs a hay bale to look down on everyone. Faints when clicked.", {}, hidden},
        {"sb-earl", "Earl", "barn-yard-buddies",
         "Grumpy Silly Billy. Hops about, scowls on cue, and faints dramatically when clicked.", {}, hidden},
        {"sb-nibbles", "Nibbles", "barn-yard-buddies",
         "Hungry Silly Billy who chews on anything nearby. Faints when clicked.", {}, hidden},
        {"sb-plonk", "Plonk", "barn-yard-buddies",
         "Easygoing Silly Billy with an itchy ear. Hops, scratches, and faints when clicked.", {}, hidden},
        {"sb-stumps", "Stumps", "barn-yard-buddies",
         "Sleepy Silly Billy who nods off and faceplants. Faints when clicked.", {}, hidden},
        {"sb-tippy", "Tippy", "barn-yard-buddies",
         "Excitable Silly Billy with a signature wobble. Faints when clicked.", {}, hidden},
        deskToy("biscuit-bobblehead", "Biscuit Bobblehead", "barn-yard-buddies", "Biscuit the Silly Billy", hidden),
        deskToy("earl-bobblehead", "Earl Bobblehead", "barn-yard-buddies", "Earl the Silly Billy", hidden),
        deskToy("nibbles-bobblehead", "Nibbles Bobblehead", "barn-yard-buddies", "Nibbles the Silly Billy", hidden),
        deskToy("plonk-bobblehead", "Plonk Bobblehead", "barn-yard-buddies", "Plonk the Silly Billy", hidden),
        deskToy("stumps-bobblehead", "Stumps Bobblehead", "barn-yard-buddies", "Stumps the Silly Billy", hidden),
        deskToy("tippy-bobblehead", "Tippy Bobblehead", "barn-yard-buddies", "Tippy the Silly Billy", hidden),
        {"climber", "Spider", "ambient-life", {}, {}, available},
        {"sleeper", "Sleeper", "ambient-life", {}, {}, available},
        {"abuela", "Abuela", "ambient-life",
         "Loving grandmother with a legendary sandal. Keeps an eye on Grandson and never misses.", {}, available},
        {"ruzara", "Ruzara", "ambient-life",
         "Dancing wizard. Strikes fight poses, conjures odd objects, teleports, and duels the mouse "
         "pointer.", {}, available},
        deskToy("ruzara-bobblehead", "Ruzara Bobblehead", "ambient-life", "Ruzara the wizard", available),
        deskToy("brainwick-bobblehead", "Brainwick Bobblehead", "ambient-life", "Brainwick", hidden),
        {"hula-lani-bobblehead", "Hula Lani Bobblehead", "ambient-life",
         "Hula dancer desk toy whose skirt sways on a spring. Carry her by the head and watch the "
         "skirt swing.", {}, hidden},
        {"grandson", "Grandson", "ambient-life",
         "Mischievous grandson. Wanders, grins, and somehow always ends up in the sandal's path.", {}, available},
        {"screenwalker", "Catapillar", "surface-traversal", {}, {}, available},
        {"washer", "Window Washer", "surface-traversal", {}, {}, available},
        {"magnet", "Magnet", "force-group", {}, {}, available},
        {"cranky-crate-raccoon", "Cranky Box — Raccoon", "reactive-toy", {}, {}, hidden},
        {"starfish", "Starfish", "surface-traversal", {}, {}, available},
        {"slime", "Slime", "air-motion", {}, {}, available},
        {"dragon", "Dragon Egg", "reactive-toy", {}, {}, available},
        {"knight", "Knight", "reactive-toy", {}, {}, available},
        {"pirate", "Pirate", "reactive-toy", {}, {}, available},
        {"keyboard-duck", "Vorureru Vevi", "reactive-toy",
         "Desk duck that reacts to your typing and performs hops and key gags on its own keyboard "
         "stage.", {}, available},
        {"octopus", "Octopus", "reactive-toy", {}, {}, available},
        {"john-stick", "John Stick", "reactive-toy",
         "Stick-figure walker. Strolls the floor, blinks, and can be grabbed and thrown.", {}, hidden},
        {"spriggle", "Spriggle", "reactive-toy",
         "Cheerful clay sprout. Floor wander, ambient blink, grab/throw/land. Walk cycle still to "
         "come. Hidden.", {}, hidden},
        {"dumpling", "Dumpling", "reactive-toy",
         "Chonky orange/cream corgi. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups seed (duo A Desk Dumplings).", {}, available},
        {"pudge", "Pudge", "reactive-toy",
         "Chonky pug. Static desk pet — hold to squish (tongue out), release to idle; grab/throw/land. "
         "Chonky Pups starter (duo A Desk Dumplings).", {}, available},
        {"bean", "Bean", "reactive-toy",
         "Loaf-shaped desk pet. Squish it, poke it, or toss it and watch it land with a plop.", {}, available},
        {"biscuit", "Biscuit", "reactive-toy",
         "Chonky golden retriever. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo B Loaf & Biscuit). Distinct from Silly Billies Biscuit.", {},
         available},
        {"tater", "Tater", "reactive-toy",
         "Chonky black/tan rottweiler. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo C Storm & Fluff).", {}, available},
        {"waffles", "Waffles", "reactive-toy",
         "Chonky white samoyed. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo C Storm & Fluff).", {}, available},
        tuckitPudgy("button", "Button"),
        tuckitPudgy("crumbs", "Crumbs"),
        tuckitPudgy("velvet", "Velvet"),
        tuckitPudgy("bramble", "Bramble"),
        tuckitPudgy("thimble", "Thimble"),
        tuckitPudgy("taffy", "Taffy"),
        {"vizud", "Vizud", "ambient-life",
         "Off-duty penguin who lounges at screen edges, sips from a thermos, and peeks over your "
         "windows.", {}, hidden},
        deskToy("vizud-bobblehead", "Vizud Bobblehead", "ambient-life", "Vizud", hidden),
        {"zavo", "Zavo", "ambient-life",
         "Off-duty walker who unfolds a lawn chair, sips from a mug, and chills on the edge of the "
         "screen.", {}, hidden},
        deskToy("zavo-bobblehead", "Zavo Bobblehead", "ambient-life", "Zavo", hidden),
        {"vozeruzo", "Vozeruzo", "ambient-life",
         "Off-duty lounger with a talent for camouflage. Chills at edges and peeks over windows.", {}, hidden},
        deskToy("vozeruzo-bobblehead", "Vozeruzo Bobblehead", "ambient-life", "Vozeruzo", hidden),
        {"banana-owl", "Banana Owl", "reactive-toy", {}, {}, available},
        {"monkey", "Monkey", "reactive-toy",
         "Hungry monkey. Hunts bananas from the Banana Tree and eats them perched on a screen corner.", {}, available},
        {"banana-tree", "Banana Tree", "reactive-toy",
         "Banana tree that grows fruit for the Monkey. Place it and let the hunt begin.", {}, available},
        {"guitarist", "Guitarist", "reactive-toy",
         "Original electric Guitarist Glimmet. Foundation build proves layered visual performance timing "
         "without listening to or playing music.", {}, hidden},
        {"survivor-scout", "Scout", "survivor-zombie", {}, {}, hidden},
        {"survivor-scrapper", "Scrapper", "survivor-zombie", {}, {}, hidden},
        {"zombie-shambler", "Shambler", "survivor-zombie", {}, {}, hidden},
        {"zombie-rusher", "Rusher", "survivor-zombie", {}, {}, hidden},
        {"ghost", "Ghost", "halloween",
         "Friendly felt ghost. Floats about, blinks, and drifts back down when thrown.", {}, available},
        {"sea-lion", "Sea Lion", "circus",
         "Patient circus performer on a stool. Drop Hopper onto its nose to start a "
         "balance-and-bounce act.", {}, available},
        {"clown", "Clown", "circus",
         "Prankster clown. Plays tricks, returns lost balloons, and loads friends into the circus "
         "cannon.", {}, available},
        {"circus-cannon", "Cannon", "circus",
         "Circus cannon. Drop a creature into the barrel and it fires it across the desktop.", {}, available},
        {"peanut-butter", "Peanut Butter", "reactive-toy",
         "Peanut butter sandwich looking for its Jelly. Bring them together to make a whole sandwich.", {}, available},
        {"jelly", "Jelly", "reactive-toy",
         "Jelly sandwich looking for its Peanut Butter. Bring them together to make a whole sandwich.", {}, available},
        {"stick-black", "Black Stick", "reactive-toy",
         "MSC-1 proof actor. Alt-click for Low Bridge; Alt+Shift with Red Stick for Hero vs Boss.", {}, hidden},
        {"stick-red", "Red Stick", "reactive-toy",
         "MSC-1 proof actor. Alt-click for Low Bridge; Alt+Shift with Black Stick for Hero vs Boss.", {}, hidden},
        {"astronomer", "Astronomer", "space",
         "Stargazer with a telescope who notices unusual events on your desktop and records "
         "observations.",
         astronomerDiscovery(), hidden},
        {"repair-drone", "Repair Drone", "space",
         "Compact floating repair drone. Rests and hovers; lens scan and the arm cycle are occasional"
         " beats. Grab, throw, and land.", {}, hidden},
        {"marmalade", "Marmalade", "paws-up",
         "Pressed-glass sticker cat that blinks, knocks on the glass, and wanders into the distance "
         "and back.", {}, available},
        {"boba-corgi", "Boba", "paws-up",
         "Pressed-glass sticker corgi that blinks and knocks on the glass to get your attention.", {}, available},
        {"mochi-bunny", "Mochi", "paws-up",
         "Pressed-glass sticker bunny that blinks and knocks on the glass to get your attention.", {}, available},
        {"truffle-hedgehog", "Truffle", "paws-up",
         "Pressed-glass sticker hedgehog that blinks and knocks on the glass to get your attention.", {}, available},
        {"pip-chinchilla", "Pip", "paws-up",
         "Pressed-glass sticker chinchilla that blinks and knocks on the glass to get your attention.", {}, available},
        {"noodle-ferret", "Noodle", "paws-up",
         "Pressed-glass sticker ferret that blinks and knocks on the glass to get your attention.", {}, available},
        {"viraze", "Viraze", "silly-penguins",
         "Snowball-loving penguin. Waddles, throws snowballs, and may end up wearing a top hat.", {}, available},
        deskToy("viraze-bobblehead", "Viraze Bobblehead", "silly-penguins-bobbleheads", "Viraze the penguin", hidden),
        {"crumpet", "Crumpet", "silly-crocs",
         "Silly crocodile who blinks, waddles, and can be grabbed and thrown.", {}, hidden},
        {"beaker", "Beaker", "silly-crocs",
         "Silly crocodile with a lab coat who blinks, waddles, and can be grabbed and thrown.", {}, hidden},
        {"duvived", "Duvived", "silly-turtles",
         "Conspiracy-minded turtle. Studies maps, pins up clues, and is sure the UFOs are real.", {}, available},
        {"radov", "Radov", "silly-turtles",
         "Stage-struck turtle who performs little acts on the desktop floor.", {}, available},
        {"didida", "Didida", "silly-turtles",
         "Digger turtle. Digs for treasure, sneezes at the dust, and sometimes unearths a T-rex.", {}, available},
        {"doveva", "Doveva", "silly-turtles",
         "Bookworm turtle who reads, turns pages, and carries towering stacks of books.", {}, available},
        {"doredu", "Doredu", "silly-turtles",
         "Mail-carrier turtle. Delivers letters and parcels, sometimes to the wrong address.", {}, available},
        {"vidaz", "Vidaz", "silly-turtles",
         "Mechanic turtle with a toolbox. Tinkers, fixes, and occasionally gets sprayed with grease.", {}, available},
        {"zeviriz", "Zeviriz", "silly-penguins",
         "Aspiring pilot penguin. Taxis, dashes for takeoff, and glides on outstretched wings.", {}, available},
        deskToy("zeviriz-bobblehead", "Zeviriz Bobblehead", "silly-penguins-bobbleheads",
                "Zeviriz the penguin", hidden),
        {"vuzi", "Vuzi", "silly-penguins",
         "Box-carrying penguin who salutes, skips, and rides a soapbox kart on joyrides.", {}, available},
        deskToy("vuzi-bobblehead", "Vuzi Bobblehead", "silly-penguins-bobbleheads", "Vuzi the penguin", hidden),
        {"zororuzez", "Zororuzez", "silly-penguins",
         "Cool penguin in sunglasses. Strikes a stance, side-eyes you, and resets calmly.", {}, available},
        deskToy("zororuzez-bobblehead", "Zororuzez Bobblehead", "silly-penguins-bobbleheads",
                "Zororuzez the penguin", hidden),
        {"ruriro", "Ruriro", "silly-penguins",
         "Excitable penguin who belly-slides across the floor and naps when tired.", {}, available},
        deskToy("ruriro-bobblehead", "Ruriro Bobblehead", "silly-penguins-bobbleheads", "Ruriro the penguin", hidden),
        {"veveru", "VevEru", "silly-penguins",
         "Penguin with a little fish to hug, show off, and protect.", {}, available},
        deskToy("veveru-bobblehead", "VevEru Bobblehead", "silly-penguins-bobbleheads", "VevEru the penguin", hidden),
        {"dedaz", "Dedaz", "silly-penguins",
         "Penguin dump truck. Carries a passenger along the floor until you split them.", {}, available},
        {"rex-tape", "Rex Tape", "popsicle-stick-glimmets",
         "Tape-patched T-Rex craft-stick puppet — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.", {}, available},
        fromBobblehead(GlimmetDeskToyBobbleheads::rexTape, "popsicle-stick-glimmets", "Rex Tape", hidden),
        {"sir-ludwig", "Sir Ludwig", "popsicle-stick-glimmets",
         "Red-plume craft-stick knight — peeks from the bottom edge, bobs and sways, grab/throw/land, then "
         "returns to stage. No floor wander.", {}, available},
        deskToy("sir-ludwig-red-bobblehead", "Sir Ludwig Red Bobblehead", "popsicle-stick-glimmets",
                "Sir Ludwig in red", hidden),
        fromBobblehead(GlimmetDeskToyBobbleheads::sirLudwigBlue, "popsicle-stick-glimmets",
                       "Sir Ludwig in blue", hidden),
        {"princess-dazovov", "Princess Ravever", "popsicle-stick-glimmets",
         "Pink craft-stick princess with glitter crown — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.", {}, available},
        fromBobblehead(GlimmetDeskToyBobbleheads::princessDazovov, "popsicle-stick-glimmets",
                       "Princess Ravever", hidden),
        {"captain-crayon", "Captain Crayon", "popsicle-stick-glimmets",
         "Craft-stick hero puppet with a crayon power burst when clicked.", {}, available},
        fromBobblehead(GlimmetDeskToyBobbleheads::captainCrayon, "popsicle-stick-glimmets", "Captain Crayon", hidden),
        {"professor-scribbles", "Professor Scribbles", "popsicle-stick-glimmets",
         "Craft-stick professor with scribble notes — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.", {}, available},
        fromBobblehead(GlimmetDeskToyBobbleheads::professorScribbles, "popsicle-stick-glimmets",
                       "Professor Scribbles", hidden),
        {"ghostie", "Ghostie", "popsicle-stick-glimmets",
         "Craft-stick ghost puppet that says boo when clicked.", {}, available},
        fromBobblehead(GlimmetDeskToyBobbleheads::ghostie, "popsicle-stick-glimmets", "Ghostie", hidden),
        {"dino-long-neck-costume", "Long-Neck Costume", "reactive-toy",
         "Kid in a long-neck dinosaur costume, stomping about the desktop.", {}, hidden},
        {"dino-raptor-costume", "Raptor Costume", "reactive-toy",
         "Kid in a raptor costume, prowling the desktop floor.", {}, hidden},
        {"dino-hatchling-costume", "Hatchling Costume", "reactive-toy",
         "Kid in a hatchling costume, wobbling along the floor.", {}, hidden},
        {"dino-tricera-tots", "Tricera Tots", "reactive-toy",
         "Kid in a triceratops costume, charging along the floor.", {}, hidden},
        {"dino-rexy", "Rexy", "reactive-toy", "Kid in a rex costume, roaring at the desktop.", {}, hidden},
        {"noir-agent", "Noir Agent", "gothic-noir",
         "Trench-coated secret agent who walks the floor in shadow.", {}, hidden},
        {"vovad", "Vovad", "neon-gauntlet",
         "Neon street fighter with a big pose vocabulary. Grabs bottles, batons, and trash bins "
         "mid-fight.", {}, hidden},
        {"razor", "Razor", "neon-gauntlet",
         "Neon street brawler. Kicks, catches flying bottles, swings a baton, and searches trash "
         "bins.", {}, hidden},
        {"raridoz-ova", "Raridoz Ova", "silly-penguins",
         "Penguin kart that carries a passenger until you split them.", {}, available},
        {"mopson", "Mopson", "desktop-custodian",
         "Deadpan janitor who inspects incidents, sweeps dust bunnies, and puts out wet-floor signs.", {}, hidden},
        {"duve", "Duve", "zuzoro-rozav",
         "Wandering traveller of Zuzoro Rozav who blinks, strolls, and sets off on long journeys.", {}, available},
        deskToy("duve-bobblehead", "Duve Bobblehead", "zuzoro-rozav", "Duve", hidden),
        {"ame", "Vav", "zuzoro-rozav",
         "Rain-loving wanderer who splashes in puddles and leaves leaves behind.", {}, available},
        deskToy("ame-bobblehead", "Vav Bobblehead", "zuzoro-rozav", "Vav", hidden),
        {"zira", "Zira", "zuzoro-rozav",
         "Watchful swordswoman who folds her arms, guards her hilt, and snacks on onigiri.", {}, available},
        deskToy("zira-bobblehead", "Zira Bobblehead", "zuzoro-rozav", "Zira", hidden),
        {"zireduv", "Zireduv", "zuzoro-rozav",
         "Masked trickster who peeks, shushes, giggles, and pounces on paper slips.", {}, available},
        deskToy("zireduv-bobblehead", "Zireduv Bobblehead", "zuzoro-rozav", "Zireduv", hidden),
        {"zadi", "Zadi", "zuzoro-rozav", "Hungry cook who stirs, sniffs the steam, and slurps gyoza.", {}, available},
        deskToy("zadi-bobblehead", "Zadi Bobblehead", "zuzoro-rozav", "Zadi", hidden),
        {"dizu", "Dizu", "zuzoro-rozav",
         "Old sage who leans on his staff, strokes his beard, and sips tea.", {}, available},
        deskToy("dizu-bobblehead", "Dizu Bobblehead", "zuzoro-rozav", "Dizu", hidden),
        deskToy("shieldy-bobblehead", "Shieldy Bobblehead", "sandal-slashers", "Shieldy", hidden),
        deskToy("axius-bobblehead", "Axius Bobblehead", "sandal-slashers", "Axius", hidden),
        {"bragg", "Bragg", "barbarians",
         "Boastful barbarian who flexes, brags, and marches along the floor.", {}, hidden},
        deskToy("bragg-bobblehead", "Bragg Bobblehead", "barbarians", "Bragg the barbarian", hidden),
        {"grok", "Grok", "barbarians", "Barbarian of few words who trudges along the desktop floor.", {}, hidden},
        {"vodizada", "Vodizada", "tiny-kaiju",
         "Tiny kaiju with a coffee mug it cannot leave alone. Roars, stomps, and spills.", {}, available},
        {"rareduzude", "Rareduzude", "tiny-kaiju",
         "Tiny tentacled kaiju who reaches, wraps, and captures the computer mouse.", {}, available},
        {"vaziver", "Vaziver", "tiny-kaiju",
         "Tiny kaiju with a suspicious stare and an appetite for pencils.", {}, available},
        {"zozizaviro", "Zozizaviro", "tiny-kaiju",
         "Tiny stubborn kaiju who shoves the Esc key and challenges the stapler.", {}, available},
        {"bytewing", "Bytewing", "tiny-kaiju",
         "Tiny winged kaiju who stretches its wings and breathes a little fire.", {}, available},
        {"zidavivude", "Zidavivude", "tiny-kaiju",
         "Tiny glowing kaiju who flutters, bonks the monitor, and chases its own glow.", {}, available},
        deskToy("vodizada-bobblehead", "Vodizada Bobblehead", "tiny-kaiju-bobbleheads", "Vodizada", hidden),
        deskToy("vaziver-bobblehead", "Vaziver Bobblehead", "tiny-kaiju-bobbleheads", "Vaziver", hidden),
        deskToy("zozizaviro-bobblehead", "Zozizaviro Bobblehead", "tiny-kaiju-bobbleheads", "Zozizaviro", hidden),
        deskToy("rareduzude-bobblehead", "Rareduzude Bobblehead", "tiny-kaiju-bobbleheads", "Rareduzude", hidden),
        {"zuvudo", "Zuvudo", "zuvudo-glimmet-guide",
         "Friendly guide who walks you through the app, shares tips, and fetches a thrown bone.", {}, available},
        {"zuvudo-bone", "Guide Bone", "zuvudo-glimmet-guide",
         "Zuvudo's bone. Throw it and Zuvudo will fetch it.", {}, available},
        deskToy("zuvudo-bobblehead", "Zuvudo Bobblehead", "zuvudo-glimmet-guide", "Zuvudo", available),
        {"parcel", "Parcel", "cardboard-box-pack",
         "Cardboard box with moods. Happy, sad, sleepy, or hard at work.", {}, hidden},
        {"existential-dread-coffee-drinker", "Existential Dread Coffee Drinker", "vuv-glimmets",
         "Desk toy of a coffee drinker contemplating the void. Tap it and the head wobbles.", {}, hidden},
        {"caffeinated-chibi", "Caffeinated Chibi", "vuv-glimmets",
         "Tiny over-caffeinated chibi who sips coffee and zips around the floor.", {}, hidden},
        {"zuva", "Zuva", "zuva-glimmifier",
         "Glimmifier inventor whose beam gives penguins top hats and balloon lifts.", {}, hidden},
        {"sir-hissington", "Sir Hissington", "overly-grumpy-cats",
         "Grumpy cat on a spring. Bobs when poked, hisses at rivals, and judges you silently.", {}, available},
        {"princess-displeasure", "Princess Displeasure", "overly-grumpy-cats",
         "Royally displeased cat on a spring. Bobs when poked and feuds with other royals.", {}, available},
        {"grumbleton", "Grumbleton", "overly-grumpy-cats",
         "Grumbling cat on a spring. Yawns enormously and bobs when poked.", {}, available},
        {"crankles", "Crankles", "overly-grumpy-cats",
         "Cranky cat on a spring. Bobs when poked and hisses back.", {}, available},
        {"lord-void", "Lord Void", "overly-grumpy-cats",
         "Dark, brooding cat on a spring. Bobs when poked and agrees with nobody.", {}, available},
        {"tiny-fury", "Tiny Fury", "overly-grumpy-cats",
         "Small but furious cat on a spring. Bobs when poked and starts hiss battles.", {}, available},
        {"grumble", "Grumble", "bored-gargoyles",
         "Bored gargoyle on a spring. Grumbles and bobs when poked.", {}, hidden},
        {"stretch", "Stretch", "bored-gargoyles",
         "Bored gargoyle on a spring that stretches when left alone.", {}, hidden},
        {"munch", "Munch", "bored-gargoyles",
         "Bored gargoyle on a spring that munches when it thinks nobody is looking.", {}, hidden},
        {"roamer", "Roamer", "bored-gargoyles", "Bored gargoyle on a spring that eyes the horizon.", {}, hidden},
        {"shimmy", "Shimmy", "bored-gargoyles", "Bored gargoyle on a spring that shimmies when poked.", {}, hidden},
        {"scratch", "Scratch", "bored-gargoyles", "Bored gargoyle on a spring with a persistent itch.", {}, hidden},
        {"booster", "Rirarez", "booster",
         "Rocket-riding Rirarez. Climbs aboard its rocket ship for a ride across the desktop.", {}, available},
    };
}

}  // namespace

// Category ids paired with display names. The order here becomes the order of the groups returned
// by groupedByCategory.
const std::vector<GlimmetSpeciesCategory>& categories() {
    // The function-local static is built once, on the first call, even when several threads make
    // that first call at once. Each id is matched exactly against a listing's categoryId, so a
    // listing whose category id is missing from this table never appears in any group.
    static const std::vector<GlimmetSpeciesCategory> table = {
        {"air-motion", "Air & Motion"}, {"surface-traversal", "Surface & Traversal"},
        {"ambient-life", "Ambient & Life Cycle"}, {"force-group", "Force & Group"}, {"reactive-toy", "Reactive Toy"},
        {"survivor-zombie", "Survivors & Zombies"}, {"halloween", "Halloween"}, {"circus", "Circus"},
        {"barn-yard-buddies", "Dovo Vavo Daduvav"}, {"space", "Space"}, {"paws-up", "Zide Di!"},
        {"silly-penguins", "Rezor Erarovud"}, {"silly-penguins-bobbleheads", "Rezor Erarovud Bobbleheads"},
        {"silly-crocs", "Silly Crocs"}, {"silly-turtles", "Silly Turtles"},
        {"popsicle-stick-glimmets", "Popsicle Stick Glimmets"}, {"gothic-noir", "Gothic Noir"},
        {"neon-gauntlet", "Neon Gauntlet"}, {"desktop-custodian", "Desktop Custodian"},
        {"zuzoro-rozav", "Zuzoro Rozav"}, {"sandal-slashers", "Sandal Slashers"}, {"barbarians", "Barbarians"},
        {"tiny-kaiju", "Tiny Kaiju"}, {"tiny-kaiju-bobbleheads", "Tiny Kaiju Bobbleheads"},
        {"zuvudo-glimmet-guide", "Zuvudo Guide"}, {"cardboard-box-pack", "Parcel Pack"},
        {"vuv-glimmets", "Vuv Glimmets"}, {"zuva-glimmifier", "Zuva the Glimmifier"},
        {"overly-grumpy-cats", "Overly Grumpy Cats"}, {"bored-gargoyles", "Vidav Odirezori"}, {"booster", "Rirarez"},
    };
    // Returns a const reference, so every caller gets the same table without a copy, and it stays
    // valid for the rest of the program.
    return table;
}

// The vector is const and never changed after it is built, so pointers handed out by listing() and
// discoveryMetadata() stay valid for the program's lifetime.
const std::vector<GlimmetSpeciesListing>& all() {
    // makeAll runs only on the first call; every later call returns the same vector.
    static const std::vector<GlimmetSpeciesListing> table = makeAll();
    return table;
}

// Searches the full catalogue regardless of publication, so hidden species are found too; callers
// apply GlimmetPublicationPolicy separately.
const GlimmetSpeciesListing* listing(std::string_view id) { return findListing(all(), id); }

// Returns a pointer into the static catalogue entry, or nullptr when the id is unknown or the
// listing carries no metadata. Among the rows built here, only "astronomer" has any.
const GlimmetDiscoveryMetadata* discoveryMetadata(std::string_view id) {
    const GlimmetSpeciesListing* found = listing(id);
    if (!found || !found->discoveryMetadata) return nullptr;
    // Takes the address of the value stored inside the listing's optional, so it lives as long as
    // the catalogue does.
    return &*found->discoveryMetadata;
}

// Walks the categories in order and, for each one, scans every listing. Cost is categories times
// listings, and each group keeps the listings' relative order. Example with
// customerVisibleListings(all()): the barn-yard-buddies group holds only Rooster, because every
// Silly Billy and bobblehead row there is hidden. survivor-zombie is dropped entirely because all
// four of its rows are hidden.
std::vector<GlimmetSpeciesCategoryGroup> groupedByCategory(const std::vector<GlimmetSpeciesListing>& listings,
                                                           const std::vector<GlimmetSpeciesCategory>& categories) {
    std::vector<GlimmetSpeciesCategoryGroup> groups;
    for (const auto& category : categories) {
        // Listings are copied into the group, so the result does not refer back to `listings`. A
        // category id repeated in `categories` would produce a second copy of its group.
        GlimmetSpeciesCategoryGroup group{category, {}};
        for (const auto& candidate : listings) {
            // Exact string comparison of category ids; a listing with an empty or unknown category
            // id matches no group.
            if (candidate.categoryId == category.id) group.species.push_back(candidate);
        }
        // Only non-empty groups are kept, so an empty listings vector yields no groups at all.
        if (!group.species.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace GlimmetSpeciesCatalog

}  // namespace glimmets
