/*
 * Checks the species catalogue's fixed content: 174 listings in 31 categories, the id grammar and
 * uniqueness, per-category listing and hidden counts, exact lookup, collection summaries and
 * selected whole rows. It also checks the link to bobblehead definitions, discovery metadata,
 * grouping by category, and the raw publication status strings. The counts agree with the
 * publication tests (93 available, 81 hidden), so adding or hiding a listing means updating both
 * files.
 */
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "CatalogTestIds.h"
#include "Characters/Bobbleheads/BobbleheadDefinition.h"
#include "Catalog/TuckitPudgiesIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using namespace glimmets;
using testsupport::idsOf;

TEST(GlimmetSpeciesCatalog, HoldsTheFullCatalogueWithUniqueWellFormedIds) {
    const auto& all = GlimmetSpeciesCatalog::all();
    // 174 = 93 available + 81 hidden + 0 comingSoon, as the counts below confirm.
    ASSERT_EQ(all.size(), 174u);
    EXPECT_EQ(GlimmetSpeciesCatalog::categories().size(), 31u);

    const auto count = [&](GlimmetPublicationStatus status) {
        return std::count_if(all.begin(), all.end(), [&](const auto& l) { return l.publication == status; });
    };
    EXPECT_EQ(count(GlimmetPublicationStatus::available), 93);
    EXPECT_EQ(count(GlimmetPublicationStatus::hidden), 81);
    EXPECT_EQ(count(GlimmetPublicationStatus::comingSoon), 0);

    // regex_match must cover the whole id: runs of lowercase letters or digits joined by single
    // hyphens. No uppercase, no leading, trailing or doubled hyphen, and no empty id.
    const std::regex grammar("[a-z0-9]+(-[a-z0-9]+)*");
    std::set<std::string> ids;
    for (const auto& listing : all) {
        EXPECT_TRUE(std::regex_match(listing.id, grammar)) << listing.id;
        // set::insert returns false in .second for an id already seen, which catches duplicates.
        EXPECT_TRUE(ids.insert(listing.id).second) << "repeated id " << listing.id;
        EXPECT_FALSE(listing.displayName.empty()) << listing.id;
    }
    EXPECT_EQ(all.front().id, "paratrooper");
    EXPECT_EQ(all.back().id, "booster");
}

TEST(GlimmetSpeciesCatalog, CategoriesCountTheirListingsAndHiddenOnes) {
    struct Row {
        std::string id;
        std::string displayName;
        // long matches the signed count_if result, so the comparisons need no sign conversion.
        long listings;
        long hidden;
    };
    // Rows must be in the same order as categories(), since they are compared index by index.
    // Listing counts sum to 174 and hidden counts to 81, so every listing belongs to one of these
    // categories.
    const std::vector<Row> expected = {
        {"air-motion", "Air & Motion", 5, 0},
        {"surface-traversal", "Surface & Traversal", 4, 0},
        {"ambient-life", "Ambient & Life Cycle", 15, 8},
        {"force-group", "Force & Group", 1, 0},
        {"reactive-toy", "Reactive Toy", 34, 11},
        {"survivor-zombie", "Survivors & Zombies", 4, 4},
        {"halloween", "Halloween", 1, 0},
        {"circus", "Circus", 3, 0},
        {"barn-yard-buddies", "Dovo Vavo Daduvav", 13, 12},
        {"space", "Space", 2, 2},
        {"paws-up", "Zide Di!", 6, 0},
        {"silly-penguins", "Rezor Erarovud", 8, 0},
        {"silly-penguins-bobbleheads", "Rezor Erarovud Bobbleheads", 6, 6},
        {"silly-crocs", "Silly Crocs", 2, 2},
        {"silly-turtles", "Silly Turtles", 6, 0},
        {"popsicle-stick-glimmets", "Popsicle Stick Glimmets", 13, 7},
        {"gothic-noir", "Gothic Noir", 1, 1},
        {"neon-gauntlet", "Neon Gauntlet", 2, 2},
        {"desktop-custodian", "Desktop Custodian", 1, 1},
        {"zuzoro-rozav", "Zuzoro Rozav", 12, 6},
        {"sandal-slashers", "Sandal Slashers", 2, 2},
        {"barbarians", "Barbarians", 3, 3},
        {"tiny-kaiju", "Tiny Kaiju", 6, 0},
        {"tiny-kaiju-bobbleheads", "Tiny Kaiju Bobbleheads", 4, 4},
        {"zuvudo-glimmet-guide", "Zuvudo Guide", 3, 0},
        {"cardboard-box-pack", "Parcel Pack", 1, 1},
        {"vuv-glimmets", "Vuv Glimmets", 2, 2},
        {"zuva-glimmifier", "Zuva the Glimmifier", 1, 1},
        {"overly-grumpy-cats", "Overly Grumpy Cats", 6, 0},
        {"bored-gargoyles", "Vidav Odirezori", 6, 6},
        {"booster", "Rirarez", 1, 0},
    };
    const auto& categories = GlimmetSpeciesCatalog::categories();
    ASSERT_EQ(categories.size(), expected.size());
    const auto& all = GlimmetSpeciesCatalog::all();
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& row = expected[index];
        // Category equality covers both id and display name, so a renamed display name fails here.
        EXPECT_EQ(categories[index], (GlimmetSpeciesCategory{row.id, row.displayName}));
        const auto inCategory = [&](const GlimmetSpeciesListing& l) { return l.categoryId == row.id; };
        EXPECT_EQ(std::count_if(all.begin(), all.end(), inCategory), row.listings) << row.id;
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [&](const auto& l) {
                                    return inCategory(l) && l.publication == GlimmetPublicationStatus::hidden;
                                }),
                  row.hidden)
            << row.id;
    }
}

TEST(GlimmetSpeciesCatalog, LookupIsExactAndCaseSensitive) {
    const GlimmetSpeciesListing* paratrooper = GlimmetSpeciesCatalog::listing("paratrooper");
    ASSERT_NE(paratrooper, nullptr);
    EXPECT_EQ(*paratrooper, (GlimmetSpeciesListing{"paratrooper", "Paratrooper", "air-motion", std::nullopt,
                                                   std::nullopt, GlimmetPublicationStatus::available}));

    // Lookup does no trimming, case folding or prefix matching. "silly-elephant-poc" has no
    // listing, even though launch name resolution can return that id.
    for (std::string_view missing : {"Paratrooper", " paratrooper", "paratrooper ", "", "pets", "silly-elephant-poc"}) {
        EXPECT_EQ(GlimmetSpeciesCatalog::listing(missing), nullptr) << missing;
    }
    // Display names repeat; ids do not.
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("sb-biscuit")->displayName, "Biscuit");
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("biscuit")->displayName, "Biscuit");
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("pets-marmalade")->displayName, "Marmalade");
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("cranky-crate-raccoon")->displayName, "Cranky Box — Raccoon");
}

// Exactly these 23 ids have no summary; every other listing must have one, and it must not be
// empty. has_value is compared in both directions, so adding a summary to one of these ids also
// fails.
TEST(GlimmetSpeciesCatalog, SummariesArePresentExceptForTheUndescribedListings) {
    const std::set<std::string> withoutSummary = {"paratrooper",     "c130",           "hopper",
                                                  "balloon",         "sticky",         "pets-marmalade",
                                                  "climber",         "sleeper",        "screenwalker",
                                                  "washer",          "magnet",         "cranky-crate-raccoon",
                                                  "starfish",        "slime",          "dragon",
                                                  "knight",          "pirate",         "octopus",
                                                  "banana-owl",      "survivor-scout", "survivor-scrapper",
                                                  "zombie-shambler", "zombie-rusher"};
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        const bool expectsSummary = !withoutSummary.contains(listing.id);
        EXPECT_EQ(listing.collectionSummary.has_value(), expectsSummary) << listing.id;
        if (listing.collectionSummary) {
            EXPECT_FALSE(listing.collectionSummary->empty()) << listing.id;
        }
    }
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("ball")->collectionSummary,
              "Throwable bouncy desktop prop — grab, throw, bounce, and roll.");
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("sea-lion")->collectionSummary,
              "Patient circus performer on a stool. Drop Hopper onto its nose to start a balance-and-bounce act.");
    // The six pudgy summaries are built by TuckitPudgiesIdentity::collectionSummary, so catalogue
    // and identity stay in step. The literal check after the loop pins one result as text.
    for (std::string_view pudgy : {"button", "crumbs", "velvet", "bramble", "thimble", "taffy"}) {
        EXPECT_EQ(GlimmetSpeciesCatalog::listing(pudgy)->collectionSummary,
                  TuckitPudgiesIdentity::collectionSummary(pudgy));
    }
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("button")->collectionSummary,
              "Button — Tuckit Pudgies static desk pet. Hold to squish; release to idle; grab/throw/land. "
              "Cheek Puffs duo with Crumbs.");
}

// Whole rows, as the desk-pet, puppet, stick-figure and Guitarist listings are written; the summaries are
// what the collection shows.
TEST(GlimmetSpeciesCatalog, DeskPetPuppetStickAndGuitaristRowsReadAsWritten) {
    using enum GlimmetPublicationStatus;
    // Whole listings are compared with operator==, so id, display name, category, summary text
    // (including punctuation) and status must all match exactly.
    const std::vector<GlimmetSpeciesListing> expected = {
        {"dumpling", "Dumpling", "reactive-toy",
         "Chonky orange/cream corgi. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups seed (duo A Desk Dumplings).",
         std::nullopt, available},
        {"pudge", "Pudge", "reactive-toy",
         "Chonky pug. Static desk pet — hold to squish (tongue out), release to idle; grab/throw/land. "
         "Chonky Pups starter (duo A Desk Dumplings).",
         std::nullopt, available},
        {"biscuit", "Biscuit", "reactive-toy",
         "Chonky golden retriever. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo B Loaf & Biscuit). Distinct from Silly Billies Biscuit.",
         std::nullopt, available},
        {"tater", "Tater", "reactive-toy",
         "Chonky black/tan rottweiler. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo C Storm & Fluff).",
         std::nullopt, available},
        {"waffles", "Waffles", "reactive-toy",
         "Chonky white samoyed. Static desk pet — hold to squish (tongue out), release to idle; "
         "grab/throw/land. Chonky Pups basic (duo C Storm & Fluff).",
         std::nullopt, available},
        {"princess-dazovov", "Princess Ravever", "popsicle-stick-glimmets",
         "Pink craft-stick princess with glitter crown — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.",
         std::nullopt, available},
        {"professor-scribbles", "Professor Scribbles", "popsicle-stick-glimmets",
         "Craft-stick professor with scribble notes — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.",
         std::nullopt, available},
        {"rex-tape", "Rex Tape", "popsicle-stick-glimmets",
         "Tape-patched T-Rex craft-stick puppet — peeks from the bottom edge, bobs and sways, "
         "grab/throw/land, then returns to stage. No floor wander.",
         std::nullopt, available},
        {"sir-ludwig", "Sir Ludwig", "popsicle-stick-glimmets",
         "Red-plume craft-stick knight — peeks from the bottom edge, bobs and sways, grab/throw/land, then "
         "returns to stage. No floor wander.",
         std::nullopt, available},
        {"stick-black", "Black Stick", "reactive-toy",
         "MSC-1 proof actor. Alt-click for Low Bridge; Alt+Shift with Red Stick for Hero vs Boss.", std::nullopt,
         hidden},
        {"stick-red", "Red Stick", "reactive-toy",
         "MSC-1 proof actor. Alt-click for Low Bridge; Alt+Shift with Black Stick for Hero vs Boss.", std::nullopt,
         hidden},
        {"guitarist", "Guitarist", "reactive-toy",
         "Original electric Guitarist Glimmet. Foundation build proves layered visual performance timing "
         "without listening to or playing music.",
         std::nullopt, hidden},
    };
    for (const auto& row : expected) {
        const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(row.id);
        ASSERT_NE(listing, nullptr) << row.id;
        // On failure, the actual summary is printed so the text difference can be seen.
        EXPECT_EQ(*listing, row) << row.id << ": " << listing->collectionSummary.value_or("(no summary)");
    }
}

TEST(GlimmetSpeciesCatalog, CraftStickBobbleheadsShareTheDeskToyIdentity) {
    // Each bobblehead definition's speciesID must have a hidden listing in the popsicle-stick
    // category with the same display name.
    for (const auto* definition : {&BobbleheadDefinition::rexTape(), &BobbleheadDefinition::sirLudwigBlue(),
                                   &BobbleheadDefinition::princessDazovov(), &BobbleheadDefinition::captainCrayon(),
                                   &BobbleheadDefinition::professorScribbles(), &BobbleheadDefinition::ghostie()}) {
        const auto* listing = GlimmetSpeciesCatalog::listing(definition->speciesID);
        ASSERT_NE(listing, nullptr) << definition->speciesID;
        EXPECT_EQ(listing->displayName, definition->displayName);
        EXPECT_EQ(listing->categoryId, "popsicle-stick-glimmets");
        EXPECT_EQ(listing->publication, GlimmetPublicationStatus::hidden);
    }
    EXPECT_EQ(GlimmetSpeciesCatalog::listing("princess-dazovov-bobblehead")->displayName,
              "Princess Ravever Bobblehead");
}

TEST(GlimmetSpeciesCatalog, OnlyTheAstronomerCarriesDiscoveryMetadata) {
    // The astronomer's metadata holds a personality id, an optional try-this prompt, three fact
    // ids and two interaction ids, compared as one value.
    const GlimmetDiscoveryMetadata* metadata = GlimmetSpeciesCatalog::discoveryMetadata("astronomer");
    ASSERT_NE(metadata, nullptr);
    const GlimmetDiscoveryMetadata expected{
        {"glimmet.astronomer.personality"},
        LocalizedContentID{"glimmet.astronomer.try.observe"},
        {{"space.fact.telescope.light-gathering"},
         {"space.fact.observation.patience"},
         {"space.fact.sky.changes-over-time"}},
        {{"space.interaction.astronomer.unusual-observation"}, {"space.interaction.astronomer.first-contact"}},
    };
    EXPECT_EQ(*metadata, expected);
    // Missing metadata and an unknown id both give nullptr.
    EXPECT_EQ(GlimmetSpeciesCatalog::discoveryMetadata("ball"), nullptr);
    EXPECT_EQ(GlimmetSpeciesCatalog::discoveryMetadata("not-a-species"), nullptr);
    const auto withMetadata = std::count_if(GlimmetSpeciesCatalog::all().begin(), GlimmetSpeciesCatalog::all().end(),
                                            [](const auto& l) { return l.discoveryMetadata.has_value(); });
    // A count of 1 ensures no other listing quietly gains metadata.
    EXPECT_EQ(withMetadata, 1);
}

TEST(GlimmetSpeciesCatalog, GroupingFollowsCategoryOrderThenListingOrder) {
    // Groups follow the order of the categories passed in. Here all 31 categories have listings,
    // so there are 31 groups.
    const auto groups =
        GlimmetSpeciesCatalog::groupedByCategory(GlimmetSpeciesCatalog::all(), GlimmetSpeciesCatalog::categories());
    ASSERT_EQ(groups.size(), 31u);
    for (std::size_t index = 0; index < groups.size(); ++index) {
        EXPECT_EQ(groups[index].category, GlimmetSpeciesCatalog::categories()[index]);
    }
    // Index 4 is reactive-toy because of category order. Its 34 species keep catalogue order, so
    // the first four and last two are fixed.
    const auto reactive = idsOf(groups[4].species);
    ASSERT_EQ(groups[4].category.id, "reactive-toy");
    ASSERT_EQ(reactive.size(), 34u);
    EXPECT_EQ(std::vector<std::string>(reactive.begin(), reactive.begin() + 4),
              (std::vector<std::string>{"ball", "cranky-crate-raccoon", "dragon", "knight"}));
    EXPECT_EQ(std::vector<std::string>(reactive.end() - 2, reactive.end()),
              (std::vector<std::string>{"dino-tricera-tots", "dino-rexy"}));
}

TEST(GlimmetSpeciesCatalog, GroupingEdgeCases) {
    const auto& categories = GlimmetSpeciesCatalog::categories();
    // Empty listings give no groups at all, not empty groups.
    EXPECT_TRUE(GlimmetSpeciesCatalog::groupedByCategory({}, categories).empty());

    const auto boosterOnly =
        GlimmetSpeciesCatalog::groupedByCategory({*GlimmetSpeciesCatalog::listing("booster")}, categories);
    ASSERT_EQ(boosterOnly.size(), 1u);
    EXPECT_EQ(boosterOnly[0].category.id, "booster");

    GlimmetSpeciesListing stray{"stray",      "Stray",      "no-such-category",
                                std::nullopt, std::nullopt, GlimmetPublicationStatus::available};
    // A listing whose category id is not passed in is dropped from the result, with no error.
    EXPECT_TRUE(GlimmetSpeciesCatalog::groupedByCategory({stray}, categories).empty());

    // A category passed twice gives two equal groups; the caller's listing order is kept.
    const GlimmetSpeciesCategory space{"space", "Space"};
    // Passing a category twice yields two equal groups, and species keep the order in which the
    // caller passed them.
    const auto repeated = GlimmetSpeciesCatalog::groupedByCategory(
        {*GlimmetSpeciesCatalog::listing("repair-drone"), *GlimmetSpeciesCatalog::listing("astronomer")},
        {space, space});
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0], repeated[1]);
    EXPECT_EQ(idsOf(repeated[0].species), (std::vector<std::string>{"repair-drone", "astronomer"}));
}

TEST(GlimmetPublicationStatus, RawValuesAreExact) {
    EXPECT_EQ(glimmetPublicationStatusFromString("comingSoon"), GlimmetPublicationStatus::comingSoon);
    EXPECT_EQ(glimmetPublicationStatusFromString("available"), GlimmetPublicationStatus::available);
    EXPECT_EQ(glimmetPublicationStatusFromString("hidden"), GlimmetPublicationStatus::hidden);
    // Only the exact camelCase spellings parse; hyphenated, capitalised and empty strings give
    // nullopt.
    for (std::string_view wrong : {"coming-Soon", "ComingSoon", "coming-soon", "", "Hidden"}) {
        EXPECT_EQ(glimmetPublicationStatusFromString(wrong), std::nullopt) << wrong;
    }
    EXPECT_EQ(toString(GlimmetPublicationStatus::comingSoon), "comingSoon");
}
