/*
 * Checks the pure layout helpers for two effects: the UFO panel that beams over Duvived, and the
 * T-rex that rises from a dig site and then chases Didida. Each test passes fixed rectangles into
 * static functions and compares the rectangles, beam points, colours, opacities, optional re-entry
 * positions and frame names with exact numbers. The results show y growing upward, so minY is the
 * floor side of a frame. No test keeps state between calls, so the tests can run in any order.
 */
#include "Characters/SillyTurtles/DididaTrexEffectLayout.h"
#include "Characters/SillyTurtles/DuvivedUFOEffectLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace glimmets;

namespace {

// Screen area from x 0 to 1280 and from y 40, the floor, up to 776; most cases are clamped against
// it.
const DesktopRect visible{0, 40, 1280, 736};
// A 104 by 144 character standing on the floor at x 600, so his middle is at x 652.
const DesktopRect duvived{600, 40, 104, 144};

}  // namespace

TEST(DuvivedUFOEffectLayout, TheWindowStandsCentredOverDuvivedInsideTheVisibleFrame) {
    // Panel is 168 wide, centred on x 652 (652 - 84 = 568); its bottom would be 40 - 2 = 38, so it
    // is clamped up to the floor at 40.
    EXPECT_EQ(DuvivedUFOEffectLayout::panelFrame(duvived, visible), (DesktopRect{568, 40, 168, 180}));
    // Lifted above the floor, its bottom is 2 points under his.
    EXPECT_EQ(DuvivedUFOEffectLayout::panelFrame({600, 300, 104, 144}, visible), (DesktopRect{568, 298, 168, 180}));
    // At the left edge the window stops there, so the beam is no longer over his middle.
    EXPECT_EQ(DuvivedUFOEffectLayout::panelFrame({0, 40, 104, 144}, visible).minX(), 0);
    // From 1240 the centred panel would end at 1344, so it is pushed left until it ends at 1280.
    EXPECT_EQ(DuvivedUFOEffectLayout::panelFrame({1240, 40, 104, 144}, visible).maxX(), 1280);
    // A low screen: the window takes its whole height.
    EXPECT_EQ(DuvivedUFOEffectLayout::panelFrame(duvived, {0, 40, 1280, 120}), (DesktopRect{568, 40, 168, 120}));
    // No screen: his frame grown by 200 and 120.
    EXPECT_EQ(DuvivedUFOEffectLayout::screenlessVisibleFrame(duvived), (DesktopRect{400, -80, 504, 384}));
}

TEST(DuvivedUFOEffectLayout, TheSaucerFadesAtBothEndsAndBobsUnderTheTopEdge) {
    // Opacity rises linearly over the first 0.14 of progress and falls over the last 0.14, so 0.07
    // gives 0.5; progress outside 0 to 1 gives 0.
    const struct {
        double progress;
        double opacity;
    } cases[] = {{0, 0}, {0.07, 0.5}, {0.14, 1}, {0.5, 1}, {0.86, 1}, {0.93, 0.5}, {1, 0}, {-1, 0}, {2, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(DuvivedUFOEffectLayout::opacity(c.progress), c.opacity, 1e-9) << c.progress;
    }
    const DesktopRect bounds{0, 0, 168, 180};
    const DesktopRect middle = DuvivedUFOEffectLayout::saucerRect(bounds, 0.5);
    // At progress 0.5 the saucer's bottom is 60 under the panel's top, its bob is at zero, and it
    // is centred on the panel's middle at x 84.
    EXPECT_NEAR(middle.minY(), bounds.maxY() - 60, 1e-9);
    EXPECT_EQ(middle.midX(), 84);
    EXPECT_EQ(middle.size(), (DesktopSize{90, 38}));
    // The bob moves the saucer 2 points up at progress 0.125 and 2 points down at 0.375.
    EXPECT_NEAR(DuvivedUFOEffectLayout::saucerRect(bounds, 0.125).minY(), bounds.maxY() - 58, 1e-9) << "2 up";
    EXPECT_NEAR(DuvivedUFOEffectLayout::saucerRect(bounds, 0.375).minY(), bounds.maxY() - 62, 1e-9) << "2 down";
    // The sprite is the 90 by 38 saucer grown by 8 on each side, giving 106 by 54.
    EXPECT_EQ(DuvivedUFOEffectLayout::spriteRect(middle).size(), (DesktopSize{106, 54}));
}

TEST(DuvivedUFOEffectLayout, TheBeamsReachFromUnderTheSaucerToHisFeet) {
    const DesktopRect bounds{0, 0, 168, 180};
    // Saucer centred at x 84 (39 + 45), like the one saucerRect gives for these bounds.
    const DesktopRect saucer{39, 120, 90, 38};
    const auto outer = DuvivedUFOEffectLayout::outerBeam(bounds, saucer);
    // Points run top-left, bottom-left, bottom-right, top-right: a narrow top 48 wide at y 124 (4
    // above the saucer's bottom) and a wide foot 96 wide at y 18, both centred on x 84.
    EXPECT_EQ(outer[0], (DesktopPoint{60, 124}));
    EXPECT_EQ(outer[1], (DesktopPoint{36, 18}));
    EXPECT_EQ(outer[2], (DesktopPoint{132, 18}));
    EXPECT_EQ(outer[3], (DesktopPoint{108, 124}));
    const auto inner = DuvivedUFOEffectLayout::innerBeam(bounds, saucer);
    // The inner beam is narrower: its top spans 18 and its foot reaches x 103, still around x 84.
    EXPECT_EQ(inner[0], (DesktopPoint{75, 124}));
    EXPECT_EQ(inner[2], (DesktopPoint{103, 18}));
    // Outer beam alpha is 0.12 at opacity 0.5; inner beam alpha is 0.38 at full opacity.
    EXPECT_EQ(DuvivedUFOEffectLayout::outerBeamColour(0.5), (DuvivedUFOEffectLayout::Colour{0.35, 1.0, 0.46, 0.12}));
    EXPECT_NEAR(DuvivedUFOEffectLayout::innerBeamColour(1).alpha, 0.38, 1e-12);
    const auto fallback = DuvivedUFOEffectLayout::fallbackSaucer(saucer, 1);
    // Drawn saucer when no sprite is used: a hull over the full width and half the height (19),
    // with dome and light each centred on x 84 and stacked higher up.
    EXPECT_EQ(fallback.hull, (DesktopRect{39, 124, 90, 19}));
    EXPECT_EQ(fallback.dome, (DesktopRect{61, 136, 46, 24}));
    EXPECT_EQ(fallback.light, (DesktopRect{77, 142, 14, 12}));
}

TEST(DididaTrexEffectLayout, SizeFollowsThePixelScaleWithinTheVisibleFrame) {
    // Scale below 1, NaN or infinite all give the base 200 by 220, and scale 2 doubles it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double scale;
        DesktopSize size;
    } cases[] = {{1, {200, 220}}, {2, {400, 440}}, {0.5, {200, 220}}, {nan, {200, 220}}, {inf, {200, 220}}};
    for (const auto& c : cases) {
        EXPECT_EQ(DididaTrexEffectLayout::emergeFrame({600, 40, 56, 40}, visible, c.scale).size(), c.size) << c.scale;
    }
    // Scale 2 would give 400 by 440, but the size is capped at the 300 by 400 visible frame.
    EXPECT_EQ(DididaTrexEffectLayout::frameSize({0, 0, 300, 400}, 2), (DesktopSize{300, 400}));
    // Didida's frame grown by 240 on each side and by 140 above and below: 600 - 240 = 360 and 40
    // - 140 = -100.
    EXPECT_EQ(DididaTrexEffectLayout::screenlessVisibleFrame(duvived), (DesktopRect{360, -100, 584, 424}));
}

TEST(DididaTrexEffectLayout, TheTrexRisesCentredOnTheDigSiteInsideTheScreen) {
    // Dig site middle 628, minus half of 200, gives 528; the bottom sits 8 under the site's
    // bottom, at 132.
    EXPECT_EQ(DididaTrexEffectLayout::emergeFrame({600, 140, 56, 40}, visible, 1), (DesktopRect{528, 132, 200, 220}));
    // On the floor it cannot sink below the visible frame; at the right edge it ends there.
    EXPECT_EQ(DididaTrexEffectLayout::emergeFrame({600, 40, 56, 40}, visible, 1).minY(), 40);
    // A site middle of 1288 would put the frame past the right edge, so it is pushed back to end
    // at 1280.
    EXPECT_EQ(DididaTrexEffectLayout::emergeFrame({1260, 40, 56, 40}, visible, 1).maxX(), 1280);
}

TEST(DididaTrexEffectLayout, TheChaseTrailsBehindDidida) {
    const DesktopRect didida{600, 40, 104, 144};
    // Facing right: on his left, 14 points from his panel, not kept on screen.
    const DesktopRect right = DididaTrexEffectLayout::chaseFrame(didida, 1, visible, 1);
    // Facing right, the T-rex ends 14 before his left edge (600 - 14 = 586, so it starts at 386);
    // facing left it starts 14 past his right edge (704 + 14 = 718); its bottom is 4 under his.
    EXPECT_EQ(right, (DesktopRect{386, 36, 200, 220}));
    EXPECT_EQ(DididaTrexEffectLayout::chaseFrame(didida, -1, visible, 1), (DesktopRect{718, 36, 200, 220}));
    // At scale 2 the gap doubles to 28 as well as the size.
    EXPECT_EQ(DididaTrexEffectLayout::chaseFrame(didida, 1, visible, 2).maxX(), 600 - 28);
    // 100 - 14 - 200 = -114: the chase frame is never clamped sideways.
    EXPECT_LT(DididaTrexEffectLayout::chaseFrame({100, 40, 104, 144}, 1, visible, 1).minX(), 0) << "never clamped";
    // Low down it may sink a fifth of its height under the visible frame, no more.
    EXPECT_EQ(DididaTrexEffectLayout::chaseFrame({600, -100, 104, 144}, 1, visible, 1).minY(), 40 - 44);
}

TEST(DididaTrexEffectLayout, TheChaseEndsOnlyOnceTheTrexIsWhollyPastTheEdge) {
    // Running right, the T-rex trails 14 + 200 points behind his left edge.
    EXPECT_FALSE(DididaTrexEffectLayout::fleeReentryX({1400, 40, 104, 144}, 1, visible, 1)) << "he is gone, it is not";
    // Facing right, the T-rex's left edge is his minX - 214; at 1493 it is at 1279, still on
    // screen, so there is no re-entry yet.
    EXPECT_FALSE(DididaTrexEffectLayout::fleeReentryX({1280 + 213, 40, 104, 144}, 1, visible, 1));
    // At 1494 the T-rex starts at 1280 and is fully gone, so he re-enters from the left at x 0.
    EXPECT_EQ(DididaTrexEffectLayout::fleeReentryX({1280 + 214, 40, 104, 144}, 1, visible, 1), 0.0);
    EXPECT_FALSE(DididaTrexEffectLayout::fleeReentryX({-300, 40, 104, 144}, -1, visible, 1));
    // Facing left, the T-rex's right edge is his minX + 104 + 14 + 200; at -318 it reaches 0, and
    // he re-enters at the right edge less his width, 1176.
    EXPECT_EQ(DididaTrexEffectLayout::fleeReentryX({-104 - 214, 40, 104, 144}, -1, visible, 1), 1280.0 - 104);
}

TEST(DididaTrexEffectLayout, AVirtualDigSiteLiesAheadOfDididaAtHisFeet) {
    const DesktopRect didida{600, 40, 104, 144};
    // Facing right, the site starts 96 × scale past his right edge (704 + 96 = 800; at scale 2,
    // 704 + 192 = 896), at his feet, always 56 by 40.
    EXPECT_EQ(DididaTrexEffectLayout::virtualDigSite(didida, 1, 1), (DesktopRect{800, 40, 56, 40}));
    EXPECT_EQ(DididaTrexEffectLayout::virtualDigSite(didida, 1, 2), (DesktopRect{896, 40, 56, 40}));
    // Facing left it ends 96 before his left edge: 600 - 96 - 56 = 448, the scale 1 distance even
    // though scale is 0.5.
    EXPECT_EQ(DididaTrexEffectLayout::virtualDigSite(didida, -1, 0.5), (DesktopRect{448, 40, 56, 40}));
}

TEST(DididaTrexEffectLayout, FrameNamesAreClampedAndRunFramesFallBack) {
    using Mode = DididaTrexEffectMode;
    // Holds the frame names that the `has` lookup reports as present; it starts empty, so no walk
    // or run art exists yet.
    std::set<std::string> present;
    const auto has = [&](const std::string& name) { return present.contains(name); };
    // Reveal frames are clamped to 00 through 11 and written with two digits; hidden mode has no
    // frame.
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::emerge, 14, has), "didida-trex-reveal-11");
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::emerge, -3, has), "didida-trex-reveal-00");
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::emerge, 4, has), "didida-trex-reveal-04");
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::hidden, 4, has), "");
    // With no walk or run art, the chase shows the last reveal frame; once the walk frame exists
    // it is used instead.
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::chase, 3, has), "didida-trex-reveal-11");
    present.insert("didida-trex-walk");
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::chase, 3, has), "didida-trex-walk");
    present.insert("didida-trex-run-05");
    EXPECT_EQ(DididaTrexEffectLayout::frameName(Mode::chase, 9, has), "didida-trex-run-05");
}

// What is decoded ahead is every frame either mode can ask for, with or without its run frames.
TEST(DididaTrexEffectLayout, FrameNamesListEveryFrameAModeCanAskFor) {
    using Mode = DididaTrexEffectMode;
    // Every name that frameName can return must appear in this list, and only once.
    const std::vector<std::string> names = DididaTrexEffectLayout::frameNames();
    const std::set<std::string> listed(names.begin(), names.end());
    EXPECT_EQ(listed.size(), names.size()) << "listed once each";
    for (const bool runFrames : {true, false}) {
        // One pass treats every frame as present and the other only the walk frame, so both the
        // run-frame and fallback names are checked.
        const auto has = [&](const std::string& name) { return runFrames || name == "didida-trex-walk"; };
        for (const Mode mode : {Mode::emerge, Mode::chase}) {
            // Frames -1 and 12 to 13 are included so that the clamped ends are covered too.
            for (int frame = -1; frame <= 13; ++frame) {
                const std::string name = DididaTrexEffectLayout::frameName(mode, frame, has);
                EXPECT_TRUE(listed.contains(name)) << name;
            }
        }
    }
}

TEST(DididaTrexEffectLayout, ImagesAreFittedFeetDownAndCentred) {
    // Image is scaled by the smaller ratio (100 by 100 → ×2 → 200 by 200), kept at the bottom
    // (minY 0) and centred sideways.
    EXPECT_EQ(DididaTrexEffectLayout::fittedImageRect({0, 0, 200, 220}, {100, 100}), (DesktopRect{0, 0, 200, 200}));
    // 50 by 110 is limited by height (×2 → 100 by 220), so it is centred at x 50.
    EXPECT_EQ(DididaTrexEffectLayout::fittedImageRect({0, 0, 200, 220}, {50, 110}), (DesktopRect{50, 0, 100, 220}));
    // An image with no width fills the bounds; bounds with no size give a 0 by 0 result.
    EXPECT_EQ(DididaTrexEffectLayout::fittedImageRect({0, 0, 200, 220}, {0, 10}), (DesktopRect{0, 0, 200, 220}));
    EXPECT_EQ(DididaTrexEffectLayout::fittedImageRect({10, 0, 0, 0}, {20, 10}).size(), (DesktopSize{0, 0}));
}
