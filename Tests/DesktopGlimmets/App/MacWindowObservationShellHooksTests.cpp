/*
 * Checks that the shell hooks pass the live-desktop choice, start and stop on to the window
 * observation service, and ask the dock probe for a screen-change sample. A real service runs over
 * a notification center, a manual queue and a fake pointer source, and a counter records each
 * sample the center announces. The probe reads one fake screen.
 */
#include "App/MacWindowObservationShellHooks.h"

#include "FakeGlobalPointerButtonSource.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "ScopedTestApplication.h"
#include "../Runtime/WindowPhysics/WindowObservationTestSupport.h"
#include "../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

TEST(MacWindowObservationShellHooks, DriveTheServiceAndRefreshTheDockProbe) {
    ScopedTestApplication application;
    GlimmetNotificationCenter notifications;
    MacWindowObservationService service{{&notifications, std::make_shared<ManualWindowObservationQueue>(),
                                         std::make_shared<FakeGlobalPointerButtonSource>()}};
    int posts = 0;
    notifications.addObserver(std::string(macWindowObservationDidSample), [&](std::string_view, const void*) { ++posts; });
    FakeScreens screens{{GlimmetScreen{{0, 0, 1280, 800}, {0, 40, 1280, 736}}}};
    MacDockGeometryProbe probe(screens, [] { return 1.0; });
    MacWindowObservationShellHooks hooks(service, probe);

    hooks.useLiveDesktop();
    EXPECT_TRUE(service.liveDesktop());
    hooks.start();
    EXPECT_TRUE(service.isRunning());
    EXPECT_TRUE(service.latestSnapshot());
    hooks.stop();
    EXPECT_FALSE(service.isRunning());
    EXPECT_FALSE(service.latestSnapshot());
    // The count is read only after both start and stop, so it covers whatever each of them
    // announced.
    EXPECT_EQ(posts, 2);

    hooks.sampleDockForScreenChange();
    ASSERT_EQ(probe.latestSamples().size(), 1u);
    EXPECT_EQ(probe.latestSamples()[0].samplePolicy, MacDockGeometrySamplePolicy::screenParametersChanged);
    // The inset of 40 is the gap between the screen frame's y of 0 and the visible frame's y of
    // 40.
    EXPECT_EQ(probe.latestSamples()[0].stripInset, 40);
}
