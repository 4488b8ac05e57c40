#include "Hosting/GlimmetBehavior.h"
#include "StubGlimmetBehavior.h"

#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

using DefaultsModel = testsupport::StubGlimmetBehavior;

TEST(GlimmetBehaviorDefaults, ActivityClassFollowsAirborneThenGroundMotionAndIgnoresHolding) {
    struct Case {
        bool airborne, walking, held;
        GlimmetActivityClass expected;
    };
    for (const Case c : {Case{true, true, false, GlimmetActivityClass::realtime},
                         Case{false, true, false, GlimmetActivityClass::active},
                         Case{false, false, false, GlimmetActivityClass::idle},
                         Case{false, false, true, GlimmetActivityClass::idle}}) {
        DefaultsModel model;
        model.airborne = c.airborne;
        model.walking = c.walking;
        model.held = c.held;
        EXPECT_EQ(model.simulationActivityClass(), c.expected) << c.airborne << c.walking << c.held;
    }
    EXPECT_FALSE(DefaultsModel{}.usesPointerMicroPhysics());
}

TEST(GlimmetBehaviorDefaults, ContactImpulseReleasesAGroundedModelFromSixteenPointsPerSecond) {
    DefaultsModel exact;
    exact.applyContactImpulse({16, 0});
    ASSERT_TRUE(exact.released);
    EXPECT_EQ(*exact.released, (DesktopPoint{16, 0}));

    DefaultsModel diagonal;  // length 16.0 from both components
    diagonal.applyContactImpulse({9.6, -12.8});
    ASSERT_TRUE(diagonal.released);
    EXPECT_EQ(*diagonal.released, (DesktopPoint{9.6, -12.8}));

    DefaultsModel weak;
    weak.applyContactImpulse({15.99, 0});
    EXPECT_FALSE(weak.released);

    DefaultsModel flying;
    flying.airborne = true;
    flying.applyContactImpulse({400, 400});
    EXPECT_FALSE(flying.released);
}

TEST(GlimmetBehaviorDefaults, NonFiniteContactImpulseIsIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const DesktopPoint impulse : {DesktopPoint{nan, 0}, DesktopPoint{0, nan}, DesktopPoint{inf, 0}}) {
        DefaultsModel model;
        model.applyContactImpulse(impulse);
        EXPECT_FALSE(model.released);
    }
}

TEST(GlimmetBehaviorDefaults, MagnetDropAndLostSupportFallWithZeroVelocity) {
    DefaultsModel magnet;
    magnet.dropFromMagnet();
    DefaultsModel support;
    support.leaveSupport();
    for (const DefaultsModel* model : {&magnet, &support}) {
        ASSERT_TRUE(model->released);
        EXPECT_EQ(*model->released, (DesktopPoint{0, 0}));
        EXPECT_TRUE(model->isAirborne());
    }
}
