#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "../Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {
struct ControllerPersistenceTest : ::testing::Test, HostFixture {};
}  // namespace

TEST_F(ControllerPersistenceTest, PositionsAreSavedOnlyAtRestWithOneRosterEntry) {
    auto made = make("zira");
    made.controller->applyFrame({321, 40}, made.controller->preferredSize());
    made.model->airborne = true;
    made.controller->persistPosition();
    EXPECT_FALSE(defaults.contains("desktopglimmets.zira.origin.x"));
    EXPECT_FALSE(defaults.contains("desktopglimmets.persist.v2"));
    made.model->airborne = false;
    made.controller->persistPosition();
    made.controller->persistPosition();
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.zira.origin.x"), 321);
    EXPECT_EQ(defaults.doubleValue("macgrommles.zira.origin.y"), 40);
    const auto roster = GlimmetPersistStore(defaults).load();
    ASSERT_EQ(roster.instances.size(), 1u);
    EXPECT_EQ(roster.instances[0], (GlimmetPersistInstance{"zira", "zira", 321, 40, false, {}, {}}));
}

TEST_F(ControllerPersistenceTest, RestoreUsesTheSavedPlaceWhileItIsOnAScreen) {
    GlimmetPositionStore("zira", defaults, screens).save({500, 200});
    auto made = make("zira");
    made.controller->restoreSavedPosition();
    EXPECT_EQ(made.controller->panel().frame(), (DesktopRect{500, 200, 104, 80}));
    GlimmetPositionStore("zira", defaults, screens).save({5000, 200});
    made.controller->restoreSavedPosition();
    EXPECT_EQ(made.controller->panel().frame(), (DesktopRect{640 - 52, 40 + 96, 104, 80}));
}

TEST_F(ControllerPersistenceTest, ARestoredPlaceOnTheDockIslandStandsOnTheDock) {
    dockWindows = {{400, 0, 480, 40}};
    GlimmetPositionStore("zira", defaults, screens).save({500, 44});
    auto made = make("zira");
    made.controller->restoreSavedPosition();
    EXPECT_TRUE(made.controller->dockExitOnDock());
    GlimmetPositionStore("zira", defaults, screens).save({100, 44});
    made.controller->restoreSavedPosition();
    EXPECT_FALSE(made.controller->dockExitOnDock()) << "beside the island";
}

TEST_F(ControllerPersistenceTest, TheUserScaleResizesAroundTheFeetAndIsStored) {
    auto made = make("zira");  // a registered standard character
    made.controller->applyFrame({300, 100}, made.controller->preferredSize());
    made.controller->setResolvedUserDisplayScale(1.25);
    EXPECT_EQ(defaults.doubleValue("glimmet.user-display-scale.zira"), 1.25);
    const DesktopRect frame = made.controller->panel().frame();
    EXPECT_EQ(frame.width, 130);
    EXPECT_EQ(frame.height, 100);
    EXPECT_EQ(frame.midX(), 352);
    EXPECT_EQ(frame.minY(), 100);
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.zira.origin.x"), 287) << "the new place is saved";
    defaults.remove("desktopglimmets.zira.origin.x");
    made.controller->setResolvedUserDisplayScale(1.2501);  // within half a point: nothing happens
    EXPECT_FALSE(defaults.contains("desktopglimmets.zira.origin.x"));
    // A species without a profile ignores scale requests.
    auto other = make("faller");
    other.controller->setResolvedUserDisplayScale(2);
    EXPECT_FALSE(defaults.contains("glimmet.user-display-scale.faller"));
}
