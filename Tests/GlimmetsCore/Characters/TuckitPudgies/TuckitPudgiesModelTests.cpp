/*
 * Checks that the six Tuckit Pudgies species IDs agree everywhere they appear. The identity's
 * starter and basic lists join into one ordered line, and duo partners are neighbouring pairs in
 * it. The pack and species catalogues list the same IDs in the same order, with matching display
 * names. The model accepts exactly these IDs, keeps the identity's own string storage, starts idle
 * with the catalogue tuning, and throws on any other text.
 */
#include "Catalog/TuckitPudgiesIdentity.h"
#include "Characters/TuckitPudgies/TuckitPudgiesModel.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// The auto parameter makes this a template over any iterable of string-like IDs; copying into
// owned strings lets lists of differing element types compare with EXPECT_EQ.
std::vector<std::string> ids(auto list) { return {list.begin(), list.end()}; }

TEST(TuckitPudgiesIdentity, TheLineIsTheStartersThenTheBasicSpecies) {
    EXPECT_EQ(ids(TuckitPudgiesIdentity::starterSpeciesIDs), (std::vector<std::string>{"button", "crumbs", "velvet"}));
    EXPECT_EQ(ids(TuckitPudgiesIdentity::basicSpeciesIDs), (std::vector<std::string>{"bramble", "thimble", "taffy"}));
    EXPECT_EQ(ids(TuckitPudgiesIdentity::speciesIDs),
              (std::vector<std::string>{"button", "crumbs", "velvet", "bramble", "thimble", "taffy"}));
    // The duos pair neighbours of the line.
    const auto& line = TuckitPudgiesIdentity::speciesIDs;
    // XOR with 1 flips the low bit and pairs indices 0–1, 2–3 and 4–5: button with crumbs, velvet
    // with bramble, thimble with taffy. This relies on the line having an even length.
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(TuckitPudgiesIdentity::duoPartnerDisplayName(line[i]),
                  TuckitPudgiesIdentity::displayName(line[i ^ 1]))
            << line[i];
    }
}

TEST(TuckitPudgiesIdentity, ThePackAndTheCatalogueListTheLineInOrder) {
    const GlimmetPackListing* pack = GlimmetPackCatalog::listing(TuckitPudgiesIdentity::packID);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->displayName, "Tuckit Pudgies");
    EXPECT_EQ(pack->memberSpeciesIds, ids(TuckitPudgiesIdentity::speciesIDs));
    std::vector<std::string> listed;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        // The display-name lookup tests false for IDs outside the line, so only line species are
        // collected; comparing the result with speciesIDs proves none is missing, extra or out of
        // order.
        if (TuckitPudgiesIdentity::displayName(listing.id)) {
            listed.push_back(listing.id);
            EXPECT_EQ(listing.displayName, TuckitPudgiesIdentity::displayName(listing.id));
        }
    }
    EXPECT_EQ(listed, ids(TuckitPudgiesIdentity::speciesIDs));
}

TEST(TuckitPudgiesModel, CarriesOneOfTheSixIdsAndRefusesAnyOther) {
    for (std::string_view id : TuckitPudgiesIdentity::speciesIDs) {
        // The caller's text may go away; the model keeps the line's own.
        auto model = std::make_unique<TuckitPudgiesModel>(std::string(id));
        EXPECT_EQ(model->speciesID(), id);
        // Equal data pointers show the stored view points into the identity's table rather than at
        // the temporary string, which is destroyed once the constructor returns.
        EXPECT_EQ(model->speciesID().data(), id.data());
        EXPECT_EQ(model->tuning(), TuckitPudgiesTuning::catalogue());
        EXPECT_EQ(model->state(), TuckitPudgiesState::idle);
    }
    // Near misses must all throw, so matching is exact: an unknown name, wrong case, empty text, a
    // trailing space and a hyphenated form of the line's name.
    for (const char* other : {"pudge", "Button", "", "button ", "tuckit-pudgies"}) {
        EXPECT_THROW(TuckitPudgiesModel{other}, std::invalid_argument) << other;
    }
}

}  // namespace
