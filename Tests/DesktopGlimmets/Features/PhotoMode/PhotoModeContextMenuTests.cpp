/*
 * Checks that a creature's context menu carries photo mode's focus and freeze items only while
 * photo mode is on, and that choosing them acts on the session. The first test builds a window
 * controller for every constructible catalog species in turn, switches photo mode through the
 * fixture's settings, and compares the head of each menu's titles with the expected list. The
 * second triggers items by title on one spawned creature and reads back the session's focus and
 * the creature's paused state.
 */
#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "PhotoModeTestSupport.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Gives the first count titles, or all of them when there are fewer: with 5 titles and count 3 it
// gives three, with 2 titles it gives both, so the min keeps the end iterator inside the vector.
std::vector<std::string> leading(const std::vector<std::string>& titles, std::size_t count) {
    return {titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(std::min(count, titles.size()))};
}

}  // namespace

// Every creature's menu, the default one or its species' own, begins with photo mode's two items
// while photo mode is on, ahead of "Pose inspect", and names them after the creature's state.
TEST(GlimmetContextMenu, PhotoModeItemsLeadEveryConstructibleSpeciesMenuOnlyWhilePhotoModeIsOn) {
    PhotoModeFixture f;
    // Any prefix now answers one stem ending in "idle", so a controller looking up stems by its
    // own prefix finds a pose, whatever its species.
    f.host.environment.poseStemsWithPrefix = [](std::string_view prefix) {
        return std::vector<std::string>{std::string(prefix) + "idle"};
    };
    f.session.start();
    f.host.defaults.set("desktopglimmets.debug.poseInspectorEnabled", true);
    int species = 0;
    for (const auto& definition : GlimmetCatalog::all()) {
        if (!definition.isConstructible()) continue;
        auto behavior = definition.makeBehavior();
        auto view = definition.makeView();
        ASSERT_TRUE(behavior && view) << definition.id;
        auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), definition.id,
                                                        definition.defaultXOffset, f.host.environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        // Held in f.hosts so the session's list of live creatures includes it; the list is cleared
        // at the end of the pass, so each species is tested alone.
        f.hosts.push_back(controller);
        ++species;

        f.setPhotoMode(false);
        const auto off = menuTitles(*GlimmetContextMenu::makeDefaultMenu(*controller));
        for (const char* title : {"Focus", "Unfocus", "Freeze", "Unfreeze"}) {
            EXPECT_EQ(std::count(off.begin(), off.end(), title), 0) << definition.id << " " << title;
        }

        f.setPhotoMode(true);
        // "Pose inspect" is expected in the head of the menu only when the controller has stems to
        // inspect.
        const bool inspects = !controller->poseInspectorStems().empty();
        std::vector<std::string> expected{"Focus", "Freeze"};
        if (inspects) expected.push_back("Pose inspect");
        EXPECT_EQ(leading(menuTitles(*GlimmetContextMenu::makeDefaultMenu(*controller)), expected.size()), expected)
            << definition.id;

        // With the pose inspector on, freezing keeps the focus.
        ASSERT_TRUE(f.session.toggleFocus(*controller));
        ASSERT_TRUE(f.session.toggleFreeze(*controller));
        expected[0] = "Unfocus";
        expected[1] = "Unfreeze";
        EXPECT_EQ(leading(menuTitles(*GlimmetContextMenu::makeDefaultMenu(*controller)), expected.size()), expected)
            << definition.id;
        // Drops this creature before the next species is built, so its focus and freeze do not
        // carry into the next menu.
        f.hosts.clear();
    }
    EXPECT_GE(species, 2) << "the default creature and Duve at least";
    arttest::waitForAllBackgroundDecodes();
}

// The items' actions go to the session.
TEST(GlimmetContextMenu, PhotoModeItemsToggleFocusAndFreezing) {
    PhotoModeFixture f;
    GlimmetWindowController& duve = f.spawn();
    f.session.start();
    f.setPhotoMode(true);
    // Builds a fresh menu on each call, since the titles change after every toggle; answers false
    // when no item has that title, which stops the test at the ASSERT.
    auto choose = [&duve](const std::string& title) {
        const auto menu = GlimmetContextMenu::makeDefaultMenu(duve);
        QAction* item = menuItem(*menu, title);
        if (item) item->trigger();
        return item != nullptr;
    };
    ASSERT_TRUE(choose("Focus"));
    EXPECT_EQ(f.session.focusedController(), &duve);
    ASSERT_TRUE(choose("Unfocus"));
    EXPECT_EQ(f.session.focusedController(), nullptr);
    ASSERT_TRUE(choose("Freeze"));
    EXPECT_TRUE(duve.isPhotoPaused());
    ASSERT_TRUE(choose("Unfreeze"));
    EXPECT_FALSE(duve.isPhotoPaused());
}
