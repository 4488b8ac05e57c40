/*
 * Holds the encyclopedia's fixed interaction and recommendation tables and the queries over them.
 * The tables are built once, on first call, into function-local statics and returned by reference.
 * The query functions take their list as a parameter, so they behave the same on these tables or
 * on any list a caller passes. seedSpeciesIds derives its set from allEntries() minus a fixed
 * exclusion list, and unknownSpeciesIds checks every species id referenced by entries, edges and
 * recommendations against the known listings.
 */
#include "CuriologCatalog.h"

#include <array>

namespace glimmets::CuriologCatalog {

namespace {

// Plain views into string literals, so the whole table can be constexpr; allInteractions() copies
// each field into an owning string.
struct EdgeRow {
    std::string_view from;
    std::string_view to;
    std::string_view summary;
};

// Every shipped edge is in the app; "planned" is only vocabulary of the detail texts.
constexpr std::array<EdgeRow, 43> edgeRows{{
    {"octopus", "pirate", "Reaches for the tricorn or map, then flees while teasing."},
    {"pirate", "octopus", "Chases the thief and sometimes tugs the cutlass free."},
    {"monkey", "banana-tree", "Reserves the nearest tree, climbs, and eats in a corner perch."},
    {"banana-tree", "monkey", "Feeds Monkeys as a renewable reserved banana source."},
    {"sea-lion", "hopper", "Catches a deliberately dropped Hopper and bounce-balances it on the nose."},
    {"hopper", "sea-lion", "Becomes the nose act only after an intentional user release into the catch zone."},
    {"circus-cannon", "ball", "Loads and launches throwable Ball through the shared capability path."},
    {"clown", "sea-lion", "Rare cannon-carry prank — hauls Sea Lion to an empty Cannon for an auto-fire."},
    {"circus-cannon", "sea-lion", "Launches Sea Lion after a clown-carry load using the same-instance muzzle path."},
    {"sea-lion", "ball", "Nose-catches a deliberately dropped Ball for the bounce-balance act."},
    {"ball", "sea-lion", "Joins the nose act on intentional release; a click without drag knocks it off."},
    {"survivor-scout", "zombie-shambler", "Kites with a wide spacing band and lands a recoverable bat strike."},
    {"zombie-shambler", "survivor-scout", "Steadily closes and reaches; contact only repositions Scout."},
    {"survivor-scrapper", "zombie-shambler", "Closes aggressively and strikes with stronger bounded knockback."},
    {"zombie-shambler", "survivor-scrapper", "Pursues Scrapper with the same target-agnostic reach profile."},
    {"survivor-scout", "zombie-rusher", "Keeps cautious spacing even when Rusher’s burst collapses the band."},
    {"zombie-rusher", "survivor-scout", "Walks in, bursts, then reaches — still no HP damage on contact."},
    {"survivor-scrapper", "zombie-rusher", "Presses in and bats the faster Zombie away with higher stagger."},
    {"zombie-rusher", "survivor-scrapper", "Uses the same burst-and-reach profile against Scrapper."},
    {"zombie-rusher", "survivor-scout",
     "A win starts Scout’s turning timer; timeout converts her, or the kit restores her."},
    {"hopper", "banana-owl",
     "Deep panel overlap while Owl holds cake triggers face-in-cake (Hopper is representative)."},
    {"zombie-shambler", "survivor-scrapper",
     "A win starts Scrapper’s turning timer; timeout converts him, or the kit restores him."},
    {"abuela", "grandson", "An implemented family interaction exists; prop and outcome details stay spoiler-safe."},
    {"paratrooper", "c130", "Release overlapping a visible parked C-130 starts the flyby airdrop."},
    {"c130", "paratrooper", "After drop-on, flies across the screen and deploys the chute jump."},
    {"washer", "slime", "Seeks stain panels, squeegees them away, and never despawns Slime."},
    {"slime", "washer", "Leaves one click-through stain per throw for Washer to clean."},
    {"dragon", "knight", "Adult Dragon side-hovers and breathes authored fire at nearby Knight."},
    {"knight", "dragon", "Blocks three fire bursts, then slashes, celebrates, and resolves the fight."},
    {"clown", "balloon", "Holds a drawn balloon, then click-releases a live rising Balloon."},
    {"clown", "circus-cannon", "Drag-release onto the Cannon loads the same Clown instance for launch."},
    {"circus-cannon", "clown", "Fires a loaded Clown from the muzzle with a bounded launch velocity."},
    {"circus-cannon", "hopper", "Loads and launches Hopper on the same generic Cannon path as Clown."},
    {"clown", "hopper", "Autonomous prank: walks behind Hopper and idles tucked under its window order."},
    {"clown", "circus-cannon", "Transfers a hidden Sea Lion into the Cannon, then auto-fires after a beat."},
    {"peanut-butter", "jelly",
     "Right-click Combine immediately starts them running together into finger-touch reunion and temporary combined "
     "PB&J; missing partner appears nearby if needed."},
    {"jelly", "peanut-butter",
     "Same authored reunion; Combine on either sandwich (solo initiator summons the partner)."},
    {"viraze", "dedaz",
     "Drop into Dedaz's bed to lock as dedaz-ride until Split; ambient seek ride-off putAway when both live; "
     "edge-wander or right-click Joyride still flyby-crosses."},
    {"dedaz", "viraze",
     "Drop-in carrying lock + Split; ambient seek ride-off putAway; edge-wander / right-click Joyride flyby restores "
     "the penguin on settle or cancel."},
    {"vuzi", "raridoz-ova",
     "Drop into Raridoz Ova cockpit to lock as occupied ride until Split; solo right-click Joyride flyby stays "
     "independent."},
    {"raridoz-ova", "vuzi", "Drop-in carrying lock + Split restores Vuzi beside the empty car."},
    {"zuvudo", "zuvudo-bone",
     "After Guide Bone settles, Zuvudo seeks, carries it in her mouth, returns, presents, and drops it."},
    {"zuvudo-bone", "zuvudo", "Tossable fetch prop for Zuvudo’s seek-and-return demo."},
}};

// Tuckit Pudgies are not seeded to the companion app.
constexpr std::array<std::string_view, 6> unseededSpeciesIds{"button",  "crumbs",  "velvet",
                                                             "bramble", "thimble", "taffy"};

}  // namespace

// Builds the edge list once, on the first call, from edgeRows in table order, marking every edge
// implemented. Later calls return the same vector, so the reference stays valid for the rest of
// the program. Pairs are not unique: zombie-rusher to survivor-scout appears twice with different
// summaries, so callers see both rows.
const std::vector<CuriologInteractionEdge>& allInteractions() {
    static const std::vector<CuriologInteractionEdge> table = [] {
        std::vector<CuriologInteractionEdge> edges;
        // Reserving the array's fixed count means the vector is filled without reallocating.
        edges.reserve(edgeRows.size());
        for (const auto& row : edgeRows) {
            edges.push_back({std::string(row.from), std::string(row.to), std::string(row.summary),
                             CuriologInteractionStatus::implemented});
        }
        return edges;
    }();
    return table;
}

// Initialised once on first call, in the order written. Each anchor has one row here, but
// recommendations() collects every matching row, so a second row for an anchor would be returned
// as well.
const std::vector<CuriologRecommendation>& allRecommendations() {
    static const std::vector<CuriologRecommendation> table = {
        {"zuvudo", {"zuvudo-bone"}, "Throw the Guide Bone so Zuvudo can fetch it."},
        {"zuvudo-bone", {"zuvudo"}, "Needs Zuvudo on the same screen for the fetch demo."},
        {"monkey", {"banana-tree"}, "Needs a Banana Tree on the same screen to start the banana hunt."},
        {"banana-tree", {"monkey"}, "A Monkey on the same screen turns the tree into a renewable snack station."},
        {"pirate", {"octopus"}, "The hat-and-map chase needs Octopus nearby to steal the goods."},
        {"octopus", {"pirate"}, "Needs a Pirate to swipe a tricorn or treasure map from."},
        {"sea-lion", {"ball", "hopper"}, "Drop Ball or Hopper onto the nose for the balance-and-bounce act."},
        {"ball", {"sea-lion", "circus-cannon"}, "Sea Lion will balance it; the Circus Cannon can load and launch it."},
        {"banana-owl", {"hopper"}, "Any wanderer can smash the cake — Hopper is a classic face-in-frosting guest."},
        {"survivor-scout",
         {"zombie-shambler", "zombie-rusher", "survivor-scrapper"},
         "Pair with Zombies for the kite-and-strike chase; Scrapper is optional backup."},
        {"survivor-scrapper",
         {"zombie-shambler", "zombie-rusher", "survivor-scout"},
         "Bring Zombies to close on; Scout can share the same haunted floor."},
        {"zombie-shambler",
         {"survivor-scout", "survivor-scrapper"},
         "Needs a Survivor on screen to pursue, reach, and maybe convert."},
        {"zombie-rusher",
         {"survivor-scout", "survivor-scrapper"},
         "Burst chases are more fun when Scout or Scrapper is trying to kite or bat you away."},
        {"abuela", {"grandson"}, "The family interaction needs Grandson on the same desktop."},
        {"grandson", {"abuela"}, "Pair with Abuela for the soft family discovery beat."},
        {"paratrooper", {"c130"}, "Drop onto a visible parked C-130 to start the flyby airdrop."},
        {"c130", {"paratrooper"}, "Needs a Paratrooper released onto the parked plane to fly."},
        {"washer", {"slime"}, "Slime stains give the squeegee something to wipe."},
        {"slime", {"washer"}, "Washer cleans the splat panels you leave behind."},
        {"dragon", {"knight"}, "The fire fight needs a Knight on the same screen."},
        {"knight", {"dragon"}, "Bring an adult Dragon nearby to plant, block, and slash."},
        {"clown",
         {"balloon", "circus-cannon", "hopper", "sea-lion"},
         "Balloon release, Cannon loads, hide-behind pranks, and Sea Lion cannon-carry all shine with company."},
        {"circus-cannon",
         {"clown", "hopper", "ball", "sea-lion"},
         "Load Clown, Hopper, Ball, or a carried Sea Lion, then fire."},
        {"hopper",
         {"sea-lion", "circus-cannon", "banana-owl", "clown"},
         "Nose acts, Cannon launches, cake smash walk-bys, and Clown hide-behinds."},
        {"balloon", {"clown"}, "Clown’s hand release is the classic way to put a rising Balloon on screen."},
        {"magnet",
         {"paratrooper", "hopper", "pets-marmalade"},
         "Drag Magnet near any visible Glimmets — the whole roster gets pulled, not just these examples."},
        {"keyboard-duck",
         {"ball"},
         "Works alone; Ball is a friendly deskmate if you want more throwable chaos nearby."},
        {"peanut-butter",
         {"jelly"},
         "Right-click Combine on Peanut Butter; Jelly appears nearby if needed for the finger-touch reunion into "
         "temporary PB&J."},
        {"jelly",
         {"peanut-butter"},
         "Right-click Combine on Jelly; Peanut Butter appears nearby if needed to complete the sandwich reunion gag."},
        {"viraze", {"dedaz"}, "Drop into Dedaz's bed to lock until Split, or wander off a screen edge for Joyride."},
        {"dedaz",
         {"viraze"},
         "Drop Viraze into the bed to lock as dedaz-ride, or keep Viraze wandering so he can hitch an edge-wander "
         "Joyride."},
        {"vuzi",
         {"raridoz-ova"},
         "Drop Vuzi into the Raridoz Ova to lock until Split; solo Joyride flyby still works without the car."},
        {"raridoz-ova", {"vuzi"}, "Drop Vuzi into the cockpit to lock as an occupied kart until Split."},
    };
    return table;
}

// Every species id from allEntries() except the six in unseededSpeciesIds, built once on first
// call. Because the result is a set, an id that several entries share appears once, and the set's
// order carries no meaning.
const std::unordered_set<std::string>& seedSpeciesIds() {
    static const std::unordered_set<std::string> table = [] {
        std::unordered_set<std::string> ids;
        for (const auto& candidate : allEntries()) {
            bool unseeded = false;
            // The or keeps a match once found while the remaining excluded ids are still compared;
            // the comparison is exact, so case or spacing differences do not exclude an id.
            for (auto id : unseededSpeciesIds) unseeded = unseeded || candidate.speciesId == id;
            if (!unseeded) ids.insert(candidate.speciesId);
        }
        return ids;
    }();
    return table;
}

// Returns a copy of the first entry whose id matches exactly, or nullopt when none does, including
// for an empty list.
std::optional<CuriologEntry> entry(std::string_view speciesId, const std::vector<CuriologEntry>& entries) {
    for (const auto& candidate : entries) {
        if (candidate.speciesId == speciesId) return candidate;
    }
    return std::nullopt;
}

// Every edge leaving the species, in the list's order and with repeated pairs included. An empty
// result means no outgoing edge, and says nothing about whether the id is known.
std::vector<CuriologInteractionEdge> interactionsFrom(std::string_view speciesId,
                                                      const std::vector<CuriologInteractionEdge>& edges) {
    std::vector<CuriologInteractionEdge> matches;
    for (const auto& edge : edges) {
        if (edge.fromSpeciesId == speciesId) matches.push_back(edge);
    }
    return matches;
}

// Edges with the species at either end. A self-edge is added once, because both tests lead to a
// single push. Example with allInteractions(): "hopper" gets five edges in table order: sea-lion
// to hopper, hopper to sea-lion, hopper to banana-owl, circus-cannon to hopper and clown to
// hopper.
std::vector<CuriologInteractionEdge> interactionsInvolving(std::string_view speciesId,
                                                           const std::vector<CuriologInteractionEdge>& edges) {
    std::vector<CuriologInteractionEdge> matches;
    for (const auto& edge : edges) {
        if (edge.fromSpeciesId == speciesId || edge.toSpeciesId == speciesId) matches.push_back(edge);
    }
    return matches;
}

// Every row anchored on the species, each rebuilt with its recommended ids deduplicated, with the
// anchor and reason copied unchanged. Rows for other anchors are skipped before any copying.
std::vector<CuriologRecommendation> recommendations(std::string_view speciesId,
                                                    const std::vector<CuriologRecommendation>& rows) {
    std::vector<CuriologRecommendation> matches;
    for (const auto& row : rows) {
        if (row.anchorSpeciesId != speciesId) continue;
        // Deduplication is applied to the copy, so the caller's rows keep any repeats they hold.
        matches.push_back({row.anchorSpeciesId, dedupePreservingOrder(row.recommendedSpeciesIds), row.reason});
    }
    return matches;
}

// Keeps the first occurrence of each value in its original position: {"ball", "hopper", "ball",
// "clown"} gives {"ball", "hopper", "clown"}. insert(...).second is true only the first time a
// value is seen, so one call both tests and records it. An empty input gives an empty result, and
// comparison is exact.
std::vector<std::string> dedupePreservingOrder(const std::vector<std::string>& values) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    kept.reserve(values.size());
    for (const auto& value : values) {
        if (seen.insert(value).second) kept.push_back(value);
    }
    return kept;
}

// Collects each id referenced by the entries, by both ends of every edge, and by each
// recommendation's anchor and recommended list that is neither in the allowlist nor the id of a
// listing. Example: an empty allowlist, species holding only "ball", and one edge from "ball" to
// "hopper" give {"hopper"}. An id referenced many times is reported once, and an empty set means
// every reference resolves.
std::unordered_set<std::string> unknownSpeciesIds(const std::vector<CuriologEntry>& entries,
                                                  const std::vector<CuriologInteractionEdge>& edges,
                                                  const std::vector<CuriologRecommendation>& recommendations,
                                                  const std::vector<GlimmetSpeciesListing>& species,
                                                  const std::unordered_set<std::string>& allowlist) {
    // The allowlist is copied, so listing ids can be added without changing the caller's set.
    std::unordered_set<std::string> known = allowlist;
    for (const auto& listing : species) known.insert(listing.id);

    std::unordered_set<std::string> unknown;
    // One lookup rule for all four sources, so entries, edges and recommendations are judged
    // against the same known set.
    const auto note = [&](const std::string& id) {
        if (!known.contains(id)) unknown.insert(id);
    };
    for (const auto& candidate : entries) note(candidate.speciesId);
    for (const auto& edge : edges) {
        note(edge.fromSpeciesId);
        note(edge.toSpeciesId);
    }
    for (const auto& row : recommendations) {
        note(row.anchorSpeciesId);
        for (const auto& id : row.recommendedSpeciesIds) note(id);
    }
    return unknown;
}

}  // namespace glimmets::CuriologCatalog
