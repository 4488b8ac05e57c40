// Window observation against a real X server: test windows made over a connection of their own (another
// application, as far as the reader can tell) are listed front to back with their frames, layers and
// process; raising one reorders them; a creature panel of this process is listed as the application's
// own; the left button is heard wherever it is pressed. Runs under a virtual X display from
// Tests/EndToEnd; skipped in the offscreen unit run.

#include "DesktopCoordinateSpace.h"
#include "FakeGlobalPointerButtonSource.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "X11/X11Connection.h"
#include "X11/X11GlobalPointerButtonSource.h"
#include "X11/X11WindowListSource.h"

#include "../Catalog/CatalogTestSupport.h"
#include "WindowObservationTestSupport.h"
#include "X11OtherApplication.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// With GLIMMETS_EXPECT_X11=1, a missing X server fails the test instead of skipping it.
bool expectX11() { return qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1; }

// Skips the test away from X11, or fails it where X11 was promised.
#define REQUIRE_X11()                                                                    \
    do {                                                                                 \
        catalogtest::ensureWidgetApplication();                                          \
        if (QGuiApplication::platformName() != "xcb") {                                  \
            if (expectX11()) FAIL() << "expected the xcb platform";                      \
            GTEST_SKIP() << "needs an X server";                                         \
        }                                                                                \
    } while (false)

std::uint32_t number(const WindowInfo& entry) {
    // std::get throws unless the number is stored as an unsigned 32-bit value, and at() throws if
    // it is missing, so a wrongly typed entry fails loudly.
    return std::get<std::uint32_t>(entry.at(std::string(WindowInfoKey::number)));
}

// The entries of the given windows, in list order.
std::vector<WindowInfo> only(const std::vector<WindowInfo>& list, const std::vector<xcb_window_t>& windows) {
    std::vector<WindowInfo> kept;
    for (const WindowInfo& entry : list) {
        // A real display lists other windows too, so each test keeps only the windows it created.
        if (std::find(windows.begin(), windows.end(), number(entry)) != windows.end()) kept.push_back(entry);
    }
    return kept;
}

std::vector<std::uint32_t> numbers(const std::vector<WindowInfo>& list) {
    std::vector<std::uint32_t> result;
    for (const WindowInfo& entry : list) result.push_back(number(entry));
    return result;
}

std::array<double, 4> bounds(const WindowInfo& entry) {
    // Throws unless the bounds are a dictionary holding all four keys as doubles.
    const auto& b = std::get<WindowInfoBounds>(entry.at(std::string(WindowInfoKey::bounds)));
    return {std::get<double>(b.at("X")), std::get<double>(b.at("Y")), std::get<double>(b.at("Width")),
            std::get<double>(b.at("Height"))};
}

template <class T>
std::optional<T> valueOf(const WindowInfo& entry, std::string_view key) {
    const auto found = entry.find(key);
    if (found == entry.end()) return std::nullopt;
    return std::get<T>(found->second);
}

}  // namespace

TEST(WindowObservationEndToEndX11, WindowsAreListedFrontToBackWithTheirFramesOwnersAndProcesses) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    const xcb_window_t a = other.create({.root = QRect(100, 100, 300, 200), .pid = 40001, .windowClass = "Alpha"});
    const xcb_window_t b = other.create({.root = QRect(150, 150, 300, 200), .pid = 40002, .title = "Secret plans",
                                         .frameExtents = Extents{4, 4, 30, 4}});
    const xcb_window_t c = other.create({.root = QRect(200, 200, 300, 200), .clientShadow = Extents{10, 10, 10, 10}});
    // Created but never mapped, so it must not appear in the list.
    const xcb_window_t unmapped = other.create({.root = QRect(0, 0, 50, 50), .map = false});

    X11WindowListSource source;
    ASSERT_TRUE(source.isAvailable());
    auto list = only(source.copyWindowList(), {a, b, c, unmapped});
    // Windows are listed front to back, and with no window manager the one mapped last is in
    // front.
    ASSERT_EQ(numbers(list), (std::vector<std::uint32_t>{c, b, a})) << "the last mapped is in front; unmapped is absent";
    // Worked: the 10 px shadow on each side is removed. 200 + 10 = 210, 300 − 20 = 280 and 200 −
    // 20 = 180.
    EXPECT_EQ(bounds(list[0]), (std::array<double, 4>{210, 210, 280, 180})) << "without the invisible shadow";
    // Worked: the frame is added. 150 − 4 = 146, 150 − 30 = 120, 300 + 4 + 4 = 308 and 200 + 30 +
    // 4 = 234.
    EXPECT_EQ(bounds(list[1]), (std::array<double, 4>{146, 120, 308, 234})) << "with the manager's frame";
    EXPECT_EQ(bounds(list[2]), (std::array<double, 4>{100, 100, 300, 200}));
    EXPECT_EQ(valueOf<std::int64_t>(list[2], WindowInfoKey::ownerPID), 40001);
    EXPECT_EQ(valueOf<std::string>(list[2], WindowInfoKey::ownerName), "Alpha");
    // Window c was given no process ID, so the entry has no owner PID key at all.
    EXPECT_FALSE(valueOf<std::int64_t>(list[0], WindowInfoKey::ownerPID));
    for (const WindowInfo& entry : list) {
        EXPECT_EQ(valueOf<std::int64_t>(entry, WindowInfoKey::layer), 0);
        EXPECT_EQ(valueOf<bool>(entry, WindowInfoKey::isOnScreen), true);
        for (const auto& [key, value] : entry) {
            const auto* text = std::get_if<std::string>(&value);
            // Window b's title must not show up in any text value, so titles are never read.
            EXPECT_FALSE(text && text->find("Secret") != std::string::npos) << "a title was read under " << key;
        }
    }

    // A raise moves a to the front; the other two keep their relative order.
    other.raise(a);
    list = only(source.copyWindowList(), {a, b, c});
    EXPECT_EQ(numbers(list), (std::vector<std::uint32_t>{a, c, b}));
}

TEST(WindowObservationEndToEndX11, TypesStatesAndDesktopsDecideLayersAndWhatIsOnScreen) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    // Makes desktop 0 current, so windows elsewhere count as off screen.
    other.setRootCardinal("_NET_CURRENT_DESKTOP", 0);
    const QRect r(300, 300, 120, 60);
    const xcb_window_t dock = other.create({.root = QRect(400, 760, 480, 40), .type = "DOCK"});
    const xcb_window_t tooltip = other.create({.root = r, .type = "TOOLTIP"});
    const xcb_window_t desktop = other.create({.root = QRect(0, 0, 1280, 800), .type = "DESKTOP"});
    const xcb_window_t popup = other.create({.root = r, .overrideRedirect = true});
    const xcb_window_t hidden = other.create({.root = r, .hidden = true});
    const xcb_window_t elsewhere = other.create({.root = r, .desktop = 1});
    // A desktop of 0xFFFFFFFF is still listed as on screen, unlike desktop 1.
    const xcb_window_t sticky = other.create({.root = r, .desktop = 0xFFFFFFFF});

    X11WindowListSource source;
    const auto list = only(source.copyWindowList(), {dock, tooltip, desktop, popup, hidden, elsewhere, sticky});
    ASSERT_EQ(list.size(), 7u);
    const auto entry = [&](xcb_window_t w) {
        return *std::find_if(list.begin(), list.end(), [&](const WindowInfo& e) { return number(e) == w; });
    };
    EXPECT_EQ(valueOf<std::int64_t>(entry(dock), WindowInfoKey::layer), X11WindowLayer::dock);
    EXPECT_EQ(valueOf<std::string>(entry(dock), WindowInfoKey::windowType), "DOCK");
    EXPECT_EQ(valueOf<std::int64_t>(entry(tooltip), WindowInfoKey::layer), X11WindowLayer::tooltip);
    // The DESKTOP type maps to layer −1, which the service marks as a desktop or background layer.
    EXPECT_EQ(valueOf<std::int64_t>(entry(desktop), WindowInfoKey::layer), -1);
    // An override-redirect window gets its own layer though it has no window type.
    EXPECT_EQ(valueOf<std::int64_t>(entry(popup), WindowInfoKey::layer), X11WindowLayer::overrideRedirect);
    EXPECT_EQ(valueOf<bool>(entry(hidden), WindowInfoKey::isOnScreen), false);
    EXPECT_EQ(valueOf<bool>(entry(elsewhere), WindowInfoKey::isOnScreen), false);
    EXPECT_EQ(valueOf<bool>(entry(sticky), WindowInfoKey::isOnScreen), true);
    // Tooltips stay on screen; only hidden windows and windows on another desktop are off screen.
    EXPECT_EQ(valueOf<bool>(entry(tooltip), WindowInfoKey::isOnScreen), true);
}

TEST(WindowObservationEndToEndX11, AWindowManagersStackingListGivesTheOrder) {
    REQUIRE_X11();
    const QRect r(500, 100, 200, 100);
    X11WindowListSource source;
    {
        OtherApplication manager;
        ASSERT_TRUE(manager.ok());
        // The check window is unmapped and off screen; it only has to name itself for the manager
        // to count as present.
        const xcb_window_t check = manager.create({.root = QRect(-10, -10, 1, 1), .map = false});
        const xcb_window_t a = manager.create({.root = r});
        const xcb_window_t b = manager.create({.root = r});
        const xcb_window_t minimised = manager.create({.root = r, .map = false});
        const xcb_window_t unmanaged = manager.create({.root = r});  // mapped, but not in the manager's list
        manager.setWindowProperty(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, check);
        // Bottom to top.
        manager.setRoot("_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {minimised, b, a});
        manager.setRoot("_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});

        const auto list = source.copyWindowList();
        // Once a manager is present only its stacking list counts. The mapped but unmanaged window
        // is left out, and the minimised one is kept but off screen.
        EXPECT_EQ(numbers(list), (std::vector<std::uint32_t>{a, b, minimised}));
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(valueOf<bool>(list[2], WindowInfoKey::isOnScreen), false);

        // A manager that left: its check window no longer names itself, and the root's children count again.
        manager.setWindowProperty(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, XCB_WINDOW_NONE);
        const auto bare = only(source.copyWindowList(), {a, b, minimised, unmanaged});
        EXPECT_EQ(numbers(bare), (std::vector<std::uint32_t>{unmanaged, b, a}));
    }
}

TEST(WindowObservationEndToEndX11, TheServiceListsACreaturePanelAsItsOwnAndFollowsARaise) {
    REQUIRE_X11();
    OtherApplication other;
    ASSERT_TRUE(other.ok());
    const QRect aRect(200, 150, 320, 240);
    const xcb_window_t a = other.create({.root = aRect, .pid = 40001, .windowClass = "Alpha"});
    const xcb_window_t b = other.create({.root = QRect(260, 200, 320, 240), .pid = 40002, .windowClass = "Beta"});

    GlimmetPanel panel(DesktopSize{80, 80});
    panel.setFrame(DesktopRect{600, 300, 80, 80});
    panel.orderFront();
    // The panel's native window number is its X window, the same number the list reports.
    const auto panelID = static_cast<std::uint32_t>(panel.winId());
    X11WindowListSource probe;
    // Mapping is asynchronous, so the test waits until the panel appears in a fresh list.
    ASSERT_TRUE(runEventsUntil([&] { return !only(probe.copyWindowList(), {panelID}).empty(); }))
        << "the panel is shown on the display";

    GlimmetNotificationCenter notifications;
    MacWindowObservationService service{
        {&notifications, WindowObservationQueue::makeThreadQueue(), std::make_shared<FakeGlobalPointerButtonSource>()}};
    // No sources are passed here, yet the baseline below lists real X windows.
    service.useLiveDesktop();
    service.start();
    ASSERT_TRUE(service.latestSnapshot());
    const auto find = [&](std::uint32_t id) -> std::optional<ExternalWindowSnapshot> {
        for (const auto& w : service.latestSnapshot()->windows) {
            if (w.id.rawValue == id) return w;
        }
        return std::nullopt;
    };
    const auto panelWindow = find(panelID);
    ASSERT_TRUE(panelWindow) << "the creature panel is listed";
    EXPECT_EQ(panelWindow->eligibility, ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::glimmetOwned));
    // Owned by this process, so it is listed but excluded from what creatures are offered.
    EXPECT_EQ(panelWindow->ownerProcessID, static_cast<std::int32_t>(QCoreApplication::applicationPid()));

    const auto alpha = find(a);
    ASSERT_TRUE(alpha);
    EXPECT_TRUE(alpha->eligibility.isEligible());
    // Desktop bounds are compared in the space whose origin is the primary screen.
    const DesktopCoordinateSpace space(QRectF(QGuiApplication::primaryScreen()->geometry()));
    EXPECT_EQ(alpha->bounds, space.toDesktop(QRectF(aRect)));
    EXPECT_EQ(alpha->ownerProcessID, 40001);
    EXPECT_EQ(alpha->displayID, ExternalDisplayID{0});
    ASSERT_TRUE(find(b));
    // A lower rank is further front; b was mapped after a.
    EXPECT_LT(find(b)->zOrderRank, alpha->zOrderRank) << "b was mapped last";

    // Following a peeked window samples at 15 Hz: the raise shows within moments.
    service.retainWindowPeekFollow();
    other.raise(a);
    EXPECT_TRUE(runEventsUntil([&] { return find(a) && find(b) && find(a)->zOrderRank < find(b)->zOrderRank; }, 3000));
    // A sequence above 0 proves a read after the baseline produced the reordered snapshot.
    EXPECT_GT(service.latestSnapshot()->sampleSequence, 0u);
    service.stop();
    // The stop clears the snapshot even with a read possibly in flight on the worker.
    EXPECT_FALSE(service.latestSnapshot());
}

TEST(WindowObservationEndToEndX11, TheLeftButtonIsHeardAnywhereOnTheDisplay) {
    REQUIRE_X11();
    const auto source = makeApplicationPointerButtonSource();
    // Scale 1 and an identity conversion keep the marks in the root's own coordinates.
    WindowObservationPointerMonitor monitor(source, [] { return 1.0; }, [](double x, double y) { return DesktopPoint{x, y}; });
    ASSERT_TRUE(monitor.start()) << "XInput 2 raw button events";
    QProcess xdotool;
    // Moves to (300, 320), presses, drags 25 px right and releases, with short sleeps so each step
    // arrives as a separate event.
    xdotool.start("xdotool", {"mousemove", "300", "320", "sleep", "0.1", "mousedown", "1", "sleep", "0.1", "mousemove_relative", "--", "25", "0",
                              "sleep", "0.05", "mouseup", "1"});
    ASSERT_TRUE(xdotool.waitForStarted());
    ASSERT_TRUE(runEventsUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000));
    const auto seen = [&](WindowObservationPointerEvent event) {
        const auto marks = monitor.marks();
        return std::find_if(marks.begin(), marks.end(), [&](const auto& m) { return m.event == event; }) != marks.end();
    };
    // The release is the last step, so waiting for it means every earlier event has arrived.
    ASSERT_TRUE(runEventsUntil([&] { return seen(WindowObservationPointerEvent::leftMouseUp); }, 3000));
    const auto marks = monitor.marks();
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks.front().event, WindowObservationPointerEvent::leftMouseDown);
    EXPECT_EQ(marks.front().screenX, 300);
    EXPECT_EQ(marks.front().screenY, 320);
    EXPECT_TRUE(seen(WindowObservationPointerEvent::leftMouseDragged));
    EXPECT_EQ(marks.back().event, WindowObservationPointerEvent::leftMouseUp);
    // Worked: 300 + 25 = 325, the position after the relative drag.
    EXPECT_EQ(marks.back().screenX, 325);
    monitor.stop();
}

#undef REQUIRE_X11
