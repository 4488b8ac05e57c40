/*
 * Tests the pointer micro-physics tracker, which turns timed pointer positions into samples. Each
 * sample carries the previous position, the delta time, a smoothed and speed-bounded velocity, and
 * a continuity flag. Continuity breaks on a screen token change, on non-finite input, and on steps
 * outside the tuning's interval, gap or distance limits. The relation tests fix which edges of the
 * padded contact and near regions around a body rectangle are inclusive. They also fix how
 * degenerate bodies and flipped frames are handled.
 */
#include "Motion/GlimmetPointerMicroPhysicsTracker.h"
#include "Motion/GlimmetPointerRelationClassifier.h"

#include "MotionTestValues.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::MotionTestValues;

namespace {
GlimmetPointerMicroPhysicsTracker hostTracker() {
    // The tuning order is: minimum sample interval, maximum continuous gap, maximum continuous
    // distance, maximum speed and velocity smoothing factor, as the initialiser test reads them
    // back.
    return GlimmetPointerMicroPhysicsTracker(GlimmetPointerMicroPhysicsTuning(0.001, 0.25, 1600, 6000, 0.45));
}
}  // namespace

TEST(GlimmetPointerMicroPhysicsTracker, FreshStartsAreNotContinuous) {
    auto tracker = hostTracker();
    const auto first = tracker.sample({10, 10}, 1.0, 7);
    ASSERT_TRUE(first);
    // A fresh start has no previous position, zero delta time and zero velocity, and is not
    // continuous.
    EXPECT_EQ(*first, GlimmetPointerMicroPhysicsSample({10, 10}, std::nullopt, 0, {}, false, 7));

    const auto second = tracker.sample({20, 10}, 1.016, 7);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isContinuous);
    EXPECT_EQ(second->previousPosition, (DesktopPoint{10, 10}));

    const auto otherScreens = tracker.sample({30, 10}, 1.032, 8);  // token changed
    ASSERT_TRUE(otherScreens);
    // A changed screen token discards the history, exactly as on the first call.
    EXPECT_EQ(*otherScreens, GlimmetPointerMicroPhysicsSample({30, 10}, std::nullopt, 0, {}, false, 8));
}

TEST(GlimmetPointerMicroPhysicsTracker, NonFiniteInputEmptiesTheTracker) {
    for (auto [position, time] : {std::pair{DesktopPoint{kNaN, 0}, 1.0}, {DesktopPoint{0, kInf}, 1.0},
                                  {DesktopPoint{0, 0}, kNaN}}) {
        auto tracker = hostTracker();
        tracker.sample({0, 0}, 0.984, 1);
        // Any non-finite coordinate or time returns no sample and resets the tracker to its
        // freshly built state.
        EXPECT_FALSE(tracker.sample(position, time, 1));
        EXPECT_EQ(tracker, hostTracker());
        const auto next = tracker.sample({5, 5}, 1.0, 1);
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->isContinuous);
    }
}

TEST(GlimmetPointerMicroPhysicsTracker, StepsOutsideTheLimitsBreakContinuity) {
    struct Case {
        double dt;
        double dx;
        bool continuous;
    };
    // The limits are inclusive: an interval of 0.001, a gap of 0.25 and a distance of 1600 all
    // stay continuous. Shorter, longer, farther or backward steps break continuity.
    const Case cases[] = {
        {0.0005, 1, false}, {0.001, 1, true},  {0.3, 1, false},     {0.25, 1, true},
        {0.016, 2000, false}, {0.016, 1600, true}, {-0.016, 1, false},
    };
    for (const Case& c : cases) {
        auto tracker = hostTracker();
        tracker.sample({-10, 0}, -0.016, 1);
        tracker.sample({0, 0}, 0, 1);  // builds a previous velocity of 625
        const auto s = tracker.sample({c.dx, 0}, c.dt, 1);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->isContinuous, c.continuous) << c.dt << " " << c.dx;
        if (c.continuous) continue;
        EXPECT_EQ(s->previousPosition, std::nullopt);
        EXPECT_EQ(s->velocity, (DesktopPoint{0, 0}));
        // A broken step reports its delta time clamped to at least zero and drops the previous
        // position and the velocity.
        EXPECT_EQ(s->deltaTime, std::max(c.dt, 0.0));
        // The next good step is continuous again, and unsmoothed.
        const auto next = tracker.sample({c.dx + 10, 0}, c.dt + 0.016, 1);
        ASSERT_TRUE(next && next->isContinuous);
        EXPECT_NEAR(next->velocity.x, 625, 1e-6);
    }
}

TEST(GlimmetPointerMicroPhysicsTracker, SmoothsTowardTheNewestRawVelocity) {
    auto tracker = hostTracker();
    tracker.sample({0, 0}, 0, 1);
    const auto moving = tracker.sample({10, 0}, 0.016, 1);
    ASSERT_TRUE(moving);
    // The first continuous step has no earlier velocity, so it takes the raw 10/0.016 = 625.
    EXPECT_NEAR(moving->velocity.x, 625, 1e-9);
    const auto stopped = tracker.sample({10, 0}, 0.032, 1);
    ASSERT_TRUE(stopped);
    // Standing still gives a raw 0, and the factor 0.45 moves that share of the way toward it: 625
    // + 0.45*(0 - 625) = 343.75.
    EXPECT_NEAR(stopped->velocity.x, 343.75, 1e-9);
    EXPECT_NEAR(stopped->speed(), 343.75, 1e-9);
}

TEST(GlimmetPointerMicroPhysicsTracker, VelocityIsBoundedKeepingDirection) {
    auto tracker = hostTracker();
    tracker.sample({0, 0}, 0, 1);
    const auto fast = tracker.sample({60, 80}, 0.01, 1);  // raw 10000
    ASSERT_TRUE(fast);
    // The raw velocity 6000,8000 has length 10000. Scaling it to the 6000 maximum keeps the
    // direction: 3600,4800.
    EXPECT_NEAR(fast->velocity.x, 3600, 1e-9);
    EXPECT_NEAR(fast->velocity.y, 4800, 1e-9);

    // A maximum speed of 0 bounds every velocity to zero.
    GlimmetPointerMicroPhysicsTracker frozen(GlimmetPointerMicroPhysicsTuning(0.001, 0.25, 1600, 0, 0.45));
    frozen.sample({0, 0}, 0, 1);
    EXPECT_EQ(frozen.sample({5, 0}, 0.01, 1)->velocity, (DesktopPoint{0, 0}));
}

TEST(GlimmetPointerMicroPhysicsTracker, TuningInitialiserNormalises) {
    // Negative and NaN limits become 0, and the smoothing factor is clamped into [0,1].
    const GlimmetPointerMicroPhysicsTuning t(-1, kNaN, kNaN, -5, 3);
    EXPECT_EQ(t.minimumSampleInterval, 0);
    EXPECT_EQ(t.maximumContinuousGap, 0);
    EXPECT_EQ(t.maximumContinuousDistance, 0);
    EXPECT_EQ(t.maximumSpeed, 0);
    EXPECT_EQ(t.velocitySmoothingFactor, 1);
    const GlimmetPointerMicroPhysicsTuning u(0.5, 0.1, 10, 10, -2);
    // The maximum gap is raised to at least the minimum interval.
    EXPECT_EQ(u.maximumContinuousGap, 0.5);
    EXPECT_EQ(u.velocitySmoothingFactor, 0);
    // A negative delta time given to the sample constructor is stored as 0.
    EXPECT_EQ(GlimmetPointerMicroPhysicsSample({}, std::nullopt, -3, {}, false, 0).deltaTime, 0);
}

TEST(GlimmetPointerRelationClassifier, ClassifiesWithPlatformContainment) {
    const DesktopRect body{0, 0, 100, 100};
    // Padding 4 makes a contact region from -4 to 104, and padding 28 a near region from -28 to
    // 128. Each region includes its minimum edge and excludes its maximum.
    const GlimmetPointerRelationTuning tuning(4, 28);
    const std::pair<DesktopPoint, GlimmetPointerRelation> cases[] = {
        {{-4, 50}, GlimmetPointerRelation::contact},  // minimum edge of the contact region
        {{50, 103.9}, GlimmetPointerRelation::contact},
        {{104, 50}, GlimmetPointerRelation::near},  // maximum edge is outside the contact region
        {{-28, 50}, GlimmetPointerRelation::near},
        {{128, 50}, GlimmetPointerRelation::outside},
        {{kNaN, 50}, GlimmetPointerRelation::outside},
        {{50, kInf}, GlimmetPointerRelation::outside},
    };
    for (const auto& [pointer, expected] : cases) {
        EXPECT_EQ(GlimmetPointerRelationClassifier::classify(pointer, body, tuning), expected)
            << pointer.x << "," << pointer.y;
    }
    // A flipped frame is standardised first.
    EXPECT_EQ(GlimmetPointerRelationClassifier::classify({-4, 50}, DesktopRect{100, 100, -100, -100}, tuning),
              GlimmetPointerRelation::contact);
}

TEST(GlimmetPointerRelationClassifier, DegenerateBodiesHaveNoRegions) {
    const GlimmetPointerRelationTuning tuning(4, 28);
    for (const DesktopRect& body : {DesktopRect{0, 0, 0, 100}, DesktopRect{0, 0, 100, 0},
                                    DesktopRect{0, 0, kNaN, 100}}) {
        EXPECT_FALSE(GlimmetPointerRelationClassifier::contactRegion(body, tuning));
        EXPECT_EQ(GlimmetPointerRelationClassifier::classify({0, 50}, body, tuning), GlimmetPointerRelation::outside);
        EXPECT_FALSE(GlimmetPointerRelationClassifier::segmentIntersectsContactRegion({-50, 50}, {150, 50}, body, tuning));
    }
    // The near region is the body grown by 28 on every side: 100 + 2*28 = 156.
    EXPECT_EQ(GlimmetPointerRelationClassifier::nearRegion({0, 0, 100, 100}, tuning), (DesktopRect{-28, -28, 156, 156}));
}

TEST(GlimmetPointerRelationClassifier, SegmentCrossings) {
    const DesktopRect body{0, 0, 100, 100};
    const GlimmetPointerRelationTuning tuning(4, 28);
    struct Case {
        DesktopPoint from, to;
        bool hits;
    };
    // Unlike classify, the segment test treats the maximum edge as closed. The corner segments lie
    // on x + y = 10 and x + y = -30. The region's corner at -4,-4 has x + y = -8, so only the
    // first segment enters.
    const Case cases[] = {
        {{-50, 50}, {150, 50}, true},     // straight through
        {{-50, 150}, {150, 150}, false},  // passes above
        {{-50, -50}, {150, 150}, true},   // diagonal through
        {{-50, 60}, {60, -50}, true},     // cuts a corner
        {{-50, 20}, {20, -50}, false},    // misses the corner
        {{50, 150}, {50, 104}, true},     // ends on the closed maximum edge
        {{50, 150}, {50, 120}, false},    // vertical, stops short
        {{-50, 50}, {-10, 50}, false},    // horizontal, stops short
        {{50, 50}, {500, 500}, true},     // starts inside
        {{kNaN, 50}, {150, 50}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetPointerRelationClassifier::segmentIntersectsContactRegion(c.from, c.to, body, tuning), c.hits)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(GlimmetPointerRelationTuning, InitialiserKeepsNearAtLeastContact) {
    // A negative contact padding becomes 0, near padding is raised to at least the contact
    // padding, and NaN becomes 0.
    EXPECT_EQ(GlimmetPointerRelationTuning(-3, 2), (GlimmetPointerRelationTuning(0, 2)));
    const GlimmetPointerRelationTuning wide(10, 5);
    EXPECT_EQ(wide.contactPadding, 10);
    EXPECT_EQ(wide.nearPadding, 10);
    const GlimmetPointerRelationTuning nan(kNaN, kNaN);
    EXPECT_EQ(nan.contactPadding, 0);
    EXPECT_EQ(nan.nearPadding, 0);
}
