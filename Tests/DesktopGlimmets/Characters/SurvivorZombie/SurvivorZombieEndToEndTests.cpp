// A scout on a real display clock and panel, its draws injected and its walk brisk so that it soon
// reaches a waypoint and keeps lookout: its speech bubble's window is mapped directly above the scout's window in the X
// server's stacking order, centred 6 points above its panel, and is gone when the lookout ends. Runs only
// under a virtual X display (Tests/EndToEnd/survivors_and_zombies_on_the_desktop.sh). Set
// GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a screen capture with the bubble.

#include "Characters/SurvivorZombie/SurvivorSpeechBubbleOverlay.h"
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"
#include "Characters/SurvivorZombie/SurvivorZombieView.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

// The stacking order of the root's children, asked over a connection of its own.
class Server {
public:
    Server() : connection_(xcb_connect(nullptr, nullptr)) {
        if (!xcb_connection_has_error(connection_)) screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    }
    ~Server() { xcb_disconnect(connection_); }
    bool connected() const { return screen_ != nullptr; }

    int level(xcb_window_t window) {
        xcb_query_tree_reply_t* reply =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr);
        if (!reply) return -1;
        const xcb_window_t* first = xcb_query_tree_children(reply);
        const std::vector<xcb_window_t> children(first, first + xcb_query_tree_children_length(reply));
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

// Mapped, the next window up from the scout's, where its panel says.
bool mappedDirectlyAbove(Server& server, GlimmetPanel& bubble, GlimmetPanel& scout) {
    if (!server.isMapped(idOf(bubble)) || server.level(idOf(bubble)) != server.level(idOf(scout)) + 1) return false;
    return serverAgrees(bubble);
}

TEST(SurvivorZombieEndToEndX11, TheScoutsBubbleIsMappedDirectlyAboveItDuringItsLookout) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Server server;
    ASSERT_TRUE(server.connected());
    TemporaryDirectory folder;
    HostLaunch launch(folder / "standard.json");

    SurvivorTuning tuning = SurvivorTuning::scout();
    tuning.idleDuration = 0.4;
    tuning.patrolDuration = 30;
    tuning.patrolSpeed = 300;  // to its waypoint, where the solo routine begins, within seconds
    tuning.lookoutDuration = 3;
    auto model = std::make_unique<SurvivorModel>(SurvivorProfile::scout, tuning, [] { return 1.0; }, [] { return 0.5; });
    launch.controller = GlimmetWindowController::make(std::move(model), std::make_unique<SurvivorView>(),
                                                      std::string("survivor-scout"), -980, launch.environment);
    GlimmetSpeciesRegistrations::attachCompanions(*launch.controller);
    launch.controller->restoreSavedPosition();
    launch.controller->show();
    auto& scout = launch.model<SurvivorModel>();
    ASSERT_TRUE(launch.runUntil([&] {
        QWindow* window = launch.controller->panel().windowHandle();
        return window && window->isExposed();
    }));

    ASSERT_TRUE(launch.runUntil([&] { return scout.state() == SurvivorState::lookout; }, 15000));
    auto* companion = launch.controller->companion<GlimmetSpeechBubbleCompanion>();
    ASSERT_NE(companion, nullptr);
    auto* bubble = dynamic_cast<SurvivorSpeechBubbleOverlay*>(companion->overlay());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->bubbleView().text(), "Is something out there?");
    ASSERT_TRUE(launch.runUntil([&] { return mappedDirectlyAbove(server, bubble->panel(), launch.controller->panel()); },
                                3000))
        << "the bubble's window is the next one up from the scout's";
    const DesktopRect frame = bubble->panel().frame();
    const DesktopRect body = launch.frame();
    EXPECT_NEAR(frame.midX(), body.midX(), 0.5);
    EXPECT_NEAR(frame.y, body.maxY() + 6, 0.5);
    EXPECT_LE(frame.width, 240);
    launch.runFrames(6);
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
    }

    // The crouch that follows the lookout says nothing.
    ASSERT_TRUE(launch.runUntil([&] { return scout.state() == SurvivorState::crouchScan; }, 8000));
    EXPECT_TRUE(launch.runUntil([&] { return !server.isMapped(idOf(bubble->panel())); }, 3000));
    launch.controller->putAway();
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
