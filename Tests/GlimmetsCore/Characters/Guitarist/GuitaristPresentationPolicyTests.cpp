/*
 * Checks how the Guitarist's presentation policy combines the reduced-motion flags and the
 * string-light preference into one resolved presentation. It also checks that resolved
 * presentations and the presentation state compare field by field. The state test pins the
 * defaults that a fresh view starts from.
 */
#include "Characters/Guitarist/GuitaristPresentationPolicy.h"
#include "Characters/Guitarist/GuitaristPresentationState.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using Light = GuitaristStringLightPreference;

// Setting either flag, system or preferred, gives the same still, zero-valued result. Under
// reduced motion full is lowered to subtle, while off and subtle pass through unchanged, so
// reduced motion never raises the light.
TEST(GuitaristPresentationPolicy, ReducedMotionStillsAndDimsButNeverLights) {
    struct Case {
        bool system;
        bool prefer;
        Light preference;
        GuitaristResolvedPresentation expected;
    };
    for (const Case& c : {
             Case{false, false, Light::full, {false, true, 1, Light::full}},
             Case{false, true, Light::full, {true, false, 0, Light::subtle}},
             Case{true, false, Light::off, {true, false, 0, Light::off}},
             Case{true, true, Light::subtle, {true, false, 0, Light::subtle}},
         }) {
        // On failure the stream prints both flags and the preference as an int, which identifies
        // the failing case.
        EXPECT_EQ(GuitaristPresentationPolicy::resolve({c.system, c.prefer}, c.preference), c.expected)
            << c.system << c.prefer << static_cast<int>(c.preference);
    }
    // With the bool false, subtle comes back unchanged.
    EXPECT_EQ(GuitaristPresentationPolicy::effectiveStringLight(Light::subtle, false), Light::subtle);
}

TEST(GuitaristPresentationPolicy, ResolvedPresentationsDifferInAnyField) {
    const GuitaristResolvedPresentation base{false, true, 1, Light::full};
    EXPECT_EQ(base, (GuitaristResolvedPresentation{false, true, 1, Light::full}));
    EXPECT_NE(base, (GuitaristResolvedPresentation{true, true, 1, Light::full}));
    EXPECT_NE(base, (GuitaristResolvedPresentation{false, false, 1, Light::full}));
    // Changing the number alone, from 1 to 0.5, is enough to break equality.
    EXPECT_NE(base, (GuitaristResolvedPresentation{false, true, 0.5, Light::full}));
    EXPECT_NE(base, (GuitaristResolvedPresentation{false, true, 1, Light::off}));
}

TEST(GuitaristPresentationState, StartsAsANewViewShowsAndNoticesOneChangedField) {
    const GuitaristPresentationState initial;
    EXPECT_EQ(initial.state, GuitaristState::idle);
    EXPECT_EQ(initial.choreographyMode, GuitaristChoreographyMode::medium);
    EXPECT_DOUBLE_EQ(initial.headbangIntensity, 0.45);
    EXPECT_TRUE(initial.allowHeadbangPoseSwap);
    GuitaristPresentationState counting = initial;
    counting.countdownRemaining = 2.5;
    EXPECT_NE(counting, initial);
    GuitaristPresentationState posed = initial;
    // Even a 0.01 change of poseClock makes the states unequal.
    posed.poseClock = 0.01;
    EXPECT_NE(posed, initial);
    EXPECT_EQ(GuitaristPresentationState{}, initial);
}

}  // namespace
}  // namespace glimmets
