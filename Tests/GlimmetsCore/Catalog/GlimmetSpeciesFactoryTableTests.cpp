/*
 * Checks the species factory table through its two entry points: rows() for whole-table rules and
 * row(id) for single lookups. The first test walks every row once, requiring unique ids in a
 * lowercase hyphenated grammar, whole-number default x offsets and non-empty model and view class
 * names, with 174 distinct ids in all. It then counts rows per model class, so only the listed
 * family models may be shared, each by its exact count. The second test pins a sample of rows
 * field by field, and the third shows that lookup matches ids exactly and nothing else.
 */
#include "Catalog/GlimmetSpeciesFactoryTable.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

using namespace glimmets;

TEST(GlimmetSpeciesFactoryTable, OneRowPerSpeciesWithWellFormedIds) {
    const auto& rows = GlimmetSpeciesFactoryTable::rows();
    std::set<std::string> ids;
    // The grammar accepts ids such as "sb-biscuit" or "existential-dread-coffee-drinker" but
    // rejects uppercase letters, a leading or trailing hyphen, two hyphens in a row, and the empty
    // string.
    const std::regex grammar("[a-z0-9]+(-[a-z0-9]+)*");
    for (const auto& row : rows) {
        EXPECT_TRUE(ids.insert(row.speciesID).second) << "twice: " << row.speciesID;
        EXPECT_TRUE(std::regex_match(row.speciesID, grammar)) << row.speciesID;
        // Casting to long drops any fraction, so an offset of -57.0 passes, while -57.5 would come
        // back as -57 and fail.
        EXPECT_EQ(row.defaultXOffset, static_cast<double>(static_cast<long>(row.defaultXOffset))) << row.speciesID;
        EXPECT_FALSE(row.modelClass.empty());
        EXPECT_FALSE(row.viewClass.empty());
    }
    // insert adds nothing for a repeated id, so this counts distinct ids; it matches the row count
    // only when no row repeats.
    EXPECT_EQ(ids.size(), 174u);

    // Families share one model class; the rest have a model of their own.
    std::map<std::string, int> perModel;
    for (const auto& row : rows) ++perModel[row.modelClass];
    const std::map<std::string, int> families{
        {"PeanutButterJellyStandaloneModel", 2}, {"StickFighterModel", 2}, {"SurvivorModel", 2},
        {"ZombieModel", 2}, {"TuckitPudgiesModel", 6}, {"PawsUpModel", 6},
        {"SpringLoadedGrumpModel", 12}, {"VodizadaBobbleheadModel", 40},
    };
    // Any model not in the families map must have exactly one row; for example "ParatrooperModel"
    // must appear once, while "VodizadaBobbleheadModel" must appear 40 times.
    for (const auto& [model, count] : perModel) {
        const auto family = families.find(model);
        EXPECT_EQ(count, family == families.end() ? 1 : family->second) << model;
    }
}

TEST(GlimmetSpeciesFactoryTable, RowsAsListed) {
    const std::vector<GlimmetSpeciesFactoryRow> expected{
        {"paratrooper", 0, "ParatrooperModel", "GlimmetView"},
        {"biscuit", 174, "SquishyBiscuitModel", "SquishyBiscuitView"},
        {"sb-biscuit", 166, "BiscuitModel", "BiscuitView"},
        {"biscuit-bobblehead", -57, "VodizadaBobbleheadModel", "VodizadaBobbleheadView"},
        {"existential-dread-coffee-drinker", -77, "VodizadaBobbleheadModel", "VodizadaBobbleheadView"},
        {"vuzi-bobblehead", -83, "VodizadaBobbleheadModel", "VodizadaBobbleheadView"},
        {"zuvudo-bobblehead", -83, "VodizadaBobbleheadModel", "VodizadaBobbleheadView"},
        {"duve", -95, "DuveModel", "DuveView"},
        {"dino-rexy", -95, "DinoRexyModel", "DinoRexyView"},
        {"pets-marmalade", -280, "PetModel", "PetView"},
        {"marmalade", 90, "PawsUpModel", "PawsUpView"},
        {"survivor-scout", -980, "SurvivorModel", "SurvivorView"},
        {"zombie-rusher", 420, "ZombieModel", "ZombieView"},
        {"stick-red", 200, "StickFighterModel", "StickFighterView"},
        {"jelly", -200, "PeanutButterJellyStandaloneModel", "PeanutButterJellyStandaloneView"},
        {"taffy", 171, "TuckitPudgiesModel", "TuckitPudgiesView"},
        {"scratch", -106, "SpringLoadedGrumpModel", "SpringLoadedGrumpView"},
        {"veveru", -110, "VevEruModel", "VevEruView"},
        {"booster", -107, "BoosterModel", "BoosterView"},
    };
    for (const auto& row : expected) {
        // The lookup result is compared with the whole expected row, so the offset and both class
        // names must match, not just the id.
        EXPECT_EQ(GlimmetSpeciesFactoryTable::row(row.speciesID), row) << row.speciesID;
    }
}

TEST(GlimmetSpeciesFactoryTable, LookupIsExact) {
    // None of these ids is found, which shows lookup does no case folding ("Paratrooper"), no
    // trimming (the padded forms) and no prefix matching ("booster-spring" against "booster"), and
    // that an empty id finds nothing.
    for (const char* id : {"Paratrooper", " paratrooper", "paratrooper ", "booster-spring", "guitar", ""}) {
        EXPECT_FALSE(GlimmetSpeciesFactoryTable::row(id)) << '"' << id << '"';
    }
}
