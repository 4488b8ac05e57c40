/*
 * Exercises the shared thrown-body base through Kite, the smallest subclass, which names soaring
 * as its flight state and records any release. The cases check which flags follow from the state,
 * when a contact push throws a body, replaces a flight's velocity or is ignored, and that the
 * ceiling only cancels upward speed.
 */
#include "Hosting/GlimmetStateBehavior.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace glimmets;

namespace {

enum class KiteState { resting, grabbed, soaring };

// The least a thrown body has to say itself; everything else comes from the shared base.
class Kite final : public GlimmetBodyBehavior<KiteState, KiteState::soaring> {
public:
    // The base constructor takes only the state, so the starting velocity is written afterwards;
    // tests compare against it to tell an ignored push from an applied one.
    explicit Kite(KiteState state, DesktopPoint velocity = {}) : GlimmetBodyBehavior(state) { velocity_ = velocity; }

    // Stays empty unless release ran, so each case can see whether a push threw the body rather
    // than only changed its speed.
    std::optional<DesktopPoint> released;

    GlimmetPresentation presentation() const override { return {}; }
    void grab() override { state_ = KiteState::grabbed; }
    void release(DesktopPoint velocity) override {
        released = velocity;
        velocity_ = velocity;
        state_ = KiteState::soaring;
    }
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void land() override { state_ = KiteState::resting; }
};

}  // namespace

TEST(GlimmetBodyBehavior, AnswersTheFlagsFromItsOwnFlightStateAndFirstState) {
    const Kite resting(KiteState::resting);
    EXPECT_EQ(resting.state(), KiteState::resting);
    EXPECT_FALSE(resting.isAirborne());
    EXPECT_FALSE(resting.isHeld());
    EXPECT_TRUE(Kite(KiteState::soaring).isAirborne());
    EXPECT_TRUE(Kite(KiteState::grabbed).isHeld());
    // Kite overrides neither query, so these results come from the base whatever state it is
    // given.
    for (const KiteState state : {KiteState::resting, KiteState::grabbed, KiteState::soaring}) {
        EXPECT_FALSE(Kite(state).wantsGroundMotion());
        EXPECT_FALSE(Kite(state).isParachuteVisible());
    }
}

TEST(GlimmetBodyBehavior, APushRedirectsAFlightOrKnocksARestingBodyOffAndNonFiniteCountsAsNone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        KiteState state;
        DesktopPoint impulse;
        std::optional<DesktopPoint> released;
        DesktopPoint velocity;
    };
    // The first case sits on the threshold: 9.6² + 12.8² = 92.16 + 163.84 = 256, a length of
    // exactly 16, and it throws, while 15.9 along x does not. A weak or non-finite push leaves a
    // resting body's {3, 3} untouched; in flight it replaces the velocity without a release, with
    // each non-finite part read as 0.
    const Case cases[] = {
        {"resting, exactly 16", KiteState::resting, {9.6, -12.8}, DesktopPoint{9.6, -12.8}, {9.6, -12.8}},
        {"held, strong", KiteState::grabbed, {0, 40}, DesktopPoint{0, 40}, {0, 40}},
        {"resting, weak", KiteState::resting, {15.9, 0}, std::nullopt, {3, 3}},
        {"resting, infinite", KiteState::resting, {inf, 0}, std::nullopt, {3, 3}},
        {"resting, not a number", KiteState::resting, {nan, 100}, std::nullopt, {3, 3}},
        {"soaring, weak", KiteState::soaring, {1, -2}, std::nullopt, {1, -2}},
        {"soaring, non-finite parts", KiteState::soaring, {nan, -inf}, std::nullopt, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kite kite(c.state, {3, 3});
        kite.applyContactImpulse(c.impulse);
        EXPECT_EQ(kite.released, c.released);
        EXPECT_EQ(kite.velocity(), c.velocity);
    }
}

// Positive y is upward here: only a soaring body moving up loses its vertical speed, and it keeps
// its x.
TEST(GlimmetBodyBehavior, TheTopEdgeStopsOnlyARisingFlight) {
    Kite rising(KiteState::soaring, {50, 200});
    rising.hitCeiling();
    EXPECT_EQ(rising.velocity(), (DesktopPoint{50, 0}));
    Kite falling(KiteState::soaring, {50, -200});
    falling.hitCeiling();
    EXPECT_EQ(falling.velocity(), (DesktopPoint{50, -200}));
    Kite held(KiteState::grabbed, {0, 200});
    held.hitCeiling();
    EXPECT_EQ(held.velocity(), (DesktopPoint{0, 200}));
}
