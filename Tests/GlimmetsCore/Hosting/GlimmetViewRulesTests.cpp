/*
 * Checks fixed sizing rules for glimmet views: contact-frame insets derived from the preferred
 * size, the pixel-scale overrides picked by display scale, and the size a user-resizable view is
 * restored to.
 */
#include "Hosting/GlimmetViewRules.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetViewRules, DefaultInsetsFollowThePreferredSize) {
    // The top is 17% of the height (0.17 × 80 = 13.6, 0.17 × 144 = 24.48), each side 22% of the
    // width (0.22 × 104 = 22.88), and a size with a zero or negative side gives no insets at all.
    const auto insets = GlimmetViewRules::defaultContactFrameInsets({104, 80});
    EXPECT_DOUBLE_EQ(insets.top, 13.6);
    EXPECT_DOUBLE_EQ(insets.left, 22.88);
    EXPECT_EQ(insets.bottom, 0.0);
    EXPECT_DOUBLE_EQ(insets.right, 22.88);

    const auto open = GlimmetViewRules::defaultContactFrameInsets({104, 144});
    EXPECT_DOUBLE_EQ(open.top, 24.48);

    for (const DesktopSize empty : {DesktopSize{0, 80}, DesktopSize{104, 0}, DesktopSize{-5, 80}}) {
        EXPECT_EQ(GlimmetViewRules::defaultContactFrameInsets(empty), GlimmetEdgeInsets{});
    }
}

TEST(GlimmetViewRules, PixelScaleOverridesSwitchAtOnePointFive) {
    EXPECT_EQ(GlimmetViewRules::largePixelScaleOverride(1.5), 1.35);
    EXPECT_EQ(GlimmetViewRules::largePixelScaleOverride(1.49), 1.0);
    // Both overrides switch on at a scale of 1.5; the vehicle one is 35/26 ≈ 1.3462 at 1.5 and at
    // 2 alike.
    EXPECT_EQ(GlimmetViewRules::vehiclePixelScaleOverride(2), 35.0 / 26.0);
    EXPECT_DOUBLE_EQ(GlimmetViewRules::vehiclePixelScaleOverride(1.5), 1.3461538461538463);
    EXPECT_EQ(GlimmetViewRules::vehiclePixelScaleOverride(1.49), 1.0);
}

TEST(GlimmetViewRules, UserResizableRestorationScalesTheDesignSize) {
    // {208, 160} at scale 2 means the design size is {104, 80}.
    EXPECT_EQ(GlimmetViewRules::userResizableRestorationSize(GlimmetViewRules::userResizableDesignSize, 2),
              (DesktopSize{208, 160}));
    EXPECT_EQ(GlimmetViewRules::userResizableRestorationSize({112, 168}, 2), (DesktopSize{224, 336}));
}
