/*
 * Checks how the stored member ids of a desk set are sorted against the state of each member. A
 * member already on the desktop is kept, one that is visible and can be spawned is spawned, and
 * anything else is skipped. Blank ids and repeated ids are dropped first. The snapshot takes the
 * visible desktop species that are in the catalogue, in catalogue order.
 */
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetDeskSetRestorePlan.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {
// The flags are, in order, visible to the user, can spawn, and on the desktop.
GlimmetDeskSetMemberState state(const std::string& id, bool visibleToUser, bool canSpawn, bool onDesktop) {
    return {id, visibleToUser, canSpawn, onDesktop};
}
}  // namespace

TEST(GlimmetDeskSetRestorePlan, SortsMembersIntoKeepSpawnAndSkip) {
    const std::map<std::string, GlimmetDeskSetMemberState> members{
        {"x", state("x", true, true, true)},        {"y", state("y", true, true, false)},
        {"hidden", state("hidden", false, true, true)}, {"stuck", state("stuck", true, false, true)},
        {"stuck2", state("stuck2", true, false, false)},
    };
    // " hidden\n" is trimmed to "hidden", and "y " repeats "y", so it is dropped. " " is blank and
    // is dropped rather than skipped. Hidden, stuck, stuck2 and the id with no state are skipped,
    // in input order.
    const auto plan = GlimmetDeskSetRestorePlan::resolve(
        {"x", "x", " ", "y", " hidden\n", "stuck", "dropped-from-catalogue", "stuck2", "y "}, members);
    EXPECT_EQ(plan, (GlimmetDeskSetRestorePlan{{"x"}, {"y"}, {"hidden", "stuck", "dropped-from-catalogue", "stuck2"}}));
    // Two are restored: one kept and one spawned.
    EXPECT_EQ(plan.restoredCount(), 2u);
    EXPECT_EQ(plan.skippedCount(), 4u);

    const auto simple = GlimmetDeskSetRestorePlan::resolve({"x", "x", "", "y"}, members);
    EXPECT_EQ(simple, (GlimmetDeskSetRestorePlan{{"x"}, {"y"}, {}}));
    EXPECT_EQ(simple.skippedCount(), 0u);
    EXPECT_EQ(GlimmetDeskSetRestorePlan::resolve({}, members), GlimmetDeskSetRestorePlan{});
}

TEST(GlimmetDeskSetSnapshot, VisibleCatalogueSpeciesInCatalogueOrder) {
    const std::vector<std::string> catalog{"duve", "vav", "zira"};
    // The hidden "vav", the second "zira", the blank id and "stranger", which is not in the
    // catalogue, drop out. " duve " is trimmed to "duve".
    const std::vector<GlimmetDesktopPresence> desktop{
        {"zira", true}, {"vav", false}, {" duve ", true}, {"zira", true}, {"stranger", true}, {"  ", true},
    };
    EXPECT_EQ(GlimmetDeskSetSnapshot::memberSpeciesIds(desktop, catalog), (std::vector<std::string>{"duve", "zira"}));
    EXPECT_TRUE(GlimmetDeskSetSnapshot::memberSpeciesIds({{"duve", false}}, catalog).empty());

    // The projection itself keeps visible ids the preferred order lacks, sorted, after the rest.
    EXPECT_EQ(GlimmetDesktopPresenceProjection::visibleCatalogSpeciesIds(
                  {{"b-stranger", true}, {"zira", true}, {"a-stranger", true}}, catalog),
              (std::vector<std::string>{"zira", "a-stranger", "b-stranger"}));
}

TEST(GlimmetDeskSetSnapshot, FollowsTheSpeciesCatalogue) {
    std::vector<std::string> catalog;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) catalog.push_back(listing.id);
    ASSERT_GE(catalog.size(), 3u);
    // Members come out in catalogue order, not desktop order, and the unknown id is left out.
    const std::vector<GlimmetDesktopPresence> desktop{{catalog[2], true}, {catalog[0], true}, {"not-a-species", true}};
    EXPECT_EQ(GlimmetDeskSetSnapshot::memberSpeciesIds(desktop, catalog),
              (std::vector<std::string>{catalog[0], catalog[2]}));
}
