#include "App/GlimmetPlatformComposition.h"

#include "Foundation/Log.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// Without an X server every service is its stand-in, each says once why, and asking again says nothing.
TEST(GlimmetPlatformComposition, WithoutAnXServerEveryServiceIsAStandInThatSaysSoOnce) {
    testsupport::ScopedTestApplication application;
    // Under an X11 session the real services load, so this test is skipped there.
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "an X11 session";
    std::vector<std::string> lines;
    setLogSink([&](std::string_view component, std::string_view message) {
        // Lines from KeyboardObservation are left out, and only the remaining components are
        // compared.
        if (component != "KeyboardObservation") lines.push_back(std::string(component) + ": " + std::string(message));
    });
    const auto services = makeGlimmetPlatformServices();
    // Each query is made twice; since `expected` lists each line once, the second round must log
    // nothing.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(services->windowListSource()->isAvailable());
        EXPECT_EQ(services->pointerButtonSource()->install([](GlobalPointerButtonEvent, double, double) {}), nullptr);
        EXPECT_FALSE(services->keyboardActivitySource()->rawKeyEventsAvailable());
        EXPECT_FALSE(services->secureInputProbe()->isSecureInputActive());
        EXPECT_FALSE(services->windowElementControl().isProcessTrusted());
        EXPECT_EQ(services->panelWindowServer(), nullptr) << "panels move through Qt";
        // This reports true even with no X server.
        EXPECT_TRUE(services->pointerGrab().compositingManagerRuns());
        services->pointerGrab().setCursorHidden(true);
        EXPECT_EQ(services->rawPointerMotion().listen(), nullptr);
        EXPECT_FALSE(services->otherApplicationsWindows().isAvailable());
    }
    // The sink is reset before `lines` goes out of scope, because the lambda holds a reference to
    // it.
    setLogSink({});
    const std::vector<std::string> expected{
        "WindowObservation: no X11 display; window peeking is unavailable",
        "PlatformServices: no X server: the pointer's buttons over other windows unavailable",
        "PlatformServices: no X server: the screen saver's state unavailable",
        "PlatformServices: no X server: other applications' windows unavailable",
        "PlatformServices: no X server: native panel moves and shapes unavailable",
        "PlatformServices: no X server: the server-wide cursor hide unavailable",
        "PlatformServices: no X server: raw pointer motion unavailable",
        "PlatformServices: no X server: Hide Others and Show All of other windows unavailable",
    };
    EXPECT_EQ(lines, expected);
}

TEST(GlimmetPlatformComposition, TheRuntimeGetsTheSameObjectEveryTime) {
    testsupport::ScopedTestApplication application;
    // Each accessor is called twice, and equal pointers show it hands back the same stored object.
    GlimmetPlatformServices& shared = GlimmetPlatformServices::shared();
    EXPECT_EQ(&shared, &GlimmetPlatformServices::shared());
    EXPECT_EQ(shared.windowListSource(), shared.windowListSource());
    EXPECT_EQ(shared.keyboardActivitySource(), shared.keyboardActivitySource());
    EXPECT_EQ(&shared.windowElementControl(), &shared.windowElementControl());
    EXPECT_EQ(&shared.otherApplicationsWindows(), &shared.otherApplicationsWindows());
    EXPECT_EQ(shared.panelWindowServer(), shared.panelWindowServer());
}

}  // namespace
}  // namespace glimmets
