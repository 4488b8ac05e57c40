/*
 * Pins how the Curiolog detail view turns interaction edges and recommendations into display rows,
 * both against the shipped species catalog and against small hand-built catalogs. Interaction rows
 * keep every edge that touches the species, in edge order, and name the peer by its first catalog
 * listing. Recommendation rows drop the species itself, repeats and unlisted ids, and stop at a
 * limit. The fixed badge, accessibility and button texts, the cap of four and the exact-match
 * playground check are pinned too. The helpers reduce row lists to id lists so that order and
 * duplicates can be compared in one expectation.
 */
#include "Collection/Curiolog/CuriologDetailPresentation.h"

#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;
using Status = CuriologInteractionStatus;

// Only the id and display name vary; the remaining fields are fixed so that a test's outcome
// depends on those two alone.
GlimmetSpeciesListing namedSpecies(std::string id, std::string displayName) {
    return {std::move(id), std::move(displayName), "toys",
            std::nullopt,  std::nullopt,           GlimmetPublicationStatus::available};
}

// Keeps row order and repeats, so an expectation sees both the sequence and how often a peer
// occurs.
Ids peers(const std::vector<CuriologDetailInteractionRow>& rows) {
    Ids ids;
    for (const auto& row : rows) ids.push_back(row.peerSpeciesId);
    return ids;
}

// A recommendation row's id() is its species id, which lets these lists be compared with plain
// species ids.
Ids speciesIds(const std::vector<CuriologRecommendationRow>& rows) {
    Ids ids;
    for (const auto& row : rows) ids.push_back(row.id());
    return ids;
}

TEST(CuriologDetailPresentation, ClownInteractionRows) {
    const auto rows = CuriologDetailPresentation::interactionRows("clown", GlimmetSpeciesCatalog::all());
    // Cannon appears three times because each edge gives its own row, even when the peer repeats.
    EXPECT_EQ(peers(rows), (Ids{"sea-lion", "balloon", "circus-cannon", "circus-cannon", "hopper", "circus-cannon"}));
    // Asserted before rows[0] and rows[2] are read, so a short result fails here rather than
    // indexing past the end.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (CuriologDetailInteractionRow{
                           "sea-lion", "Sea Lion",
                           "Rare cannon-carry prank — hauls Sea Lion to an empty Cannon for an auto-fire.",
                           Status::implemented}));
    // The id joins the peer id, the summary and the status name with '|'.
    EXPECT_EQ(rows[0].id(),
              "sea-lion|Rare cannon-carry prank — hauls Sea Lion to an empty Cannon for an auto-fire.|implemented");
    // The peer's name comes from its listing, so "circus-cannon" shows as "Cannon".
    EXPECT_EQ(rows[2].peerDisplayName, "Cannon");

    // Ids stay distinct even for a repeated peer, because each of its rows has a different
    // summary.
    std::set<std::string> ids;
    for (const auto& row : rows) ids.insert(row.id());
    EXPECT_EQ(ids.size(), rows.size());
}

// An edge counts only when its peer is listed: dropping the "zuvudo-bone" listing takes zuvudo
// from two rows to none.
TEST(CuriologDetailPresentation, InteractionRowsNeedAListedPeer) {
    EXPECT_TRUE(CuriologDetailPresentation::interactionRows("magnet", GlimmetSpeciesCatalog::all()).empty());

    std::vector<GlimmetSpeciesListing> withoutBone;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        if (listing.id != "zuvudo-bone") withoutBone.push_back(listing);
    }
    EXPECT_TRUE(CuriologDetailPresentation::interactionRows("zuvudo", withoutBone).empty());
    EXPECT_EQ(CuriologDetailPresentation::interactionRows("zuvudo", GlimmetSpeciesCatalog::all()).size(), 2u);
}

TEST(CuriologDetailPresentation, GivenEdgesAreFilteredToTheSpecies) {
    // For "a": A to B is kept; c to d does not touch "a"; B to A is kept because edges count in
    // either direction with the other end as peer; "ghost" is unlisted; A to B again gives a
    // second row.
    const std::vector<CuriologInteractionEdge> edges{
        {"a", "b", "A to B.", Status::implemented},   {"c", "d", "Elsewhere.", Status::implemented},
        {"b", "a", "B to A.", Status::planned},       {"a", "ghost", "To nobody.", Status::implemented},
        {"a", "b", "A to B again.", Status::planned},
    };
    const std::vector<GlimmetSpeciesListing> catalog{namedSpecies("a", "Alpha"), namedSpecies("b", "Bravo"),
                                                     namedSpecies("c", "Charlie"), namedSpecies("d", "Delta")};
    EXPECT_EQ(CuriologDetailPresentation::interactionRows("a", edges, catalog),
              (std::vector<CuriologDetailInteractionRow>{{"b", "Bravo", "A to B.", Status::implemented},
                                                         {"b", "Bravo", "B to A.", Status::planned},
                                                         {"b", "Bravo", "A to B again.", Status::planned}}));
    EXPECT_EQ(CuriologDetailPresentation::interactionRows("a", edges, catalog)[1].id(), "b|B to A.|planned");
    // Species ids match case-sensitively, so "A" finds no edge of "a".
    EXPECT_TRUE(CuriologDetailPresentation::interactionRows("A", edges, catalog).empty());
    EXPECT_TRUE(CuriologDetailPresentation::interactionRows("a", {}, catalog).empty());

    // A repeated listing id names the peer by its first listing.
    const std::vector<GlimmetSpeciesListing> repeated{namedSpecies("b", "First"), namedSpecies("b", "Second")};
    // Both listings share id "b"; the row takes "First", the earlier one.
    EXPECT_EQ(CuriologDetailPresentation::interactionRows("a", edges, repeated)[0].peerDisplayName, "First");
}

TEST(CuriologDetailPresentation, HopperRecommendationsUpToTheLimit) {
    const std::string reason = "Nose acts, Cannon launches, cake smash walk-bys, and Clown hide-behinds.";
    // All four rows carry the same reason, since one recommendation entry supplies them.
    const auto four = CuriologDetailPresentation::recommendationRows("hopper", GlimmetSpeciesCatalog::all(), 4);
    EXPECT_EQ(speciesIds(four), (Ids{"sea-lion", "circus-cannon", "banana-owl", "clown"}));
    for (const auto& row : four) EXPECT_EQ(row.reason, reason);
    EXPECT_EQ(four[1].displayName, "Cannon");

    // A smaller limit keeps the front of the same order: 2 gives the first two, 1 the first one.
    EXPECT_EQ(speciesIds(CuriologDetailPresentation::recommendationRows("hopper", GlimmetSpeciesCatalog::all(), 2)),
              (Ids{"sea-lion", "circus-cannon"}));
    EXPECT_EQ(speciesIds(CuriologDetailPresentation::recommendationRows("hopper", GlimmetSpeciesCatalog::all(), 1)),
              (Ids{"sea-lion"}));
    // Three candidates under a cap of four: the limit caps the result but never pads it.
    EXPECT_EQ(speciesIds(CuriologDetailPresentation::recommendationRows(
                  "survivor-scout", GlimmetSpeciesCatalog::all(), CuriologDetailPresentation::maxRecommendationCount)),
              (Ids{"zombie-shambler", "zombie-rusher", "survivor-scrapper"}));
    EXPECT_TRUE(CuriologDetailPresentation::recommendationRows("zuva", GlimmetSpeciesCatalog::all(), 4).empty());
}

// Any limit of zero or below gives no rows rather than wrapping around to a large count.
TEST(CuriologDetailPresentation, NoLimitGivesNoRows) {
    for (int limit : {0, -1, -100}) {
        EXPECT_TRUE(
            CuriologDetailPresentation::recommendationRows("hopper", GlimmetSpeciesCatalog::all(), limit).empty())
            << limit;
    }
}

TEST(CuriologDetailPresentation, GivenRecommendationsSkipSelfRepeatsAndUnlisted) {
    // For "a", the first entry gives only "b" (self, "ghost" and the repeat are skipped), and the
    // second entry still adds "c" and "d" with its own reason; "b" and "a" there are a repeat and
    // the species itself.
    const std::vector<CuriologRecommendation> recommendations{
        {"a", {"a", "b", "ghost", "b"}, "First reason."},
        {"elsewhere", {"c", "b", "a", "d"}, "Second reason."},
    };
    const std::vector<GlimmetSpeciesListing> catalog{namedSpecies("a", "Alpha"), namedSpecies("b", "Bravo"),
                                                     namedSpecies("c", "Charlie"), namedSpecies("d", "Delta")};
    EXPECT_EQ(
        CuriologDetailPresentation::recommendationRows("a", recommendations, catalog, 8),
        (std::vector<CuriologRecommendationRow>{
            {"b", "Bravo", "First reason."}, {"c", "Charlie", "Second reason."}, {"d", "Delta", "Second reason."}}));
    // The limit counts across entries, so 2 stops after "b" from the first entry and "c" from the
    // second.
    EXPECT_EQ(speciesIds(CuriologDetailPresentation::recommendationRows("a", recommendations, catalog, 2)),
              (Ids{"b", "c"}));
    // Only an exact id is the species itself.
    EXPECT_EQ(speciesIds(CuriologDetailPresentation::recommendationRows("A", recommendations, catalog, 8)),
              (Ids{"a", "b", "c", "d"}));
}

// These texts are what the UI and accessibility show; a change here is a visible copy change.
TEST(CuriologDetailPresentation, FixedTexts) {
    EXPECT_EQ(CuriologDetailPresentation::statusBadge(Status::implemented), "Implemented");
    EXPECT_EQ(CuriologDetailPresentation::statusBadge(Status::planned), "Planned");
    EXPECT_EQ(CuriologDetailPresentation::statusAccessibilityLabel(Status::implemented), "Implemented interaction");
    EXPECT_EQ(CuriologDetailPresentation::statusAccessibilityLabel(Status::planned), "Planned interaction");
    EXPECT_EQ(CuriologDetailPresentation::previewInPlaygroundButtonTitle, "Preview");
    EXPECT_EQ(CuriologDetailPresentation::previewInPlaygroundAccessibilityHint,
              "Opens a preview of this Glimmet in the playground");
    EXPECT_EQ(CuriologDetailPresentation::maxRecommendationCount, 4);
}

// Plain set membership, with no trimming and no case folding; an empty playground set never shows
// the button.
TEST(CuriologDetailPresentation, TryInPlaygroundMatchesExactly) {
    const std::unordered_set<std::string> playground{"ball", "hopper"};
    EXPECT_TRUE(CuriologDetailPresentation::showsTryInPlayground("ball", playground));
    EXPECT_FALSE(CuriologDetailPresentation::showsTryInPlayground("Ball", playground));
    EXPECT_FALSE(CuriologDetailPresentation::showsTryInPlayground(" ball", playground));
    EXPECT_FALSE(CuriologDetailPresentation::showsTryInPlayground("ball", {}));
}

}  // namespace
