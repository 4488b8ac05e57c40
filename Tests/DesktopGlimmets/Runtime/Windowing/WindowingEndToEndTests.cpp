// One creature on a real display clock, real panel and a preferences file: spawned by id, it stands on
// the bottom of the screen, falls and lands when put in the air, and is back at its saved place after a
// restart. Offscreen in the unit run; under a virtual X display (xcb) from Tests/EndToEnd, where it
// also checks what the X server holds.

#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "JsonFilePreferencesSuite.h"
#include "TemporaryDirectory.h"
#include "WindowingTestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

constexpr const char* speciesId = "e2e-faller";

// A creature of its own, spawned by id through a catalogue that is not the application's.
struct TestCatalogue {
    GlimmetCreatureMakerRegistry makers;
    std::optional<GlimmetDefinitionCatalog> catalog;
    TestCatalogue() {
        makers.registerBehaviorMaker(speciesId, [] {
            auto model = std::make_unique<FallingModel>();
            model->airborne = true;  // it drops in where it is spawned
            return model;
        });
        makers.registerViewMaker(speciesId, [] { return std::make_unique<BlockView>(); });
        catalog.emplace(std::vector<GlimmetDefinitionCatalog::Listing>{{speciesId, "Test Faller"}}, makers);
    }
};

// One launch of the "app": its preferences suite over the file, clock, screens and probe.
struct Launch {
    std::shared_ptr<JsonFilePreferencesSuite> defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment;
    std::shared_ptr<GlimmetWindowController> controller;

    explicit Launch(const std::filesystem::path& file)
        : defaults(JsonFilePreferencesSuite::open("standard", file)),
          environment{*defaults, screens, probe, clock, notifications} {}

    FallingModel& model() { return static_cast<FallingModel&>(controller->behavior()); }
    DesktopRect frame() { return controller->panel().frame(); }
    double floor() { return screens.mainScreen()->visibleFrame.minY(); }

    void spawn(const GlimmetDefinitionCatalog& catalog) {
        auto definition = catalog.definition(speciesId);
        ASSERT_TRUE(definition && definition->isConstructible());
        controller = GlimmetWindowController::make(definition->makeBehavior(), definition->makeView(), definition->id,
                                                   definition->defaultXOffset, environment);
        controller->restoreSavedPosition();
        controller->show();
    }

    // Runs the event loop (and so the display clock) until the condition holds or time runs out.
    bool runUntil(const std::function<bool()>& condition, int milliseconds = 4000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }
    void runFor(int milliseconds) {
        runUntil([] { return false; }, milliseconds);
    }
};

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Where the server has the panel, in desktop space.
void expectServerAgrees(GlimmetPanel& panel) {
    auto& system = GlimmetPanelWindowSystem::shared();
    if (!system.isX11()) return;
    const auto server = system.serverGeometry(&panel);
    ASSERT_TRUE(server);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const DesktopRect frame = panel.frame();
    EXPECT_EQ(server->x(), primary.x() + qRound(frame.x));
    EXPECT_EQ(server->bottom() + 1, primary.bottom() + 1 - qRound(frame.y)) << "the feet are where the panel says";
}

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
        launch.runFor(200);
        EXPECT_EQ(launch.model().lands, 1);
        EXPECT_TRUE(launch.clock.isRunning());

        // Put in the air elsewhere, it falls and lands there.
        savedX = launch.screens.mainScreen()->visibleFrame.minX() + 200;
        launch.controller->applyFrame({savedX, launch.floor() + 300}, launch.controller->preferredSize());
        launch.model().release({0, 0});
        ASSERT_TRUE(launch.runUntil([&] { return !launch.model().isAirborne(); }));
        EXPECT_EQ(launch.model().lands, 2);
        EXPECT_EQ(launch.frame(), (DesktopRect{savedX, launch.floor(), 104, 80}));
        launch.runFor(100);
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
    relaunch.runFor(300);
    EXPECT_EQ(relaunch.frame(), (DesktopRect{savedX, relaunch.floor(), 104, 80}));
    expectServerAgrees(relaunch.controller->panel());
}
