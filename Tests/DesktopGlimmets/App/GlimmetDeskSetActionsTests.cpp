/*
 * Checks GlimmetDeskSetActions through a fake Shell whose lambdas write into the fixture's
 * vectors. Each test compares the status line from restoreDeskSet or surpriseMe with the species
 * it tried to spawn or show. The catalog lists four species. "wip" is hidden, and canSpawn turns
 * it down. `visible` stands for creatures already on the desktop. `refusedBySpawnPath` makes spawn
 * report failure after the attempt has been recorded. The lambdas capture `this` and append across
 * calls, so every case clears the vectors first.
 */
#include "App/GlimmetDeskSetActions.h"
#include "Collection/GlimmetDeskSetLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// The display name is the id itself, and the listing is available unless the caller says
// otherwise.
GlimmetSpeciesListing listing(std::string id, GlimmetPublicationStatus publication = GlimmetPublicationStatus::available) {
    GlimmetSpeciesListing result;
    result.id = id;
    result.displayName = id;
    result.publication = publication;
    return result;
}

class DeskSetFixture : public ::testing::Test {
protected:
    std::vector<std::string> visible;
    std::set<std::string> refusedBySpawnPath;
    std::vector<std::string> spawned;
    std::vector<std::string> shown;

    GlimmetDeskSetActions actions() {
        GlimmetDeskSetActions::Shell shell;
        // Catalog order matters, because surpriseMe's index counts through the spawnable species
        // in this order: zira, ghostie, dedaz.
        shell.catalog = {listing("zira"), listing("ghostie"), listing("wip", GlimmetPublicationStatus::hidden),
                         listing("dedaz")};
        // This is read when the action runs, so assigning `visible` before a call takes effect
        // without building a new shell.
        shell.visibleDesktopSpeciesIds = [this] { return visible; };
        shell.canSpawn = [](const std::string& id) { return id != "wip"; };
        shell.spawn = [this](const std::string& id) {
            spawned.push_back(id);
            // Every attempt is recorded, refused ones included, so `spawned` lists attempts, not
            // successes.
            return !refusedBySpawnPath.contains(id);
        };
        shell.showLiveCreature = [this](const std::string& id) { shown.push_back(id); };
        return GlimmetDeskSetActions(shell);
    }

    // The library holds a single set with id "set-1"; a test that asks for any other id reaches
    // the unknown-set path.
    static GlimmetDeskSetLibrary library(std::vector<std::string> members) {
        GlimmetDeskSet deskSet;
        deskSet.id = "set-1";
        deskSet.name = "Desk";
        deskSet.memberSpeciesIds = std::move(members);
        return GlimmetDeskSetLibrary({deskSet});
    }
};

TEST_F(DeskSetFixture, StatusLinesCountRestoredAndUnavailableMembers) {
    struct Case {
        std::vector<std::string> members;
        std::vector<std::string> visible;
        QString expected;
        std::vector<std::string> spawned;
        std::vector<std::string> shown;
    };
    // In case one, " zira\n" trims to a second "zira", so zira is spawned once and ghostie once,
    // giving 2 restored. Members that are already visible are shown rather than spawned. Blank
    // members make a set count as empty. An id missing from the catalog, or "wip" failing
    // canSpawn, counts as unavailable and is never spawned.
    const std::vector<Case> cases = {
        {{"zira", " zira\n", "ghostie"}, {}, "Restored 2 Glimmets", {"zira", "ghostie"}, {}},
        {{"zira", "ghostie"}, {"zira", "ghostie"}, "Restored 2 Glimmets", {}, {"zira", "ghostie"}},
        {{}, {}, "This Desk Set is empty.", {}, {}},
        {{"  ", ""}, {}, "This Desk Set is empty.", {}, {}},
        {{"unknown"}, {}, "Restored 0 Glimmets\n1 unavailable", {}, {}},
        {{"wip", "zira"}, {}, "Restored 1 Glimmets\n1 unavailable", {"zira"}, {}},
    };
    for (const auto& c : cases) {
        visible = c.visible;
        spawned.clear();
        shown.clear();
        // A fresh actions object is built per case, so only the fixture fields carry over between
        // cases.
        EXPECT_EQ(actions().restoreDeskSet(library(c.members), "set-1"), c.expected);
        EXPECT_EQ(spawned, c.spawned);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DeskSetFixture, ASpawnTheSpawnPathRefusesCountsAsUnavailableAndUnknownSetsChangeNothing) {
    // ghostie's spawn is attempted but refused, so of three members two are restored and one is
    // unavailable.
    refusedBySpawnPath = {"ghostie"};
    EXPECT_EQ(actions().restoreDeskSet(library({"zira", "ghostie", "dedaz"}), "set-1"),
              "Restored 2 Glimmets\n1 unavailable");
    spawned.clear();
    // An unknown set id returns a null QString and spawns nothing.
    EXPECT_EQ(actions().restoreDeskSet(library({"zira"}), "other"), QString());
    EXPECT_TRUE(spawned.empty());
}

TEST_F(DeskSetFixture, SurpriseMePrefersSpeciesNotPickedLatelyAndSavesTheRingBeforeSpawning) {
    struct Case {
        std::vector<std::string> recent;
        std::int64_t index;
        std::string picked;
        std::vector<std::string> ring;
    };
    // Spawnable, in catalogue order: zira, ghostie, dedaz ("wip" is refused by the gate).
    const std::vector<Case> cases = {
        {{"zira", "ghostie"}, 0, "dedaz", {"dedaz", "zira", "ghostie"}},
        {{"zira", "ghostie", "dedaz"}, 1, "ghostie", {"ghostie", "zira", "dedaz"}},
        {{}, 99, "dedaz", {"dedaz"}},
    };
    for (const auto& c : cases) {
        spawned.clear();
        std::vector<std::string> saved;
        const QString line = actions().surpriseMe(
            c.recent,
            [&](const std::vector<std::string>& ring) {
                // This runs inside the save callback, so an empty `spawned` proves the ring is
                // stored before any spawn.
                EXPECT_TRUE(spawned.empty()) << "the ring is saved before the spawn";
                saved = ring;
            },
            [&](std::int64_t) { return c.index; });
        EXPECT_EQ(line, QString::fromStdString("Showing " + c.picked));
        EXPECT_EQ(spawned, std::vector<std::string>{c.picked});
        EXPECT_EQ(saved, c.ring);
    }
}

// Nothing passes canSpawn, so the ring is not saved and nothing is spawned.
TEST_F(DeskSetFixture, SurpriseMeWithNothingSpawnableChangesNothing) {
    GlimmetDeskSetActions::Shell shell;
    shell.catalog = {listing("wip", GlimmetPublicationStatus::hidden)};
    shell.canSpawn = [](const std::string&) { return false; };
    shell.spawn = [this](const std::string& id) {
        spawned.push_back(id);
        return true;
    };
    bool remembered = false;
    EXPECT_EQ(GlimmetDeskSetActions(shell).surpriseMe({"wip"}, [&](const auto&) { remembered = true; }),
              "Nothing to show right now.");
    EXPECT_FALSE(remembered);
    EXPECT_TRUE(spawned.empty());
}

// canBuild narrows the candidates further. Because ghostie can't be built, it is never picked even
// when it is the only species not recently shown.
TEST_F(DeskSetFixture, SurpriseMeNamesOnlyACreatureItSummoned) {
    // "ghostie" is listed but the catalogue has no creature for it yet; "dedaz" the spawn path refuses.
    const std::set<std::string> buildable = {"zira", "dedaz", "wip"};
    // dedaz's spawn is attempted and refused, which produces "Nothing to show" instead of its
    // name.
    refusedBySpawnPath = {"dedaz"};
    const struct {
        std::vector<std::string> recent;
        QString line;
        std::vector<std::string> spawned;
    } cases[] = {
        {{"dedaz"}, "Showing zira", {"zira"}},                     // ghostie is never a candidate
        {{"zira"}, "Nothing to show right now.", {"dedaz"}},       // refused: no name
        {{"zira", "dedaz"}, "Showing zira", {"zira"}},             // all remembered: any candidate, index 0
    };
    for (const auto& c : cases) {
        spawned.clear();
        GlimmetDeskSetActions::Shell shell;
        shell.catalog = {listing("zira"), listing("ghostie"), listing("dedaz")};
        shell.canSpawn = [](const std::string&) { return true; };
        shell.canBuild = [&](const std::string& id) { return buildable.contains(id); };
        shell.spawn = [this](const std::string& id) {
            spawned.push_back(id);
            return !refusedBySpawnPath.contains(id);
        };
        EXPECT_EQ(GlimmetDeskSetActions(shell).surpriseMe(c.recent, [](const auto&) {}, [](std::int64_t) { return 0; }),
                  c.line);
        EXPECT_EQ(spawned, c.spawned);
    }
}

// For sizes 0 and 1 the result is 0. With 3, two hundred draws leave a value unseen only with a
// vanishingly small chance, about 3·(2/3)^200.
TEST(GlimmetDeskSetActionsRandom, UniformIndexStaysInRange) {
    EXPECT_EQ(GlimmetDeskSetActions::uniformRandomIndex(0), 0);
    EXPECT_EQ(GlimmetDeskSetActions::uniformRandomIndex(1), 0);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 200; ++i) {
        const auto index = GlimmetDeskSetActions::uniformRandomIndex(3);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace glimmets
