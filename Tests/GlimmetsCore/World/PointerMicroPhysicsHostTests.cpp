/*
 * Drives GlimmetPointerMicroPhysicsHost with scripted providers for pointer position, time and a
 * topology token, and checks the relation each capture reports. Capturing with an empty
 * participant list returns nothing without reading the pointer, and so does a non-finite position;
 * the next capture after either starts a new run. Resting inside a participant is contact with no
 * crossing. A move across a participant between two frames records a crossing, and a token change
 * breaks continuity so no crossing is reported.
 */
#include "World/GlimmetPointerMicroPhysicsHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace glimmets;

namespace {

// Scripted pointer: each capture reads the next position, 1/60 s apart.
struct ScriptedPointer {
    std::vector<DesktopPoint> positions;
    std::size_t reads = 0;
    double time = 10;
    std::uint64_t token = 1;

    // Reads past the end of positions repeat the last entry. Each time read adds 1/60 s from 10,
    // and the token is read live, so a test can change it between captures.
    GlimmetPointerMicroPhysicsHost::Providers providers() {
        return {[this] { return positions[std::min(reads++, positions.size() - 1)]; },
                [this] { return time += 1.0 / 60; }, [this] { return token; }};
    }
};

// Participant 42, whose frame contains (110, 110) but neither (50, 110) nor (190, 110), as the
// tests rely on.
const GlimmetPointerMicroPhysicsParticipant kSmall{42, {100, 100, 20, 20}};

}  // namespace

TEST(GlimmetPointerMicroPhysicsHost, RestingInsideIsContactButNeverACrossing) {
    ScriptedPointer pointer{{{110, 110}, {111, 110}, {110, 111}}};
    GlimmetPointerMicroPhysicsHost host(pointer.providers());
    for (int frame = 0; frame < 3; ++frame) {
        const auto captured = host.capture({&kSmall, 1});
        ASSERT_TRUE(captured);
        EXPECT_EQ(captured->relations.at(42), GlimmetPointerRelation::contact);
        EXPECT_TRUE(captured->contactCrossings.empty());
    }
}

// One frame takes the pointer from (50, 110) to (190, 110), straight through the participant. It
// ends outside, yet the crossing is recorded.
TEST(GlimmetPointerMicroPhysicsHost, AFastSweepThroughASmallCreatureCrosses) {
    ScriptedPointer pointer{{{50, 110}, {190, 110}}};
    GlimmetPointerMicroPhysicsHost host(pointer.providers());
    ASSERT_TRUE(host.capture({&kSmall, 1}));
    const auto swept = host.capture({&kSmall, 1});
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->relations.at(42), GlimmetPointerRelation::outside);
    EXPECT_TRUE(swept->contactCrossings.contains(42));
    EXPECT_EQ(host.relationTuning, GlimmetPointerMicroPhysicsHost::defaultRelationTuning());
}

// The same sweep as above, but the token changes between the two captures. The second sample is
// not continuous, so no crossing is derived from it.
TEST(GlimmetPointerMicroPhysicsHost, ATopologyChangeBreaksTheRun) {
    ScriptedPointer pointer{{{50, 110}, {190, 110}}};
    GlimmetPointerMicroPhysicsHost host(pointer.providers());
    host.capture({&kSmall, 1});
    pointer.token = 2;
    const auto after = host.capture({&kSmall, 1});
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->sample.isContinuous);
    EXPECT_TRUE(after->contactCrossings.empty());
}

// A capture with no participants neither reads the pointer nor keeps the run. The following
// capture therefore has no previous position to sweep from.
TEST(GlimmetPointerMicroPhysicsHost, NobodyInterestedReadsNothingAndStartsAFreshRun) {
    ScriptedPointer pointer{{{50, 110}, {60, 110}, {70, 110}}};
    GlimmetPointerMicroPhysicsHost host(pointer.providers());
    host.capture({&kSmall, 1});
    EXPECT_FALSE(host.capture({}));
    EXPECT_EQ(pointer.reads, 1u);  // the pointer was not read for the empty frame
    const auto next = host.capture({&kSmall, 1});
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->sample.previousPosition);
}

// The NaN position yields no frame. The finite position after it starts a run rather than
// continuing one.
TEST(GlimmetPointerMicroPhysicsHost, ANonFinitePointerGivesNoFrame) {
    ScriptedPointer pointer{{{std::nan(""), std::nan("")}, {60, 110}}};
    GlimmetPointerMicroPhysicsHost host(pointer.providers());
    EXPECT_FALSE(host.capture({&kSmall, 1}));
    const auto next = host.capture({&kSmall, 1});
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->sample.isContinuous);
}
