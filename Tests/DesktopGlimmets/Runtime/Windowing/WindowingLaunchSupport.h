#pragma once

#include "JsonFilePreferencesSuite.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "WindowingTestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace glimmets::testsupport {

// A catalogue that is not the application's, of one test species drawn as a block.
struct OneSpeciesCatalogue {
    GlimmetCreatureMakerRegistry makers;
    std::optional<GlimmetDefinitionCatalog> catalog;
    OneSpeciesCatalogue(const std::string& id, const std::string& name, GlimmetBehaviorMaker makeBehavior) {
        makers.registerBehaviorMaker(id, std::move(makeBehavior));
        makers.registerViewMaker(id, [] { return std::make_unique<BlockView>(); });
        catalog.emplace(std::vector<GlimmetDefinitionCatalog::Listing>{{id, name}}, makers);
    }
};

// One launch of the "app" on the real screens with its own display clock and Dock probe, over a
// preferences file that the next launch reads again.
struct HostLaunch {
    std::shared_ptr<JsonFilePreferencesSuite> defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment;
    std::shared_ptr<GlimmetWindowController> controller;

    explicit HostLaunch(const std::filesystem::path& file)
        : defaults(JsonFilePreferencesSuite::open("standard", file)),
          environment{*defaults, screens, probe, clock, notifications} {}

    template <class Model>
    Model& model() {
        return dynamic_cast<Model&>(controller->behavior());
    }
    DesktopRect frame() { return controller->panel().frame(); }
    double floor() { return screens.mainScreen()->visibleFrame.minY(); }

    // Made from the catalogue's definition, placed where it was saved and shown.
    void spawn(const GlimmetDefinitionCatalog& catalog, std::string_view id) {
        auto definition = catalog.constructibleDefinition(id);
        ASSERT_TRUE(definition);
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
    // Runs the event loop until the display clock has fired this many more frames (a creature that
    // is to stay put has had the time to move), or time runs out.
    bool runFrames(int frames, int milliseconds = 4000) { return runClockFrames(clock, frames, milliseconds); }
};

// Set by the end-to-end scripts, which run the kit's tests on a virtual X display.
inline bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Whether the server has the panel where the panel says (always on a platform without a server).
inline bool serverAgrees(GlimmetPanel& panel) {
    auto& system = GlimmetPanelWindowSystem::shared();
    if (!system.isX11()) return true;
    const auto server = system.serverGeometry(&panel);
    if (!server) return false;
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const DesktopRect frame = panel.frame();
    return server->x() == primary.x() + qRound(frame.x) && server->bottom() + 1 == primary.bottom() + 1 - qRound(frame.y);
}

// Where the server has the panel, in desktop space.
inline void expectServerAgrees(GlimmetPanel& panel) {
    auto& system = GlimmetPanelWindowSystem::shared();
    if (!system.isX11()) return;
    const auto server = system.serverGeometry(&panel);
    ASSERT_TRUE(server);
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const DesktopRect frame = panel.frame();
    EXPECT_EQ(server->x(), primary.x() + qRound(frame.x));
    EXPECT_EQ(server->bottom() + 1, primary.bottom() + 1 - qRound(frame.y)) << "the feet are where the panel says";
}

}  // namespace glimmets::testsupport
