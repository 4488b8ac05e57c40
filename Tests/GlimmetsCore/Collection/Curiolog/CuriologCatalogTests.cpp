/*
 * Pins the authored Curiolog catalogue: the entry table's order and exact texts, tag and fact
 * statistics, the interaction-edge and recommendation tables, and the lookups that filter them by
 * species id. Each lookup takes its table as an argument, so small hand-built tables can probe
 * duplicate ids, self-loops and repeated recommendations next to the shipped data. The shipped
 * tables are also checked against the species catalogue and read from several threads. Counts such
 * as 160 entries, 174 listings and 154 seed species are fixed here, so editing a table means
 * updating these expectations together.
 */
#include "Collection/Curiolog/CuriologCatalog.h"

#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;

// Exact order of allEntries(). The same list also serves as the expected id set for the
// seed-species and unknown-id checks further down.
const Ids listedEntryOrder{
    "monkey",
    "banana-tree",
    "sea-lion",
    "ball",
    "banana-owl",
    "ghost",
    "pirate",
    "octopus",
    "john-stick",
    "vizud",
    "vozeruzo",
    "vizud-bobblehead",
    "zavo-bobblehead",
    "vozeruzo-bobblehead",
    "sb-biscuit",
    "sb-earl",
    "sb-nibbles",
    "sb-plonk",
    "sb-stumps",
    "sb-tippy",
    "spriggle",
    "dumpling",
    "pudge",
    "bean",
    "biscuit",
    "tater",
    "waffles",
    "button",
    "crumbs",
    "velvet",
    "bramble",
    "thimble",
    "taffy",
    "biscuit-bobblehead",
    "earl-bobblehead",
    "nibbles-bobblehead",
    "plonk-bobblehead",
    "stumps-bobblehead",
    "tippy-bobblehead",
    "zavo",
    "vovad",
    "razor",
    "survivor-scout",
    "survivor-scrapper",
    "zombie-shambler",
    "zombie-rusher",
    "abuela",
    "ruzara",
    "ruzara-bobblehead",
    "hula-lani-bobblehead",
    "grandson",
    "paratrooper",
    "c130",
    "washer",
    "slime",
    "dragon",
    "knight",
    "clown",
    "circus-cannon",
    "hopper",
    "balloon",
    "sticky",
    "pets-marmalade",
    "rooster",
    "climber",
    "sleeper",
    "screenwalker",
    "magnet",
    "cranky-crate-raccoon",
    "starfish",
    "keyboard-duck",
    "guitarist",
    "stick-black",
    "stick-red",
    "astronomer",
    "repair-drone",
    "marmalade",
    "boba-corgi",
    "mochi-bunny",
    "truffle-hedgehog",
    "pip-chinchilla",
    "noodle-ferret",
    "viraze",
    "viraze-bobblehead",
    "crumpet",
    "beaker",
    "duvived",
    "radov",
    "didida",
    "doveva",
    "doredu",
    "vidaz",
    "dedaz",
    "zeviriz",
    "vuzi",
    "zororuzez",
    "zororuzez-bobblehead",
    "ruriro",
    "veveru",
    "raridoz-ova",
    "rex-tape",
    "sir-ludwig",
    "sir-ludwig-red-bobblehead",
    "rex-tape-bobblehead",
    "sir-ludwig-blue-bobblehead",
    "princess-dazovov-bobblehead",
    "captain-crayon-bobblehead",
    "professor-scribbles-bobblehead",
    "ghostie-bobblehead",
    "princess-dazovov",
    "captain-crayon",
    "professor-scribbles",
    "ghostie",
    "dino-long-neck-costume",
    "dino-raptor-costume",
    "dino-hatchling-costume",
    "dino-tricera-tots",
    "dino-rexy",
    "noir-agent",
    "duve",
    "duve-bobblehead",
    "ame",
    "ame-bobblehead",
    "zira",
    "zira-bobblehead",
    "zireduv",
    "zireduv-bobblehead",
    "zadi",
    "zadi-bobblehead",
    "dizu",
    "dizu-bobblehead",
    "shieldy-bobblehead",
    "axius-bobblehead",
    "ruriro-bobblehead",
    "zeviriz-bobblehead",
    "bragg",
    "bragg-bobblehead",
    "grok",
    "vodizada",
    "rareduzude",
    "vaziver",
    "zozizaviro",
    "bytewing",
    "zidavivude",
    "vodizada-bobblehead",
    "vaziver-bobblehead",
    "zozizaviro-bobblehead",
    "rareduzude-bobblehead",
    "vuzi-bobblehead",
    "veveru-bobblehead",
    "zuvudo",
    "zuvudo-bone",
    "zuvudo-bobblehead",
    "mopson",
    "peanut-butter",
    "jelly",
    "parcel",
    "existential-dread-coffee-drinker",
    "caffeinated-chibi",
    "zuva",
};

// Projects entries to their species ids, keeping table order.
Ids entryIds(const std::vector<CuriologEntry>& entries) {
    Ids ids;
    for (const auto& entry : entries) ids.push_back(entry.speciesId);
    return ids;
}

// 1-based positions in the shipped edge table, as the tables are numbered.
std::vector<int> edgeNumbers(const std::vector<CuriologInteractionEdge>& edges) {
    // std::find takes the first equal edge, so an edge repeated verbatim in the table would always
    // report its first number. A missing edge reports -1.
    const auto& all = CuriologCatalog::allInteractions();
    std::vector<int> numbers;
    for (const auto& edge : edges) {
        const auto found = std::find(all.begin(), all.end(), edge);
        numbers.push_back(found == all.end() ? -1 : static_cast<int>(found - all.begin()) + 1);
    }
    return numbers;
}

// Linear search over the tag list; exact, case-sensitive match.
bool hasTag(const CuriologEntry& entry, const std::string& tag) {
    return std::find(entry.tags.begin(), entry.tags.end(), tag) != entry.tags.end();
}

// A missing id records a non-fatal failure naming it and returns a default entry, so the calling
// test keeps running and fails again on the comparison.
CuriologEntry shippedEntry(const std::string& id) {
    auto found = CuriologCatalog::entry(id, CuriologCatalog::allEntries());
    EXPECT_TRUE(found.has_value()) << id;
    return found.value_or(CuriologEntry{});
}

// The set size equals the list length of 160, so no species id repeats in the table.
TEST(CuriologCatalog, EntriesFollowTheListedOrderOncePerSpecies) {
    const Ids ids = entryIds(CuriologCatalog::allEntries());
    EXPECT_EQ(ids, listedEntryOrder);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 160u);
}

TEST(CuriologCatalog, QuotedEntriesAreVerbatim) {
    // Whole-entry equality compares id, behaviour summary, fun facts and tags. Typographic
    // apostrophes, dashes and arrows in the texts must match exactly.
    EXPECT_EQ(shippedEntry("monkey"),
              (CuriologEntry{"monkey",
                             "A restless climber that reserves the nearest Banana Tree, hauls a fruit to a corner "
                             "perch, and sulks if you steal the snack mid-bite.",
                             {"Only one Monkey may reserve a given tree’s banana at a time.",
                              "Clicking the banana away starts an offended retry with a speech bubble.",
                              "Several Monkeys pick trees by a deterministic nearest-id rule."},
                             {"mischief", "pair"}}));
    EXPECT_EQ(shippedEntry("magnet"),
              (CuriologEntry{"magnet",
                             "When dragged, attracts every other visible Glimmet on the roster — a force hub, not a "
                             "solo walker.",
                             {"Attraction is live while you drag; releasing ends the pull.",
                              "Minimap shows magnet→everyone as implemented pulls; Curiolog keeps that as one summary "
                              "instead of N edges."},
                             {"force-group", "hub"}}));
    EXPECT_EQ(shippedEntry("keyboard-duck"),
              (CuriologEntry{"keyboard-duck",
                             "Floor-wander Duck with ambient blink and foot-tap walk. Stand still pins rare moods; "
                             "optional typing reactions are off by default.",
                             {"Delete peck, Return whap, and Space slam only when React to typing is enabled.",
                              "Planted squash-bob after a burst of Spaces feels like a tiny word-count celebration."},
                             {"reactive-toy", "typing"}}));

    // Partial checks: only the tags and the last fun fact are pinned here.
    const CuriologEntry jelly = shippedEntry("jelly");
    EXPECT_EQ(jelly.tags, (Ids{"reactive-toy", "pair", "sandwich"}));
    EXPECT_EQ(jelly.funFacts.back(),
              "Temporary combo keeps Peanut Butter image-left / Jelly image-right; does not persist across relaunch.");

    const CuriologEntry vidaz = shippedEntry("vidaz");
    EXPECT_EQ(vidaz.tags, (Ids{"silly-turtles", "turtle", "mechanic", "toolbox", "throwable"}));
    // ASSERT stops the test before funFacts[3] could be read out of range.
    ASSERT_EQ(vidaz.funFacts.size(), 4u);
    EXPECT_EQ(vidaz.funFacts[3], "Walk ships as vidaz-walk-00…05 on the shared Silly Turtles canvas.");
    EXPECT_TRUE(
        vidaz.behaviorSummary.ends_with("deeper owner art remains contextual inventory while publication is "
                                        "hidden."));
}

// Aggregate rules over the whole table: how many entries have each fun-fact count, and the
// tag-count range. Every tag must be lowercase alphanumeric words joined by single hyphens, with
// no repeats within an entry. Every "wip" entry must also be tagged "hidden".
TEST(CuriologCatalog, WholeTableHoldsTheAuthoredFigures) {
    const auto& entries = CuriologCatalog::allEntries();
    std::map<std::size_t, int> factCounts;
    std::map<std::string, int> tagCounts;
    // Starts above any real tag count so the first entry always lowers it.
    std::size_t fewestTags = 100;
    std::size_t mostTags = 0;
    const std::regex tagGrammar("[a-z0-9]+(-[a-z0-9]+)*");
    for (const auto& entry : entries) {
        ++factCounts[entry.funFacts.size()];
        fewestTags = std::min(fewestTags, entry.tags.size());
        mostTags = std::max(mostTags, entry.tags.size());
        for (const auto& tag : entry.tags) {
            EXPECT_TRUE(std::regex_match(tag, tagGrammar)) << entry.speciesId << " " << tag;
            ++tagCounts[tag];
        }
        EXPECT_EQ(std::set<std::string>(entry.tags.begin(), entry.tags.end()).size(), entry.tags.size())
            << entry.speciesId << " repeats a tag";
        if (hasTag(entry, "wip")) {
            EXPECT_TRUE(hasTag(entry, "hidden")) << entry.speciesId;
        }
    }
    // 65 + 93 + 2 = 160, which accounts for every entry; no entry has fewer than two or more than
    // four facts.
    EXPECT_EQ(factCounts, (std::map<std::size_t, int>{{2, 65}, {3, 93}, {4, 2}}));
    EXPECT_EQ(fewestTags, 2u);
    EXPECT_EQ(mostTags, 14u);

    // Only these tag frequencies are pinned; other tags may change count without failing this
    // test.
    const std::map<std::string, int> mostFrequent{
        {"throwable", 111}, {"blink", 62},       {"hidden", 51}, {"bobblehead", 39},   {"style-c", 39}, {"walk", 28},
        {"wip", 25},        {"stand-still", 24}, {"wander", 17}, {"reactive-toy", 16}, {"pair", 12},
    };
    for (const auto& [tag, count] : mostFrequent) EXPECT_EQ(tagCounts[tag], count) << tag;
}

TEST(CuriologCatalog, EveryTextIsWrittenOut) {
    const std::regex placeholder("todo|tbd|fixme|lorem|placeholder|xxx|\\?\\?", std::regex::icase);
    std::set<std::string> summaries;
    for (const auto& entry : CuriologCatalog::allEntries()) {
        EXPECT_TRUE(summaries.insert(entry.behaviorSummary).second) << entry.speciesId << " repeats a summary";
        std::vector<std::string> texts = entry.funFacts;
        texts.push_back(entry.behaviorSummary);
        for (const auto& text : texts) {
            EXPECT_GE(text.size(), 20u) << entry.speciesId << ": " << text;
            EXPECT_FALSE(std::regex_search(text, placeholder)) << entry.speciesId << ": " << text;
            EXPECT_TRUE(text.ends_with(".")) << entry.speciesId << ": " << text;
            EXPECT_EQ(text.find("  "), std::string::npos) << entry.speciesId << ": " << text;
        }
        EXPECT_EQ(std::set<std::string>(entry.funFacts.begin(), entry.funFacts.end()).size(), entry.funFacts.size())
            << entry.speciesId << " repeats a fact";
    }
}

// Each species listed in a family must carry exactly that tag list, in that order. The behaviour
// summaries after the loop are compared verbatim.
TEST(CuriologCatalog, FamiliesShareTheirTagLists) {
    struct Family {
        Ids speciesIds;
        Ids tags;
    };
    const std::vector<Family> families{
        {{"vizud-bobblehead", "zavo-bobblehead", "vozeruzo-bobblehead"},
         {"bobblehead", "style-c", "throwable", "off-duty-3", "hidden"}},
        {{"biscuit-bobblehead", "earl-bobblehead", "nibbles-bobblehead", "plonk-bobblehead", "stumps-bobblehead",
          "tippy-bobblehead"},
         {"bobblehead", "style-c", "throwable", "silly-billies", "hidden"}},
        {{"sb-biscuit", "sb-earl", "sb-nibbles", "sb-plonk", "sb-stumps", "sb-tippy"},
         {"wander", "blink", "throwable", "silly-billies", "hidden"}},
        {{"dumpling", "pudge", "bean", "biscuit", "tater", "waffles"},
         {"static", "squeeze", "blink", "throwable", "chonky-pups"}},
        {{"button", "crumbs", "velvet", "bramble", "thimble", "taffy"},
         {"static", "squeeze", "blink", "throwable", "tuckit-pudgies"}},
        {{"marmalade"}, {"paws-up", "sticker", "blink"}},
        {{"noodle-ferret"}, {"paws-up", "sticker", "ferret", "blink"}},
        {{"rex-tape", "sir-ludwig", "princess-dazovov", "captain-crayon", "professor-scribbles", "ghostie"},
         {"popsicle-stick-glimmets", "first-school-project", "puppet", "blink", "throwable"}},
        {{"sir-ludwig-red-bobblehead", "rex-tape-bobblehead", "sir-ludwig-blue-bobblehead",
          "princess-dazovov-bobblehead", "captain-crayon-bobblehead", "professor-scribbles-bobblehead",
          "ghostie-bobblehead"},
         {"bobblehead", "style-c", "throwable", "popsicle-stick-glimmets", "hidden"}},
        {{"duve-bobblehead", "ame-bobblehead", "zira-bobblehead", "zireduv-bobblehead", "zadi-bobblehead",
          "dizu-bobblehead"},
         {"zuzoro-rozav", "bobblehead", "style-c", "throwable", "hidden", "wip"}},
        {{"shieldy-bobblehead", "axius-bobblehead"},
         {"sandal-slashers", "bobblehead", "style-c", "throwable", "hidden", "wip"}},
        {{"viraze-bobblehead", "zororuzez-bobblehead", "ruriro-bobblehead", "zeviriz-bobblehead", "vuzi-bobblehead",
          "veveru-bobblehead"},
         {"silly-penguins", "bobblehead", "style-c", "throwable", "hidden", "wip"}},
        {{"ruzara-bobblehead", "hula-lani-bobblehead"},
         {"ambient-life", "bobblehead", "style-c", "throwable", "hidden", "wip"}},
        {{"existential-dread-coffee-drinker"}, {"vuv-glimmets", "bobblehead", "style-c", "throwable", "hidden", "wip"}},
        {{"dino-long-neck-costume", "dino-raptor-costume", "dino-hatchling-costume", "dino-tricera-tots", "dino-rexy"},
         {"dino-costumes", "reactive-toy", "blink", "walk", "throwable", "secondary-motion"}},
        {{"duve", "zira", "zireduv", "zadi", "dizu"}, {"zuzoro-rozav", "blink", "walk", "throwable", "stand-still"}},
        {{"vodizada"}, {"tiny-kaiju", "coffee", "tantrum", "walk", "throwable", "stand-still"}},
        {{"rareduzude"}, {"tiny-kaiju", "tentacles", "walk", "computer-mouse", "throwable", "stand-still"}},
        {{"vaziver"}, {"tiny-kaiju", "rock", "chomp", "throwable", "stand-still"}},
        {{"survivor-scout"}, {"survivor-zombie", "kite"}},
        {{"zombie-rusher"}, {"survivor-zombie", "burst"}},
    };
    for (const auto& family : families) {
        for (const auto& id : family.speciesIds) EXPECT_EQ(shippedEntry(id).tags, family.tags) << id;
    }

    EXPECT_EQ(shippedEntry("tippy-bobblehead").behaviorSummary,
              "A Style C desk-toy Tippy on the shared bobblehead platform. The head springs, blinks, and side-eyes "
              "on a double-click. Distinct from ordinary Tippy.");
    EXPECT_EQ(shippedEntry("vizud-bobblehead").behaviorSummary,
              "A Style C desk-toy Vizud on the shared bobblehead platform. The head springs, blinks, and scowls on a "
              "double-click. Distinct from ordinary Vizud.");
    EXPECT_EQ(shippedEntry("duve-bobblehead").behaviorSummary,
              "A Style C vinyl desk-toy Duve on the shared bobblehead platform: spring head, hover, ambient, "
              "double-click scowl, grab and throw. Distinct from ordinary Duve.");
    EXPECT_EQ(shippedEntry("rex-tape-bobblehead").behaviorSummary,
              "A Style C desk-toy Rex Tape. The head springs and blinks on the shared bobblehead platform. Distinct "
              "from the craft-stick puppet.");
    EXPECT_EQ(shippedEntry("noodle-ferret").behaviorSummary,
              "A sable ferret pressed against invisible glass — the same Zide Di! sticker shell: blinks, attention "
              "on hover, double-knock on click, slides when dragged, resticks on a normal drop, and peels into a "
              "startled airborne pose only on a hard flick.");
    EXPECT_EQ(shippedEntry("velvet").behaviorSummary,
              "A smoky chinchilla who stays put. Hold to squish; release returns to idle. She can still be grabbed "
              "and thrown.");
    EXPECT_EQ(shippedEntry("ghostie").behaviorSummary,
              "A craft-stick sheet ghost that peeks from the bottom of the screen, gently bobs and sways, then "
              "returns to stage after a grab/throw/land. No floor wander.");
    EXPECT_EQ(shippedEntry("pudge").behaviorSummary,
              "A chonky pug who stays put. Hold to squish him (tongue out); release returns to idle. He can still "
              "be grabbed and thrown.");
}

// Pins the species catalogue at 174 listings and names exactly the 14 without an entry. The rest
// of the catalogue is covered by entries.
TEST(CuriologCatalog, EntriesCoverTheSpeciesCatalogueButFourteen) {
    const auto& listings = GlimmetSpeciesCatalog::all();
    ASSERT_EQ(listings.size(), 174u);
    std::set<std::string> withoutEntry;
    for (const auto& listing : listings) {
        if (!CuriologCatalog::entry(listing.id, CuriologCatalog::allEntries())) withoutEntry.insert(listing.id);
    }
    EXPECT_EQ(withoutEntry, (std::set<std::string>{"sir-hissington", "princess-displeasure", "grumbleton", "crankles",
                                                   "lord-void", "tiny-fury", "grumble", "stretch", "munch", "roamer",
                                                   "shimmy", "scratch", "brainwick-bobblehead", "booster"}));
}

// erase returning 1 proves each pudgy really is in the entry list before it is removed from the
// expected seed set.
TEST(CuriologCatalog, SeedSpeciesAreTheEntriesWithoutTheTuckitPudgies) {
    std::unordered_set<std::string> expected(listedEntryOrder.begin(), listedEntryOrder.end());
    for (const char* pudgy : {"button", "crumbs", "velvet", "bramble", "thimble", "taffy"}) {
        ASSERT_EQ(expected.erase(pudgy), 1u) << pudgy;
    }
    EXPECT_EQ(CuriologCatalog::seedSpeciesIds(), expected);
    // 160 entries minus the six pudgies gives 154.
    EXPECT_EQ(CuriologCatalog::seedSpeciesIds().size(), 154u);
}

// Pins both ends of every edge in table order, and requires every edge to be marked implemented.
// Some end pairs repeat (clown to circus-cannon, zombie-rusher to survivor-scout, zombie-shambler
// to survivor-scrapper), so distinct summaries are what keep each edge unique.
TEST(CuriologCatalog, EdgeTableInOrder) {
    const auto& edges = CuriologCatalog::allInteractions();
    const std::vector<std::pair<std::string, std::string>> expectedEnds{
        {"octopus", "pirate"},
        {"pirate", "octopus"},
        {"monkey", "banana-tree"},
        {"banana-tree", "monkey"},
        {"sea-lion", "hopper"},
        {"hopper", "sea-lion"},
        {"circus-cannon", "ball"},
        {"clown", "sea-lion"},
        {"circus-cannon", "sea-lion"},
        {"sea-lion", "ball"},
        {"ball", "sea-lion"},
        {"survivor-scout", "zombie-shambler"},
        {"zombie-shambler", "survivor-scout"},
        {"survivor-scrapper", "zombie-shambler"},
        {"zombie-shambler", "survivor-scrapper"},
        {"survivor-scout", "zombie-rusher"},
        {"zombie-rusher", "survivor-scout"},
        {"survivor-scrapper", "zombie-rusher"},
        {"zombie-rusher", "survivor-scrapper"},
        {"zombie-rusher", "survivor-scout"},
        {"hopper", "banana-owl"},
        {"zombie-shambler", "survivor-scrapper"},
        {"abuela", "grandson"},
        {"paratrooper", "c130"},
        {"c130", "paratrooper"},
        {"washer", "slime"},
        {"slime", "washer"},
        {"dragon", "knight"},
        {"knight", "dragon"},
        {"clown", "balloon"},
        {"clown", "circus-cannon"},
        {"circus-cannon", "clown"},
        {"circus-cannon", "hopper"},
        {"clown", "hopper"},
        {"clown", "circus-cannon"},
        {"peanut-butter", "jelly"},
        {"jelly", "peanut-butter"},
        {"viraze", "dedaz"},
        {"dedaz", "viraze"},
        {"vuzi", "raridoz-ova"},
        {"raridoz-ova", "vuzi"},
        {"zuvudo", "zuvudo-bone"},
        {"zuvudo-bone", "zuvudo"},
    };
    ASSERT_EQ(edges.size(), expectedEnds.size());
    std::set<std::string> distinctSummaries;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Messages count edges from 1, so edges[15] below is edge 16 in failure output.
        EXPECT_EQ(std::pair(edges[i].fromSpeciesId, edges[i].toSpeciesId), expectedEnds[i]) << "edge " << i + 1;
        EXPECT_EQ(edges[i].status, CuriologInteractionStatus::implemented) << "edge " << i + 1;
        distinctSummaries.insert(edges[i].summary);
    }
    EXPECT_EQ(distinctSummaries.size(), edges.size());

    EXPECT_EQ(edges[0].summary, "Reaches for the tricorn or map, then flees while teasing.");
    EXPECT_EQ(edges[15].summary, "Keeps cautious spacing even when Rusher’s burst collapses the band.");
    EXPECT_EQ(edges[35].summary,
              "Right-click Combine immediately starts them running together into finger-touch reunion and temporary "
              "combined PB&J; missing partner appears nearby if needed.");
    EXPECT_EQ(edges[37].summary,
              "Drop into Dedaz's bed to lock as dedaz-ride until Split; ambient seek ride-off putAway when both live; "
              "edge-wander or right-click Joyride still flyby-crosses.");
    EXPECT_EQ(edges[42].summary, "Tossable fetch prop for Zuvudo’s seek-and-return demo.");
}

// Pins anchors and recommended ids row by row in table order. Every row must give a non-empty
// reason.
TEST(CuriologCatalog, RecommendationTableInOrder) {
    const auto& rows = CuriologCatalog::allRecommendations();
    const std::vector<std::pair<std::string, Ids>> expected{
        {"zuvudo", {"zuvudo-bone"}},
        {"zuvudo-bone", {"zuvudo"}},
        {"monkey", {"banana-tree"}},
        {"banana-tree", {"monkey"}},
        {"pirate", {"octopus"}},
        {"octopus", {"pirate"}},
        {"sea-lion", {"ball", "hopper"}},
        {"ball", {"sea-lion", "circus-cannon"}},
        {"banana-owl", {"hopper"}},
        {"survivor-scout", {"zombie-shambler", "zombie-rusher", "survivor-scrapper"}},
        {"survivor-scrapper", {"zombie-shambler", "zombie-rusher", "survivor-scout"}},
        {"zombie-shambler", {"survivor-scout", "survivor-scrapper"}},
        {"zombie-rusher", {"survivor-scout", "survivor-scrapper"}},
        {"abuela", {"grandson"}},
        {"grandson", {"abuela"}},
        {"paratrooper", {"c130"}},
        {"c130", {"paratrooper"}},
        {"washer", {"slime"}},
        {"slime", {"washer"}},
        {"dragon", {"knight"}},
        {"knight", {"dragon"}},
        {"clown", {"balloon", "circus-cannon", "hopper", "sea-lion"}},
        {"circus-cannon", {"clown", "hopper", "ball", "sea-lion"}},
        {"hopper", {"sea-lion", "circus-cannon", "banana-owl", "clown"}},
        {"balloon", {"clown"}},
        {"magnet", {"paratrooper", "hopper", "pets-marmalade"}},
        {"keyboard-duck", {"ball"}},
        {"peanut-butter", {"jelly"}},
        {"jelly", {"peanut-butter"}},
        {"viraze", {"dedaz"}},
        {"dedaz", {"viraze"}},
        {"vuzi", {"raridoz-ova"}},
        {"raridoz-ova", {"vuzi"}},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::pair(rows[i].anchorSpeciesId, rows[i].recommendedSpeciesIds), expected[i]) << "row " << i + 1;
        EXPECT_FALSE(rows[i].reason.empty());
    }
    EXPECT_EQ(rows[0].reason, "Throw the Guide Bone so Zuvudo can fetch it.");
    EXPECT_EQ(rows[24].reason, "Clown’s hand release is the classic way to put a rising Balloon on screen.");
    // Row index 25 is the magnet row, reused by the lookup test below.
    EXPECT_EQ(rows[25].reason,
              "Drag Magnet near any visible Glimmets — the whole roster gets pulled, not just these examples.");
    EXPECT_EQ(rows[32].reason, "Drop Vuzi into the cockpit to lock as an occupied kart until Split.");
}

// Lookup is an exact, case- and whitespace-sensitive id match. An empty table gives nullopt, and
// when two entries share an id the first one is returned.
TEST(CuriologCatalog, EntryLookupIsExact) {
    const auto& entries = CuriologCatalog::allEntries();
    EXPECT_EQ(CuriologCatalog::entry("monkey", entries), entries.front());
    EXPECT_EQ(CuriologCatalog::entry("Monkey", entries), std::nullopt);
    EXPECT_EQ(CuriologCatalog::entry(" monkey", entries), std::nullopt);
    EXPECT_EQ(CuriologCatalog::entry("monkey ", entries), std::nullopt);
    EXPECT_EQ(CuriologCatalog::entry("monkey", {}), std::nullopt);

    // The first of two entries with one id wins.
    const std::vector<CuriologEntry> twice{{"a", "First.", {}, {}}, {"a", "Second.", {}, {}}};
    EXPECT_EQ(CuriologCatalog::entry("a", twice)->behaviorSummary, "First.");
}

// interactionsInvolving keeps edges where the id is at either end; interactionsFrom keeps only
// those where it is the source. Both keep table order. Clown is the target only in edge 32, which
// is why that edge appears in the first list and not the second. Magnet has no edges even though
// it has a recommendation row.
TEST(CuriologCatalog, InteractionLookups) {
    const auto& edges = CuriologCatalog::allInteractions();
    EXPECT_EQ(edgeNumbers(CuriologCatalog::interactionsInvolving("clown", edges)),
              (std::vector{8, 30, 31, 32, 34, 35}));
    EXPECT_EQ(edgeNumbers(CuriologCatalog::interactionsFrom("clown", edges)), (std::vector{8, 30, 31, 34, 35}));
    EXPECT_EQ(edgeNumbers(CuriologCatalog::interactionsFrom("circus-cannon", edges)), (std::vector{7, 9, 32, 33}));
    EXPECT_TRUE(CuriologCatalog::interactionsInvolving("magnet", edges).empty());
    EXPECT_TRUE(CuriologCatalog::interactionsInvolving("Clown", edges).empty());
    EXPECT_TRUE(CuriologCatalog::interactionsFrom(" clown", edges).empty());

    // An edge from a species to itself is returned once.
    const std::vector<CuriologInteractionEdge> own{{"a", "a", "Loop.", CuriologInteractionStatus::planned},
                                                   {"b", "a", "In.", CuriologInteractionStatus::implemented}};
    EXPECT_EQ(CuriologCatalog::interactionsInvolving("a", own), own);
    EXPECT_EQ(CuriologCatalog::interactionsFrom("a", own), std::vector{own[0]});
}

// Every row with the anchor is returned in table order. Each row's recommended ids are
// deduplicated keeping first occurrences, and its reason is left unchanged. Case still matters, so
// "Magnet" finds nothing.
TEST(CuriologCatalog, RecommendationLookups) {
    const auto& rows = CuriologCatalog::allRecommendations();
    EXPECT_EQ(CuriologCatalog::recommendations("magnet", rows), std::vector{rows[25]});
    EXPECT_TRUE(CuriologCatalog::recommendations("zuva", rows).empty());
    EXPECT_TRUE(CuriologCatalog::recommendations("Magnet", rows).empty());

    const std::vector<CuriologRecommendation> repeats{
        {"x", {"ball", "hopper", "ball"}, "Why."}, {"y", {"ball"}, "Other."}, {"x", {"clown"}, "Again."}};
    EXPECT_EQ(CuriologCatalog::recommendations("x", repeats),
              (std::vector<CuriologRecommendation>{{"x", {"ball", "hopper"}, "Why."}, {"x", {"clown"}, "Again."}}));
}

TEST(CuriologCatalog, DedupeKeepsFirstOccurrences) {
    EXPECT_TRUE(CuriologCatalog::dedupePreservingOrder({}).empty());
    // Deduplication is case-sensitive: "B" survives alongside "b", and the first "b" keeps its
    // leading place.
    EXPECT_EQ(CuriologCatalog::dedupePreservingOrder({"b", "a", "b", "c", "a", "B"}), (Ids{"b", "a", "c", "B"}));
}

// An id counts as unknown when it appears as an entry id, either edge end, an anchor or a
// recommended id, and neither a listing nor the allowlist contains it. With no listings, the
// result equals exactly the entry ids, which shows every edge and recommendation id is also an
// entry id.
TEST(CuriologCatalog, UnknownSpeciesIds) {
    const auto& entries = CuriologCatalog::allEntries();
    const auto& edges = CuriologCatalog::allInteractions();
    const auto& rows = CuriologCatalog::allRecommendations();
    EXPECT_TRUE(CuriologCatalog::unknownSpeciesIds(entries, edges, rows, GlimmetSpeciesCatalog::all(), {}).empty());
    EXPECT_EQ(CuriologCatalog::unknownSpeciesIds(entries, edges, rows, {}, {}),
              std::unordered_set<std::string>(listedEntryOrder.begin(), listedEntryOrder.end()));

    // Every end of an edge and every id of a recommendation counts, unless a listing or the allowlist knows it.
    const std::vector<CuriologInteractionEdge> ownEdges{{"from", "to", "S.", CuriologInteractionStatus::planned}};
    const std::vector<CuriologRecommendation> ownRows{{"anchor", {"one", "two"}, "R."}};
    // Listing "to" and allowlisting "two" remove those two ids, leaving entry, from, anchor and
    // one.
    const std::vector<GlimmetSpeciesListing> listings{{"to", "To", "c", {}, {}, GlimmetPublicationStatus::available}};
    EXPECT_EQ(CuriologCatalog::unknownSpeciesIds({{"entry", "S.", {}, {}}}, ownEdges, ownRows, listings, {"two"}),
              (std::unordered_set<std::string>{"entry", "from", "anchor", "one"}));
    // With the seed set as the allowlist, only the six pudgies removed from it remain unknown.
    EXPECT_TRUE(
        CuriologCatalog::unknownSpeciesIds(entries, edges, rows, {}, CuriologCatalog::seedSpeciesIds()).size() == 6u);
}

// Raw strings round-trip in both directions. Parsing is exact and case-sensitive, and an empty
// string gives nullopt.
TEST(CuriologCatalog, StatusRawValues) {
    EXPECT_EQ(toString(CuriologInteractionStatus::implemented), "implemented");
    EXPECT_EQ(toString(CuriologInteractionStatus::planned), "planned");
    EXPECT_EQ(curiologInteractionStatusFromString("planned"), CuriologInteractionStatus::planned);
    EXPECT_EQ(curiologInteractionStatusFromString("implemented"), CuriologInteractionStatus::implemented);
    EXPECT_EQ(curiologInteractionStatusFromString("Planned"), std::nullopt);
    EXPECT_EQ(curiologInteractionStatusFromString(""), std::nullopt);
}

// Eight threads make the first accesses, and each accessor must hand every thread the same object
// address, so each table is built once and shared. The final size check confirms the shared table
// is fully populated.
TEST(CuriologCatalog, TablesAreSharedAcrossThreads) {
    constexpr int threadCount = 8;
    std::array<const void*, threadCount> entryTables{};
    std::array<const void*, threadCount> edgeTables{};
    std::array<const void*, threadCount> seedTables{};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // Each thread writes only its own array slot, and join() happens before any slot is read.
        threads.emplace_back([&, i] {
            entryTables[i] = &CuriologCatalog::allEntries();
            edgeTables[i] = &CuriologCatalog::allInteractions();
            seedTables[i] = &CuriologCatalog::seedSpeciesIds();
        });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < threadCount; ++i) {
        EXPECT_EQ(entryTables[i], &CuriologCatalog::allEntries());
        EXPECT_EQ(edgeTables[i], &CuriologCatalog::allInteractions());
        EXPECT_EQ(seedTables[i], &CuriologCatalog::seedSpeciesIds());
    }
    EXPECT_EQ(CuriologCatalog::allEntries().size(), 160u);
}

}  // namespace
