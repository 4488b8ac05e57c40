/*
 * Tests how GlimmetWindowController persists and restores a creature through HostFixture's
 * preferences, screens and dock windows. Positions and the roster entry are written only when the
 * model is not airborne. Restore uses the saved place while it lies on a screen, and a restored
 * place on a dock window stands on the dock. The user scale resizes the panel around its feet and
 * is stored. Saving to a JSON-file suite leaves file writing to the suite's own writer.
 */
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "../Windowing/WindowingTestSupport.h"

#include "AtomicFile.h"
#include "JsonFilePreferencesSuite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {
struct ControllerPersistenceTest : ::testing::Test, HostFixture {};
}  // namespace

TEST_F(ControllerPersistenceTest, PositionsAreSavedOnlyAtRestWithOneRosterEntry) {
    auto made = make("zira");
    made.controller->applyFrame({321, 40}, made.controller->preferredSize());
    // While airborne, persistPosition writes neither the origin keys nor the roster.
    made.model->airborne = true;
    made.controller->persistPosition();
    EXPECT_FALSE(defaults.contains("desktopglimmets.zira.origin.x"));
    EXPECT_FALSE(defaults.contains("desktopglimmets.persist.v2"));
    made.model->airborne = false;
    made.controller->persistPosition();
    // Two saves at rest still leave one roster entry for zira.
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
    // x = 5000 is off every screen, so restore falls back: 640 − 52 centres the 104-wide panel,
    // and y is 40 + 96.
    EXPECT_EQ(made.controller->panel().frame(), (DesktopRect{640 - 52, 40 + 96, 104, 80}));
}

TEST_F(ControllerPersistenceTest, ARestoredPlaceOnTheDockIslandStandsOnTheDock) {
    // One dock window spanning x 400 to 880; a saved x of 500 lies over it, and x 100 lies beside
    // it.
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
    // 1.25 × 104 = 130 and 1.25 × 80 = 100; the midpoint stays at 300 + 52 = 352 and the bottom at
    // 100, so the new origin x is 352 − 65 = 287.
    EXPECT_EQ(frame.width, 130);
    EXPECT_EQ(frame.height, 100);
    EXPECT_EQ(frame.midX(), 352);
    EXPECT_EQ(frame.minY(), 100);
    EXPECT_EQ(defaults.doubleValue("desktopglimmets.zira.origin.x"), 287) << "the new place is saved";
    defaults.remove("desktopglimmets.zira.origin.x");
    // A change this small leaves both the frame and the saved origin alone.
    made.controller->setResolvedUserDisplayScale(1.2501);  // within half a point: nothing happens
    EXPECT_FALSE(defaults.contains("desktopglimmets.zira.origin.x"));
    // A species without a profile ignores scale requests.
    auto other = make("faller");
    // faller has no resize profile, so no scale key is written.
    other.controller->setResolvedUserDisplayScale(2);
    EXPECT_FALSE(defaults.contains("glimmet.user-display-scale.faller"));
}

// Saving a position on the main thread, even inside the frame pass, only changes values in memory: the
// preference file is written by the suite's writer, once for the whole save.
TEST_F(ControllerPersistenceTest, SavingAPositionDoesNoFileWorkOnTheCallingThread) {
    TemporaryDirectory folder;
    auto suite = JsonFilePreferencesSuite::open("standard", folder / "standard.json");
    std::mutex mutex;
    std::vector<std::thread::id> writes;
    suite->setWriteObserver([&] {
        std::lock_guard lock(mutex);
        writes.push_back(std::this_thread::get_id());
    });
    // Same screens, probe, clock and notifications as the fixture, but backed by the file suite,
    // so the controller's writes reach disk through it.
    GlimmetHostEnvironment fileEnvironment{*suite, screens, probe, clock, notifications};
    auto controller = GlimmetWindowController::make(std::make_unique<FallingModel>(), std::make_unique<BlockView>(),
                                                    std::string("zira"), 0, fileEnvironment);
    controller->applyFrame({321, 40}, controller->preferredSize());
    controller->persistPosition();
    // The value can be read from the suite straight after the save, before any flush.
    EXPECT_EQ(suite->doubleValue("desktopglimmets.zira.origin.x"), 321) << "visible at once";
    {
        std::lock_guard lock(mutex);
        // Any write observed so far ran on a thread other than this one.
        for (const auto& id : writes) EXPECT_NE(id, std::this_thread::get_id());
    }
    // After flushing, exactly one write must have happened, and not on this thread.
    ASSERT_TRUE(suite->flush());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(writes.size(), 1u) << "the canonical and legacy keys and the roster go out in one write";
        for (const auto& id : writes) EXPECT_NE(id, std::this_thread::get_id());
    }
    const std::string written = AtomicFile::read(folder / "standard.json").contents;
    EXPECT_NE(written.find("desktopglimmets.zira.origin.x"), std::string::npos);
    EXPECT_NE(written.find("desktopglimmets.persist.v2"), std::string::npos);
    // The controller is released while the suite and folder still exist.
    controller.reset();
}
