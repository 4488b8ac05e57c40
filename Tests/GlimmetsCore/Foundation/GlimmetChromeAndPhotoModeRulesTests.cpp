/*
 * Tests two rule sets of pure functions. Chrome activation always keeps the app in regular mode
 * and enables chrome menu commands only while chrome is open. The photo-mode rules stop the
 * simulation and thrown releases while paused, and they decide key and click handling.
 */
#include "Foundation/GlimmetChromeActivationPolicy.h"
#include "Foundation/GlimmetPhotoModeRules.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetChromeActivationPolicy, AlwaysRegularMenuCommandsFollowTheOpenState) {
    EXPECT_EQ(GlimmetChromeActivationPolicy::mode(true), GlimmetAppActivationMode::regular);
    EXPECT_EQ(GlimmetChromeActivationPolicy::mode(false), GlimmetAppActivationMode::regular);
    EXPECT_TRUE(GlimmetChromeActivationPolicy::chromeMenuCommandsEnabled(true));
    EXPECT_FALSE(GlimmetChromeActivationPolicy::chromeMenuCommandsEnabled(false));
}

TEST(GlimmetPhotoModeRules, PauseStopsSteppingAndThrowing) {
    EXPECT_FALSE(GlimmetPhotoModeRules::shouldAdvanceControllerSimulation(true));
    EXPECT_TRUE(GlimmetPhotoModeRules::shouldAdvanceControllerSimulation(false));
    const DesktopPoint velocity{300, -40};
    // While paused, the release velocity is zeroed, so letting go of a glimmet does not throw it.
    EXPECT_EQ(GlimmetPhotoModeRules::effectiveReleaseVelocity(true, velocity), (DesktopPoint{0, 0}));
    EXPECT_EQ(GlimmetPhotoModeRules::effectiveReleaseVelocity(false, velocity), velocity);
    // The key-down is handled only when the argument is false.
    EXPECT_TRUE(GlimmetPhotoModeRules::shouldHandlePhotoModeKeyDown(false));
    EXPECT_FALSE(GlimmetPhotoModeRules::shouldHandlePhotoModeKeyDown(true));
    EXPECT_TRUE(GlimmetPhotoModeRules::shouldSelectAndActivatePhotoChromeOnGlimmetClick(true));
    EXPECT_FALSE(GlimmetPhotoModeRules::shouldSelectAndActivatePhotoChromeOnGlimmetClick(false));
}

TEST(GlimmetPhotoModeRules, ChromeCountsAsOpenWhenAnyWindowIsVisible) {
    // The low three bits enumerate all eight combinations of the three window flags. Chrome counts
    // as open whenever any bit is set.
    for (int bits = 0; bits < 8; ++bits) {
        const bool collection = bits & 1, hud = bits & 2, grid = bits & 4;
        EXPECT_EQ(GlimmetPhotoModeRules::chromeWindowOpen(collection, hud, grid), bits != 0) << bits;
    }
}
