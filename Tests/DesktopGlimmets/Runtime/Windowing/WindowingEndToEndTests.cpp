// One creature on a real display clock, real panel and a preferences file: spawned by id, it stands on
// the bottom of the screen, falls and lands when put in the air, and is back at its saved place after a
// restart. Offscreen in the unit run; under a virtual X display (xcb) from Tests/EndToEnd, where it
// also checks what the X server holds.

#include "Runtime/Persistence/GlimmetPersistStore.h"

#include "TemporaryDirectory.h"
#include "WindowingLaunchSupport.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

constexpr const char* speciesId = "e2e-faller";

// A creature of its own, spawned by id through a catalogue that is not the application's.
struct TestCatalogue : OneSpeciesCatalogue {
    TestCatalogue()
        : OneSpeciesCatalogue(speciesId, "Test Faller", [] {
              auto model = std::make_unique<FallingModel>();
              model->airborne = true;  // it drops in where it is spawned
              return model;
          }) {}
};

// A launch of the test creature.
struct Launch : HostLaunch {
    using HostLaunch::HostLaunch;
    FallingModel& model() { return HostLaunch::model<FallingModel>(); }
    void spawn(const GlimmetDefinitionCatalog& catalog) { HostLaunch::spawn(catalog, speciesId); }
};

}  // namespace

TEST(WindowingEndToEnd, ACreatureStandsFallsLandsAndComesBackAfterARestart) {
    ensureWidgetApplication();
    if (expectX11()) {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }
    TemporaryDirectory folder;
    const auto file = folder / "standard.json";
    TestCatalogue catalogue;

    double savedX = 0;
    {
        Launch launch(file);
        launch.spawn(*catalogue.catalog);
        // Spawned 96 points above the floor, it drops and stands on the bottom of the screen.
        ASSERT_TRUE(launch.runUntil([&] { return !launch.model().isAirborne(); }));
        EXPECT_EQ(launch.model().lands, 1);
        EXPECT_EQ(launch.frame().y, launch.floor());
        ASSERT_TRUE(launch.runFrames(12));
        EXPECT_EQ(launch.model().lands, 1);
        EXPECT_TRUE(launch.clock.isRunning());

        // Put in the air elsewhere, it falls and lands there.
        savedX = launch.screens.mainScreen()->visibleFrame.minX() + 200;
        launch.controller->applyFrame({savedX, launch.floor() + 300}, launch.controller->preferredSize());
        launch.model().release({0, 0});
        ASSERT_TRUE(launch.runUntil([&] { return !launch.model().isAirborne(); }));
        EXPECT_EQ(launch.model().lands, 2);
        EXPECT_EQ(launch.frame(), (DesktopRect{savedX, launch.floor(), 104, 80}));
        EXPECT_TRUE(launch.runUntil([&] { return serverAgrees(launch.controller->panel()); }));
        expectServerAgrees(launch.controller->panel());
        if (GlimmetPanelWindowSystem::shared().isX11()) {
            // Clicks fall through everywhere but on the drawn body.
            const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&launch.controller->panel());
            ASSERT_TRUE(shape);
            QRegion input;
            for (const QRect& r : *shape) input += r;
            EXPECT_EQ(input, QRegion(QRect(26, 20, 52, 60)));
        }
        launch.controller->persistPosition();
        launch.controller.reset();
    }

    // What the next launch finds in the file.
    {
        auto stored = JsonFilePreferencesSuite::open("check", file);
        EXPECT_EQ(stored->doubleValue("desktopglimmets.e2e-faller.origin.x"), savedX);
        EXPECT_EQ(stored->doubleValue("macgrommles.e2e-faller.origin.x"), savedX);
        EXPECT_TRUE(stored->contains("desktopglimmets.e2e-faller.origin.y"));
        const auto roster = GlimmetPersistStore(*stored).load();
        ASSERT_EQ(roster.instances.size(), 1u);
        EXPECT_EQ(roster.instances[0].instanceId, speciesId);
        EXPECT_EQ(roster.instances[0].originX, savedX);
    }

    Launch relaunch(file);
    relaunch.spawn(*catalogue.catalog);
    EXPECT_EQ(relaunch.frame(), (DesktopRect{savedX, relaunch.floor(), 104, 80}));
    ASSERT_TRUE(relaunch.runFrames(18));
    EXPECT_EQ(relaunch.frame(), (DesktopRect{savedX, relaunch.floor(), 104, 80}));
    EXPECT_TRUE(relaunch.runUntil([&] { return serverAgrees(relaunch.controller->panel()); }));
    expectServerAgrees(relaunch.controller->panel());
}
