/*
 * Tests the monotonic clock's injectable source: now returns whatever an installed function
 * reports, and installing an empty function goes back to the steady clock. The source is global,
 * so each test restores it when it ends.
 */
#include "Foundation/GlimmetMonotonicClock.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Puts the steady clock back whatever a test installed.
struct SourceRestorer {
    // An empty std::function restores the default source. Doing this in the destructor resets the
    // clock even when the test returns early.
    ~SourceRestorer() { GlimmetMonotonicClock::installSource({}); }
};

TEST(GlimmetMonotonicClock, ReadsTheInstalledSource) {
    const SourceRestorer restorer;
    double uptime = 42.5;
    // The lambda captures by reference, so changing uptime changes the next reading without
    // reinstalling.
    GlimmetMonotonicClock::installSource([&uptime] { return uptime; });
    EXPECT_EQ(GlimmetMonotonicClock::now(), 42.5);
    uptime = 43;
    EXPECT_EQ(GlimmetMonotonicClock::now(), 43);
}

TEST(GlimmetMonotonicClock, FallsBackToTheSteadyClock) {
    const SourceRestorer restorer;
    // The negative source is replaced before any reading. The readings then come from the steady
    // clock, non-negative and non-decreasing.
    GlimmetMonotonicClock::installSource([] { return -1.0; });
    GlimmetMonotonicClock::installSource({});
    const double first = GlimmetMonotonicClock::now();
    const double second = GlimmetMonotonicClock::now();
    EXPECT_GE(first, 0);
    EXPECT_GE(second, first);
}

}  // namespace
