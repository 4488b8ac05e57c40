/*
 * Checks three things: the C130 model changes facing only on a release, it never moves itself, and
 * it reports idle or realtime activity depending on its state. A flyby flight moves a fixed step
 * on each fire and drops once. The flight draws its random values through a uniform function
 * passed in by the caller. RecordingUniform supplies that function, so the tests can see each
 * requested range and pin the answer at the low or high end. The begin call draws the drop
 * distance, and a later draw picks where along the plane the drop falls.
 */
#include "Characters/C130/C130FlybyFlight.h"
#include "Characters/C130/C130Model.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

TEST(C130Model, ASidewaysThrowFasterThanTwentyTurnsItButNotWhileFlying) {
    struct Case {
        double vx;
        double facing;
    } cases[] = {{20, -1}, {21, 1}, {-20, -1}, {-21, -1}, {0, -1}};
    for (const Case& c : cases) {
        C130Model plane;
        plane.grab();
        EXPECT_EQ(plane.state(), C130State::grabbed);
        plane.release({c.vx, 900});
        EXPECT_EQ(plane.facing(), c.facing) << c.vx;
        EXPECT_EQ(plane.state(), C130State::parked);
    }
    C130Model right;
    // Facing follows each release even without a grab, so the second throw turns it back to the
    // left.
    right.release({21, 0});
    right.release({-21, 0});
    EXPECT_EQ(right.facing(), -1) << "a left throw turns it back";

    C130Model flying;
    flying.beginFlyby();
    // During a flyby, grab, release, land and drop change neither the state nor the facing; only
    // endFlyby parks it.
    flying.grab();
    flying.release({300, 0});
    flying.land();
    flying.dropFromMagnet();
    EXPECT_EQ(flying.state(), C130State::flying);
    EXPECT_EQ(flying.facing(), -1);
    flying.endFlyby();
    EXPECT_EQ(flying.state(), C130State::parked);
}

TEST(C130Model, NeverMovesItselfAndReportsParkedAsSettled) {
    C130Model plane;
    plane.applyContactImpulse({500, 500});
    EXPECT_EQ(plane.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(plane.state(), C130State::parked);
    EXPECT_FALSE(plane.isAirborne());
    // Parked reports the presentation (false, true, 1) and idle activity. Holding the plane
    // switches these to (false, false, 0) and realtime.
    EXPECT_EQ(plane.presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(plane.simulationActivityClass(), GlimmetActivityClass::idle);
    plane.toggleBank();
    EXPECT_TRUE(plane.banked());
    plane.toggleBank();
    EXPECT_FALSE(plane.banked());
    plane.grab();
    EXPECT_EQ(plane.presentation(), (GlimmetPresentation{false, false, 0}));
    EXPECT_EQ(plane.simulationActivityClass(), GlimmetActivityClass::realtime);
    plane.land();
    plane.beginFlyby();
    EXPECT_TRUE(plane.isAirborne());
    EXPECT_EQ(plane.simulationActivityClass(), GlimmetActivityClass::realtime);
}

// Records the ranges asked for and answers a fixed place in each.
struct RecordingUniform {
    double at = 0;  // 0 the low end, 1 the high end
    std::vector<std::pair<double, double>> asked;
    // The lambda captures this, so the recorder must outlive every function it hands out. An at of
    // 0 gives the low end, for example 0.4w = 149.6 at scale 1, and an at of 1 gives the high end.
    C130FlybyFlight::Uniform function() {
        return [this](double low, double high) {
            asked.push_back({low, high});
            return low + (high - low) * at;
        };
    }
};

constexpr DesktopRect screen{0, 0, 1600, 900};

TEST(C130FlybyFlight, FromTheParkedOriginMovesAFixedStepPerFireAndDropsInsideTheMargins) {
    for (const double pixelScale : {1.0, 2.0}) {
        RecordingUniform uniform;
        const DesktopPoint parked{100, 40};
        C130FlybyFlight flight = C130FlybyFlight::begin(true, screen, parked, pixelScale, uniform.function());
        // At scale 2 the 374 by 204 plane grows by 35/26, so w is about 503.5.
        const double k = pixelScale == 2 ? 35.0 / 26.0 : 1;
        const double w = 374 * k;
        EXPECT_NEAR(flight.size().width, w, 1e-9);
        EXPECT_NEAR(flight.size().height, 204 * k, 1e-9);
        ASSERT_EQ(uniform.asked.size(), 1u);
        EXPECT_NEAR(uniform.asked[0].first, 0.4 * w, 1e-9);
        // The only draw at begin is the drop distance. Its range runs from 0.4w to the larger of w
        // and 35% of the screen width, which is 560.
        EXPECT_NEAR(uniform.asked[0].second, std::max(w, 0.35 * 1600), 1e-9);
        EXPECT_EQ(flight.origin(), parked);

        // Each fire moves 130/60 ≈ 2.17 points at scale 1. To cover a distance of 149.6 that takes
        // 70 fires, ending at 151.7 traveled.
        const double step = (pixelScale == 2 ? 175.0 : 130.0) / 60;
        std::optional<DesktopPoint> drop;
        int fires = 0;
        while (!drop) {
            const C130FlybyFlight::Fire fire = flight.advance(uniform.function());
            ++fires;
            ASSERT_FALSE(fire.finished);
            drop = fire.drop;
            ASSERT_LT(fires, 10000);
        }
        EXPECT_NEAR(flight.origin().x, parked.x + step * fires, 1e-6);
        EXPECT_GE(flight.traveled(), 0.4 * w);
        EXPECT_LT(flight.traveled() - step, 0.4 * w) << "drops on the first fire past the distance";
        EXPECT_EQ(uniform.asked.back(), (std::pair{0.28, 0.72}));
        // The drop lands 28% along the plane less 52 in x, at parked y plus 8.
        EXPECT_NEAR(drop->x, flight.origin().x + w * 0.28 - 52, 1e-9);
        EXPECT_NEAR(drop->y, parked.y + 8, 1e-9);
    }
}

TEST(C130FlybyFlight, HoldsTheDropUntilThePlaneIsInsideTheScreen) {
    RecordingUniform uniform;
    // Parked mostly past the left edge and flying left: it leaves before it is 40 points inside.
    C130FlybyFlight left = C130FlybyFlight::begin(false, screen, DesktopPoint{-300, 50}, 1, uniform.function());
    C130FlybyFlight::Fire fire;
    int fires = 0;
    // The plane starts spanning x from -300 to 74 and moves left. It finishes on the first fire
    // where its right edge passes -24.
    while (!fire.finished) {
        fire = left.advance(uniform.function());
        if (!fire.finished) EXPECT_FALSE(fire.drop) << "the plane's right edge is within 40 points of the side";
        ASSERT_LT(++fires, 10000);
    }
    ASSERT_TRUE(fire.drop) << "drops at the middle on the way out";
    EXPECT_NEAR(fire.drop->x, left.origin().x + 374 * 0.5 - 52, 1e-9);
    EXPECT_LT(left.origin().x + 374, -24);
    EXPECT_GE(left.origin().x + 374 + 130.0 / 60, -24) << "finishes on the first fire past the side";

    // Entering from the left side: starts beyond it, near the top, with the longer drop range.
    RecordingUniform far{1};
    C130FlybyFlight entering = C130FlybyFlight::begin(true, screen, std::nullopt, 1, far.function());
    // With no parked origin it starts one plane width beyond the left side, at y = 900 − 204 − 36
    // = 660.
    EXPECT_EQ(entering.origin(), (DesktopPoint{-374, 900 - 204 - 36}));
    // Entering uses a longer range, from 0.8w = 299.2 to max(w, 0.55 × 1600) = 880, and at = 1
    // takes 880.
    EXPECT_EQ(far.asked[0], (std::pair{0.8 * 374, std::max(374.0, 0.55 * 1600)}));
    int drops = 0;
    for (fire = {}; !fire.finished;) {
        fire = entering.advance(far.function());
        drops += fire.drop ? 1 : 0;
    }
    // A whole pass gives exactly one drop, and the pass ends once x passes 1624.
    EXPECT_EQ(drops, 1);
    EXPECT_GT(entering.origin().x, 1600 + 24);
}

}  // namespace
}  // namespace glimmets
