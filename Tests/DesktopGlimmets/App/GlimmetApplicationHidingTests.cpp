/*
 * Tests GlimmetApplicationHiding: Hide takes down this application's windows and remembers them,
 * Hide Others iconifies other applications' ordinary windows, and Show All brings back only what
 * each hid and is still wanted. The first tests use in-process windows and
 * FakeOtherApplicationsWindows. The last needs a virtual X display, where OtherClient, a second
 * connection to the server, makes the foreign windows, writes the window manager's properties and
 * hears the client messages sent to the root. Show All must come after the hides it undoes, and it
 * empties the remembered lists.
 */
#include "App/GlimmetApplicationHiding.h"
#include "../Runtime/Windowing/WindowingTestSupport.h"
#include "FakeOtherApplicationsWindows.h"
#include "Foundation/Log.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// Pumps events in 5 ms slices until the condition holds or the time runs out; the final check
// means a condition met on the last slice still counts.
bool spinUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

bool contains(const std::vector<QWidget*>& windows, const QWidget* window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Covers ordinary windows, a creature panel, a minimized window and one the application reshows
// and closes while hidden.
TEST(GlimmetApplicationHiding, HideTakesEveryWindowDownAndShowAllBringsBackWhatIsStillWanted) {
    testsupport::HostFixture host;
    auto staying = host.make("staying");
    auto putAway = host.make("put-away");
    staying.controller->show();
    putAway.controller->show();
    QWidget chrome;
    chrome.show();
    QWidget minimized;
    // A minimized window is neither hidden nor recorded, so Show All cannot un-minimize it.
    minimized.showMinimized();
    QWidget reopened;  // shown and closed again by the application while it is hidden

    GlimmetApplicationHiding hiding;
    // Shown after the hiding object exists, so only hideApplication decides whether it is taken
    // down.
    reopened.show();
    hiding.hideApplication();
    for (QWidget* window : {static_cast<QWidget*>(&chrome), static_cast<QWidget*>(&reopened),
                            static_cast<QWidget*>(&staying.controller->panel()),
                            static_cast<QWidget*>(&putAway.controller->panel())}) {
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(contains(hiding.hiddenWindows(), window));
    }
    EXPECT_TRUE(minimized.isVisible() && minimized.isMinimized()) << "a minimized window stays as it is";
    EXPECT_FALSE(contains(hiding.hiddenWindows(), &minimized));

    // Put away while everything is hidden: Show All must respect this and not bring the panel
    // back.
    putAway.controller->putAway();
    // The application closes it again while hidden, so it is no longer wanted and Show All leaves
    // it closed.
    reopened.show();
    reopened.hide();
    hiding.showAll();
    EXPECT_TRUE(chrome.isVisible());
    EXPECT_TRUE(staying.controller->isPanelVisible());
    EXPECT_FALSE(putAway.controller->isPanelVisible()) << "a creature put away while hidden stays away";
    EXPECT_FALSE(reopened.isVisible());
    EXPECT_TRUE(hiding.hiddenWindows().empty());
}

TEST(GlimmetApplicationHiding, HideOthersWithoutX11DoesNothingAndSaysSoOnce) {
    testsupport::ScopedTestApplication application;
    // On an X11 session Hide Others has a server to talk to, so this path cannot be reached there.
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "an X11 session";
    std::vector<std::string> lines;
    // Log lines from the platform component are dropped, since whichever test runs first receives
    // that one-off line.
    setLogSink([&](std::string_view component, std::string_view message) {
        // The platform's own line on the missing server comes once per process, from whichever test is first.
        if (component != "PlatformServices") lines.push_back(std::string(component) + ": " + std::string(message));
    });
    GlimmetApplicationHiding hiding;
    hiding.hideOthers();
    // A second call must not log again: exactly one line is expected.
    hiding.hideOthers();
    hiding.showAll();
    // The sink is reset before the asserts so later logging never reaches this test's local
    // vector.
    setLogSink({});
    EXPECT_TRUE(hiding.iconifiedForeignWindows().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Hide Others"), std::string::npos);
}

// Hide Others leaves this application's windows, docks, desktops and windows iconic already alone; Show
// All brings back only what it iconified and the user did not bring back meanwhile.
TEST(GlimmetApplicationHiding, HideOthersIconifiesOnlyOtherOrdinaryWindowsAndShowAllBringsBackThose) {
    testsupport::ScopedTestApplication application;
    QWidget own;
    own.show();
    FakeOtherApplicationsWindows others;
    const auto ownId = static_cast<std::uint32_t>(own.winId());
    // One client per rule: this application's own window, an ordinary one on root 7, a dock or
    // desktop, one already iconic, and an ordinary one on the fake's default root, which the
    // expectation shows as 1.
    others.clients = {{ownId, {}},
                      {0x500001, {.root = 7}},
                      {0x500002, {.dockOrDesktop = true}},
                      {0x500003, {.iconic = true}},
                      {0x500004, {}}};
    GlimmetApplicationHiding hiding(others);
    hiding.hideOthers();
    using Window = OtherApplicationsWindows::Window;
    EXPECT_EQ(hiding.iconifiedForeignWindows(), (std::vector<Window>{{7, 0x500001}, {1, 0x500004}}));
    EXPECT_FALSE(others.clients[ownId].iconic) << "this application's own window stays";
    // Already iconified windows are not added twice.
    hiding.hideOthers();
    EXPECT_EQ(hiding.iconifiedForeignWindows().size(), 2u) << "remembered once";

    // The user has restored 0x500004 meanwhile, so Show All restores only 0x500001.
    others.clients[0x500004].iconic = false;  // the user brought it back already
    hiding.showAll();
    EXPECT_EQ(others.restored, (std::vector<Window>{{7, 0x500001}}));
    EXPECT_TRUE(others.clients[0x500003].iconic) << "what the user iconified stays iconic";
    EXPECT_TRUE(hiding.iconifiedForeignWindows().empty());
}

// MARK: On a virtual X display (Tests/EndToEnd/shell_hide_others.sh)

// A second client of the X server: it makes the "other application's" windows, plays the part of the
// window manager's bookkeeping (the display has none) and hears the requests sent to the window manager.
class OtherClient {
public:
    // nullptr connects to the default display and the first screen is used; selecting substructure
    // notify on the root makes the messages sent to the window manager reach this client.
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        // Requests to the window manager go to the root with the substructure masks; this client hears them.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~OtherClient() { xcb_disconnect(connection_); }

    bool connected() const { return !xcb_connection_has_error(connection_); }
    xcb_window_t root() const { return screen_->root; }

    // Interns the name, creating the atom when missing; a failed reply gives XCB_ATOM_NONE, and
    // the reply is always freed.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    // Makes and maps a 100 by 100 window at (10, 10); with no window manager the map takes effect
    // at once, and the round trip makes it visible to the application.
    xcb_window_t makeWindow() {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), 10, 10, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        xcb_map_window(connection_, window);
        sync();
        return window;
    }

    // Replaces the property with 32-bit values and waits for the server, so the application's next
    // read sees it.
    void setProperty32(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::vector<std::uint32_t>& values) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
        sync();
    }

    // A round trip: the server has handled everything this client sent before the application's own
    // connection reads it.
    void sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // Viewable and unviewable both count as mapped; a failed reply counts as unmapped.
    bool isMapped(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(reply);
        return mapped;
    }

    struct Request {
        xcb_window_t window;
        xcb_atom_t type;
        std::uint32_t first;
    };
    // The requests to the window manager heard within the time given.
    std::vector<Request> requests(int milliseconds = 500) {
        // Keeps pumping the application's events too, so its requests are actually sent while this
        // client listens.
        std::vector<Request> heard;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                // The top bit marks events delivered by SendEvent, which is how these requests
                // arrive, so it is masked off before the type check.
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    // Records the target window, the message type and the first 32-bit datum.
                    heard.push_back({message->window, message->type, message->data.data32[0]});
                }
                std::free(event);
            }
        }
        return heard;
    }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
};

bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Checks against the real server: Hide unmaps and Show All remaps the application's windows, while
// Hide Others and Show All send window-manager requests only for the foreign ordinary window.
TEST(ApplicationHidingX11, HideAndShowAllReachTheServerAndHideOthersAsksTheWindowManagerForOtherClientsOnly) {
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    testsupport::HostFixture host;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    OtherClient other;
    ASSERT_TRUE(other.connected());

    auto creature = host.make("creature");
    creature.controller->show();
    QWidget chrome;
    chrome.resize(200, 120);
    chrome.show();
    const auto chromeId = static_cast<xcb_window_t>(chrome.winId());
    const auto panelId = static_cast<xcb_window_t>(creature.controller->panel().winId());
    // Mapping is judged from the other connection, so it reflects what the server holds, not the
    // application's own view.
    ASSERT_TRUE(spinUntil([&] { return other.isMapped(chromeId) && other.isMapped(panelId); }));

    GlimmetApplicationHiding hiding;
    hiding.hideApplication();
    EXPECT_TRUE(spinUntil([&] { return !other.isMapped(chromeId) && !other.isMapped(panelId); }));
    hiding.showAll();
    EXPECT_TRUE(spinUntil([&] { return other.isMapped(chromeId) && other.isMapped(panelId); }));

    // The other application's windows: an ordinary one, a dock, and one the user iconified before.
    const xcb_atom_t windowType = other.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t wmState = other.atom("WM_STATE");
    const xcb_atom_t changeState = other.atom("WM_CHANGE_STATE");
    const xcb_atom_t activeWindow = other.atom("_NET_ACTIVE_WINDOW");
    const xcb_window_t ordinary = other.makeWindow();
    const xcb_window_t dock = other.makeWindow();
    other.setProperty32(dock, windowType, XCB_ATOM_ATOM, {other.atom("_NET_WM_WINDOW_TYPE_DOCK")});
    const xcb_window_t iconic = other.makeWindow();
    // WM_STATE with state 3 (IconicState, as the check below calls it) marks a window the user
    // iconified before.
    other.setProperty32(iconic, wmState, wmState, {3, 0});
    // The client list holds the application's own chrome and panel too, so Hide Others has to skip
    // them itself.
    other.setProperty32(other.root(), other.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW,
                        {ordinary, dock, iconic, chromeId, panelId});
    // Drains earlier messages so only Hide Others' requests are examined.
    other.requests(100);  // what came before

    hiding.hideOthers();
    std::set<xcb_window_t> iconifyRequests;
    for (const auto& request : other.requests()) {
        if (request.type != changeState) continue;
        // Each WM_CHANGE_STATE request must ask for state 3.
        EXPECT_EQ(request.first, 3u) << "IconicState";
        iconifyRequests.insert(request.window);
    }
    EXPECT_EQ(iconifyRequests, std::set<xcb_window_t>{ordinary});
    ASSERT_EQ(hiding.iconifiedForeignWindows().size(), 1u);
    EXPECT_EQ(hiding.iconifiedForeignWindows()[0].window, ordinary);
    EXPECT_EQ(hiding.iconifiedForeignWindows()[0].root, other.root());
    EXPECT_TRUE(other.isMapped(chromeId));

    // As a window manager would: the window is iconic now.
    other.setProperty32(ordinary, wmState, wmState, {3, 0});
    hiding.showAll();
    std::set<xcb_window_t> activationRequests;
    for (const auto& request : other.requests()) {
        // Activation requests for the application's own chrome are left out so only foreign
        // windows are counted.
        if (request.type == activeWindow && request.window != chromeId) activationRequests.insert(request.window);
    }
    EXPECT_EQ(activationRequests, std::set<xcb_window_t>{ordinary}) << "only what Hide Others iconified comes back";
    EXPECT_TRUE(hiding.iconifiedForeignWindows().empty());
}

}  // namespace
}  // namespace glimmets
