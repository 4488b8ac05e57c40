#include "../../Characters/ShippedArtTestSupport.h"
#include "ContextMenuTestSupport.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

// Every creature's menu, the default one or its species' own, begins with "Pose inspect" while the
// developer setting is on and its species has stems, and has no such item while it is off.
TEST(GlimmetContextMenu, PoseInspectLeadsEveryConstructibleSpeciesMenuOnlyWhileTheSettingIsOn) {
    HostFixture f;
    // One stem per species: its own prefix followed by "idle".
    f.environment.poseStemsWithPrefix = [](std::string_view prefix) {
        return std::vector<std::string>{std::string(prefix) + "idle"};
    };
    int species = 0;
    for (const auto& definition : GlimmetCatalog::all()) {
        if (!definition.isConstructible()) continue;
        auto behavior = definition.makeBehavior();
        auto view = definition.makeView();
        ASSERT_TRUE(behavior && view) << definition.id;
        auto controller = GlimmetWindowController::make(std::move(behavior), std::move(view), definition.id,
                                                        definition.defaultXOffset, f.environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        ++species;
        f.defaults.set("desktopglimmets.debug.poseInspectorEnabled", false);
        EXPECT_EQ(menuItem(*GlimmetContextMenu::makeDefaultMenu(*controller), "Pose inspect"), nullptr) << definition.id;
        f.defaults.set("desktopglimmets.debug.poseInspectorEnabled", true);
        const auto titles = menuTitles(*GlimmetContextMenu::makeDefaultMenu(*controller));
        if (controller->poseInspectorStems().empty()) {
            EXPECT_EQ(std::count(titles.begin(), titles.end(), "Pose inspect"), 0) << definition.id;
            continue;
        }
        ASSERT_FALSE(titles.empty()) << definition.id;
        EXPECT_EQ(titles.front(), "Pose inspect") << definition.id;
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Pose inspect"), 1) << definition.id;
    }
    EXPECT_GE(species, 2) << "the default creature and Duve at least";
    // Views with sprites queue their poses for decoding; none may be left running at exit.
    arttest::waitForAllBackgroundDecodes();
}
