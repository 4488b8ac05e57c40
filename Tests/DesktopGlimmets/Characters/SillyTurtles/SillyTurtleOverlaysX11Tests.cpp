// Duvived's saucer and Didida's T-rex on a virtual X display (Tests/EndToEnd/silly_turtle_overlays.sh),
// started through the models and run by the real display clock: the saucer's window stands directly
// above Duvived's panel for the beam, shows the saucer's pixel art and is gone after it; the T-rex's
// window rises at the dig site in its pixel art, chases Didida off one edge in its running frames, and
// he comes back at the other; the runtime ledger holds no overlay afterwards. Skipped in the offscreen
// unit run.

#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DididaTrexEffect.h"
#include "Characters/SillyTurtles/DididaView.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedUFOEffect.h"
#include "Characters/SillyTurtles/DuvivedView.h"
#include "DesktopCoordinateSpace.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "X11/X11Connection.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

void nap() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) nap();
    return condition();
}

// What the X server says of the windows, asked over a connection of its own.
class Server {
public:
    Server() : connection_(xcb_connect(nullptr, nullptr)) {
        if (!xcb_connection_has_error(connection_)) screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~Server() { xcb_disconnect(connection_); }
    bool connected() const { return screen_ != nullptr; }

    int level(xcb_window_t window) {
        std::vector<xcb_window_t> children;
        xcb_query_tree_reply_t* reply =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr);
        if (!reply) return -1;
        const xcb_window_t* first = xcb_query_tree_children(reply);
        children.assign(first, first + xcb_query_tree_children_length(reply));
        std::free(reply);
        const auto found = std::find(children.begin(), children.end(), window);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }
    bool isMapped(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return mapped;
    }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
};

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}

// The overlay as the server has it: mapped, directly above the turtle, at the frame the panel holds.
bool standsAbove(Server& server, GlimmetPanel& overlay, GlimmetPanel& turtle) {
    if (!server.isMapped(idOf(overlay)) || server.level(idOf(overlay)) != server.level(idOf(turtle)) + 1) return false;
    const auto geometry = GlimmetPanelWindowSystem::shared().serverGeometry(&overlay);
    return geometry && *geometry == qtRect(overlay.frame());
}

// Pixels of the overlay's window the server shows in the colours of these frames (the vector stand-ins
// share none of them).
int artPixelsOnScreen(const GlimmetPanel& overlay, const std::set<QRgb>& art) {
    const QRect area = qtRect(overlay.frame());
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
    return arttest::countColours(screen, area, art, {}).art;
}

std::vector<std::string> numberedFrames(const char* format, int count) {
    std::vector<std::string> stems;
    for (int frame = 0; frame < count; ++frame) {
        char stem[48];
        std::snprintf(stem, sizeof stem, format, frame);
        stems.emplace_back(stem);
    }
    return stems;
}

struct Desk {
    InMemoryPreferencesSuite defaults;
    QtGlimmetScreenSource screens;
    GlimmetDisplayClock clock;
    GlimmetNotificationCenter notifications;
    MacDockGeometryProbe probe{screens, GlimmetDisplayClock::systemEnvironment().uptime};
    GlimmetHostEnvironment environment{defaults, screens, probe, clock, notifications};

    Desk() { GlimmetRuntimeResourceLedger::shared().setEnabled(true); }
    ~Desk() { GlimmetRuntimeResourceLedger::shared().reset(); }
    DesktopRect visible() const { return screens.mainScreen()->visibleFrame; }
    static std::int64_t overlays() {
        return GlimmetRuntimeResourceLedger::shared().snapshot().current(GlimmetRuntimeResourceKind::vfxOverlayPanel);
    }
};

}  // namespace

TEST(SillyTurtleOverlaysX11, DuvivedsSaucerStandsDirectlyAboveHimForTheBeamAndIsGoneAfterIt) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_TRUE(GlimmetPanelWindowSystem::shared().isX11());
    Server server;
    ASSERT_TRUE(server.connected());
    arttest::useShippedBundle();
    const std::set<QRgb> saucerArt = arttest::artColours({DuvivedUFOEffectView::saucerStem});
    Desk desk;
    auto model = std::make_unique<DuvivedModel>(SillyTurtleTunings::duvived(), [] { return 0.5; });
    DuvivedModel& duvived = *model;
    auto host = GlimmetWindowController::make(std::move(model), std::make_unique<DuvivedView>(),
                                              std::string("e2e-duvived"), 0, desk.environment);
    auto companion = std::make_unique<DuvivedUFOEffectCompanion>(desk.screens);
    DuvivedUFOEffect& effect = companion->effect();
    host->addCompanion(std::move(companion));
    host->applyFrame({desk.visible().midX(), desk.visible().minY()}, host->preferredSize());
    host->show();
    duvived.setStandStillEnabled(true);

    ASSERT_TRUE(duvived.startAction(DuvivedAction::ufoTractorBeam));
    QElapsedTimer beam;
    beam.start();
    ASSERT_TRUE(spinUntil([&] { return standsAbove(server, effect.panel(), host->panel()); }, 3000));
    EXPECT_EQ(qtRect(effect.panel().frame()).size(), QSize(168, 180));
    EXPECT_EQ(effect.panel().frame().midX(), host->panelFrame().midX());
    EXPECT_EQ(Desk::overlays(), 1);
    // The saucer is its sprite, whole once faded in: about 90 x 38 points of it.
    // Looked for while the beam lasts: on a busy machine a look at the screen may take a while.
    int mostPixels = 0;
    spinUntil([&] {
        if (!server.isMapped(idOf(effect.panel()))) return true;
        mostPixels = std::max(mostPixels, artPixelsOnScreen(effect.panel(), saucerArt));
        return mostPixels > 2000;
    }, 8000);
    EXPECT_GT(mostPixels, 2000) << "pixels of the saucer's art";

    ASSERT_TRUE(spinUntil([&] { return !server.isMapped(idOf(effect.panel())); }, 8000));
    EXPECT_GE(beam.elapsed(), 3500) << "shown for the whole beam";
    EXPECT_EQ(Desk::overlays(), 0);
    host->putAway();
}

TEST(SillyTurtleOverlaysX11, DididasTrexRisesAtTheDigSiteChasesHimOffOneEdgeAndHeComesBackAtTheOther) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    Server server;
    ASSERT_TRUE(server.connected());
    arttest::useShippedBundle();
    const std::set<QRgb> risingArt = arttest::artColours(numberedFrames("didida-trex-reveal-%02d", 12));
    const std::set<QRgb> runningArt = arttest::artColours(numberedFrames("didida-trex-run-%02d", 6));
    Desk desk;
    auto model = std::make_unique<DididaModel>(SillyTurtleTunings::didida(), nullptr, nullptr, [] { return 0.9; });
    DididaModel& didida = *model;
    auto host = GlimmetWindowController::make(std::move(model), std::make_unique<DididaView>(),
                                              std::string("e2e-didida"), 0, desk.environment);
    auto companion = std::make_unique<DididaTrexEffectCompanion>(desk.screens);
    DididaTrexEffect& effect = companion->effect();
    host->addCompanion(std::move(companion));
    // Near the left edge, facing right: the site lies ahead, and he flees left.
    const DesktopRect visible = desk.visible();
    host->applyFrame({visible.minX() + 120, visible.minY()}, host->preferredSize());
    host->show();
    didida.faceToward(1);
    ASSERT_TRUE(didida.startAction(DididaAction::trexReveal));
    ASSERT_TRUE(spinUntil([&] { return didida.digSiteAnchor().has_value(); }, 3000));
    const DesktopRect site = *didida.digSiteAnchor();

    ASSERT_TRUE(spinUntil([&] { return standsAbove(server, effect.panel(), host->panel()); }, 8000));
    EXPECT_EQ(effect.view().mode(), DididaTrexEffectMode::emerge);
    EXPECT_EQ(qtRect(effect.panel().frame()).size(), QSize(200, 220));
    EXPECT_EQ(effect.panel().frame().midX(), site.midX());
    EXPECT_EQ(Desk::overlays(), 1);
    // Out of the ground it is its pixel art, not the vector skeleton (a busy machine may paint the tall
    // frames late).
    EXPECT_TRUE(spinUntil([&] { return artPixelsOnScreen(effect.panel(), risingArt) > 4000; }, 8000))
        << artPixelsOnScreen(effect.panel(), risingArt) << " pixels of the rising T-rex's art";

    ASSERT_TRUE(spinUntil([&] { return effect.view().mode() == DididaTrexEffectMode::chase; }, 8000));
    EXPECT_LT(didida.facing(), 0);
    EXPECT_GT(effect.panel().frame().minX(), host->panelFrame().maxX()) << "behind him";
    ASSERT_TRUE(spinUntil([&] { return standsAbove(server, effect.panel(), host->panel()); }, 2000));
    EXPECT_EQ(effect.view().frameName().rfind("didida-trex-run-", 0), 0u) << effect.view().frameName();
    EXPECT_TRUE(spinUntil([&] { return artPixelsOnScreen(effect.panel(), runningArt) > 4000; }, 1500))
        << artPixelsOnScreen(effect.panel(), runningArt) << " pixels of the running T-rex's art";

    // He leaves by the left edge while the T-rex follows, then walks in at the right one.
    ASSERT_TRUE(spinUntil([&] { return host->panelFrame().maxX() < visible.minX(); }, 15000));
    EXPECT_EQ(didida.trexPhase(), DididaTrexPhase::flee);
    ASSERT_TRUE(spinUntil([&] { return didida.trexPhase() != DididaTrexPhase::flee; }, 15000));
    EXPECT_GT(host->panelFrame().minX(), visible.maxX() - host->panelFrame().width - 40);
    EXPECT_TRUE(spinUntil([&] { return !server.isMapped(idOf(effect.panel())); }, 2000));
    EXPECT_EQ(Desk::overlays(), 0);
    host->putAway();
}
