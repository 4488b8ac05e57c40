/*
 * Checks the pure rules of X11WindowListSource through its static helpers, which need no X server:
 * layer from window types, frame from geometry, and onScreen from visibility and desktop. It then
 * checks that an unreachable display and the shared unavailable() source both report unavailable
 * with empty window lists. Last, it checks that the fake pointer-button source delivers events
 * only while the handle returned by install lives.
 */
#include "FakeGlobalPointerButtonSource.h"
#include "FakeWindowListSource.h"
#include "X11/X11WindowListSource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;

// Each row pairs window-type names and the override-redirect flag with an expected layer. Plain
// types sit at 0 and desktop at -1. Only the first known type decides: {"DIALOG", "DOCK"} stays at
// 0, while {"SOMETHING_ELSE", "DOCK"} skips the unknown name and reaches the dock layer.
// Override-redirect lifts untyped and desktop windows but leaves a tooltip at its own layer.
TEST(X11WindowListSourceRules, LayersFollowTheFirstKnownWindowType) {
    using L = std::vector<std::string_view>;
    struct Case {
        const char* name;
        L types;
        bool overrideRedirect;
        std::int64_t layer;
    };
    const Case cases[] = {
        {"untyped", {}, false, 0},
        {"normal", {"NORMAL"}, false, 0},
        {"dialog", {"DIALOG"}, false, 0},
        {"utility", {"UTILITY"}, false, 0},
        {"desktop", {"DESKTOP"}, false, -1},
        {"dock", {"DOCK"}, false, X11WindowLayer::dock},
        {"notification", {"NOTIFICATION"}, false, X11WindowLayer::notification},
        {"popup menu", {"POPUP_MENU"}, false, X11WindowLayer::menu},
        {"dropdown menu", {"DROPDOWN_MENU"}, false, X11WindowLayer::menu},
        {"tooltip", {"TOOLTIP"}, false, X11WindowLayer::tooltip},
        {"unknown first, dock next", {"SOMETHING_ELSE", "DOCK"}, false, X11WindowLayer::dock},
        {"the first known type wins", {"DIALOG", "DOCK"}, false, 0},
        {"override-redirect untyped", {}, true, X11WindowLayer::overrideRedirect},
        {"override-redirect tooltip keeps its layer", {"TOOLTIP"}, true, X11WindowLayer::tooltip},
        {"override-redirect desktop is lifted", {"DESKTOP"}, true, X11WindowLayer::overrideRedirect},
    };
    // The row name goes into the failure message so a failing case in the loop can be identified.
    for (const Case& c : cases) EXPECT_EQ(X11WindowListSource::layer(c.types, c.overrideRedirect), c.layer) << c.name;
    // Every named layer must be above zero, which keeps it above both the normal layer 0 and the
    // desktop layer -1.
    for (const auto positive : {X11WindowLayer::dock, X11WindowLayer::notification, X11WindowLayer::menu,
                                X11WindowLayer::tooltip, X11WindowLayer::dragAndDrop, X11WindowLayer::overrideRedirect}) {
        EXPECT_GT(positive, 0);
    }
}

// The expected numbers show the argument order: x, y, width, height, border width, manager
// extents, toolkit shadow extents. Extents are left, right, top, bottom: a client at 104,80 with
// {4,4,30,4} gives 104-4=100, 80-30=50, 400+8=408 and 300+34=334.
TEST(X11WindowListSourceRules, FramesGrowByTheManagersFrameAndShrinkByTheToolkitsShadow) {
    using E = X11WindowListSource::Extents;
    using F = std::array<double, 4>;
    EXPECT_EQ(X11WindowListSource::frame(100, 50, 400, 300, 0, std::nullopt, std::nullopt), (F{100, 50, 400, 300}));
    // A border of 2 moves the origin back by 2 and adds it on both sides: 100,50,400,300 becomes
    // 98,48,404,304.
    EXPECT_EQ(X11WindowListSource::frame(100, 50, 400, 300, 2, std::nullopt, std::nullopt), (F{98, 48, 404, 304}));
    // A title bar of 30 and 4-pixel sides around the client.
    EXPECT_EQ(X11WindowListSource::frame(104, 80, 400, 300, 0, E{4, 4, 30, 4}, std::nullopt), (F{100, 50, 408, 334}));
    // A client-side decorated window with a 20-pixel invisible shadow on every side.
    EXPECT_EQ(X11WindowListSource::frame(80, 30, 440, 340, 0, std::nullopt, E{20, 20, 20, 20}), (F{100, 50, 400, 300}));
}

TEST(X11WindowListSourceRules, OnScreenMeansViewableNotHiddenAndOnTheCurrentDesktop) {
    // The arguments are viewable, hidden, the window's desktop and the current desktop. The
    // all-ones value counts as being on every desktop.
    const std::uint32_t sticky = 0xFFFFFFFF;
    EXPECT_TRUE(X11WindowListSource::onScreen(true, false, std::nullopt, std::nullopt));
    EXPECT_TRUE(X11WindowListSource::onScreen(true, false, 1, 1));
    EXPECT_TRUE(X11WindowListSource::onScreen(true, false, sticky, 1));
    EXPECT_TRUE(X11WindowListSource::onScreen(true, false, 2, std::nullopt)) << "no current desktop known";
    EXPECT_FALSE(X11WindowListSource::onScreen(true, false, 2, 1)) << "another desktop";
    EXPECT_FALSE(X11WindowListSource::onScreen(true, true, 1, 1)) << "hidden (minimised)";
    EXPECT_FALSE(X11WindowListSource::onScreen(false, false, 1, 1)) << "unmapped";
}

// The display number is one that the test expects no server to serve, so the connection fails.
TEST(X11WindowListSource, AnUnreachableDisplayGivesAnUnavailableSourceWithEmptyLists) {
    X11WindowListSource source(":4095");  // no server listens there
    EXPECT_FALSE(source.isAvailable());
    EXPECT_TRUE(source.copyWindowList().empty());
    // unavailable() must behave like a source whose connection failed: not available, and an empty
    // list.
    EXPECT_FALSE(WindowListSource::unavailable()->isAvailable());
    EXPECT_TRUE(WindowListSource::unavailable()->copyWindowList().empty());
}

// Resetting the handle returned by install stops delivery, so only the down event counts and
// events ends at 1. With available cleared, install returns an empty handle.
TEST(FakeGlobalPointerButtonSource, DeliversToInstalledMonitorsUntilTheyGo) {
    FakeGlobalPointerButtonSource source;
    int events = 0;
    auto monitor = source.install([&](GlobalPointerButtonEvent, double, double) { ++events; });
    ASSERT_TRUE(monitor);
    source.send(GlobalPointerButtonEvent::down, 1, 2);
    monitor.reset();
    source.send(GlobalPointerButtonEvent::up, 1, 2);
    EXPECT_EQ(events, 1);
    source.available = false;
    EXPECT_FALSE(source.install([](GlobalPointerButtonEvent, double, double) {}));
}
