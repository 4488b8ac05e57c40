#include "App/GlimmetDeskSetActions.h"
#include "Collection/GlimmetDeskSetLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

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
        shell.catalog = {listing("zira"), listing("ghostie"), listing("wip", GlimmetPublicationStatus::hidden),
                         listing("dedaz")};
        shell.visibleDesktopSpeciesIds = [this] { return visible; };
        shell.canSpawn = [](const std::string& id) { return id != "wip"; };
        shell.spawn = [this](const std::string& id) {
            spawned.push_back(id);
            return !refusedBySpawnPath.contains(id);
        };
        shell.showLiveCreature = [this](const std::string& id) { shown.push_back(id); };
        return GlimmetDeskSetActions(shell);
    }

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
        EXPECT_EQ(actions().restoreDeskSet(library(c.members), "set-1"), c.expected);
        EXPECT_EQ(spawned, c.spawned);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DeskSetFixture, ASpawnTheSpawnPathRefusesCountsAsUnavailableAndUnknownSetsChangeNothing) {
    refusedBySpawnPath = {"ghostie"};
    EXPECT_EQ(actions().restoreDeskSet(library({"zira", "ghostie", "dedaz"}), "set-1"),
              "Restored 2 Glimmets\n1 unavailable");
    spawned.clear();
    EXPECT_EQ(actions().restoreDeskSet(library({"zira"}), "other"), QString());
    EXPECT_TRUE(spawned.empty());
}

}  // namespace
}  // namespace glimmets
