/*
 * Checks that WindowObservationInterruption::continuation always returns the next sample it was
 * given, but adds an origin velocity only when the step from the previous sample can be followed.
 * A followable step stays on the same window, comes strictly later, and changes no edge or size by
 * more than 160 points. Without a next sample the result is the default continuation.
 */
#include "Sensing/WindowObservationInterruption.h"

#include <gtest/gtest.h>

#include <optional>

using namespace glimmets;

namespace {

// Sets only time, window and bounds. The window defaults to 7, the same as `previous`, so a case
// names another window only to break the pair.
WindowObservationSample sampleAt(double t, WindowObservationBounds bounds, std::uint32_t window = 7) {
    WindowObservationSample sample;
    sample.sampledAt = t;
    sample.windowID = window;
    sample.bounds = bounds;
    return sample;
}

}  // namespace

TEST(WindowObservationInterruption, ContinuationGivesTheOriginsVelocityOnlyForAFollowableStep) {
    const auto previous = sampleAt(10.0, {100, 200, 300, 400});
    struct Case {
        const char* name;
        std::optional<WindowObservationSample> previous;
        std::optional<WindowObservationSample> next;
        std::optional<double> velocityX;
        std::optional<double> velocityY;
    };
    // Velocity is origin change over elapsed time: for "moved", (150 − 100) / 0.5 = 100 and (190 −
    // 200) / 0.5 = −20. A width change of exactly 160 still passes, with zero velocity, while
    // 160.5 on width or origin, or 161 on height, drops it.
    const Case cases[] = {
        {"moved", previous, sampleAt(10.5, {150, 190, 300, 400}), 100, -20},
        {"width changed by exactly 160", previous, sampleAt(10.5, {100, 200, 460, 400}), 0, 0},
        {"width changed by 160.5", previous, sampleAt(10.5, {100, 200, 460.5, 400}), std::nullopt, std::nullopt},
        {"moved by 160.5", previous, sampleAt(10.5, {100, 39.5, 300, 400}), std::nullopt, std::nullopt},
        {"height shrank by 161", previous, sampleAt(10.5, {100, 200, 300, 239}), std::nullopt, std::nullopt},
        {"same time", previous, sampleAt(10.0, {110, 200, 300, 400}), std::nullopt, std::nullopt},
        {"earlier", previous, sampleAt(9.5, {110, 200, 300, 400}), std::nullopt, std::nullopt},
        {"another window", previous, sampleAt(10.5, {150, 190, 300, 400}, 8), std::nullopt, std::nullopt},
        {"no previous", std::nullopt, sampleAt(10.5, {150, 190, 300, 400}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowObservationInterruption::continuation(c.previous, c.next),
                  (WindowObservationContinuation{c.next, c.velocityX, c.velocityY}));
    }
    // Whether or not a previous sample exists, a missing next sample gives the empty continuation.
    EXPECT_EQ(WindowObservationInterruption::continuation(previous, std::nullopt), WindowObservationContinuation{});
    EXPECT_EQ(WindowObservationInterruption::continuation(std::nullopt, std::nullopt), WindowObservationContinuation{});
}
