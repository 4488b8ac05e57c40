// The passenger's walk off the screen and its hand-over, as every edge-exit joyride runs them.

#include "Characters/RezorErarovud/EdgeExitPassengerDeparture.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"
#include "RideCoordinatorTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::ridetest;

namespace {

using Side = EdgeExitJoyrideRules::Side;
using Panels = FakeRidePanelsBase<GlimmetRidePanels>;

constexpr DesktopRect playfield{0, 40, 1000, 700};
constexpr DesktopSize design{104, 80};
constexpr double margin = 8;

// Reports edge-exiting until endEdgeExit clears the flag, so handOver's call shows up in exiting.
class Rider final : public GlimmetEdgeExitJoyriding {
public:
    bool exiting = true;
    bool isEdgeExiting() const override { return exiting; }
    bool isApproachingForcedJoyride() const override { return false; }
    void cancelForcedJoyrideApproach() override {}
    void endEdgeExit() override { exiting = false; }
};

EdgeExitJoyrideClock departingClock(bool timedOut) {
    EdgeExitJoyrideClock clock(EdgeExitJoyrideTiming{.passengerDepartTimeout = 1.8});
    clock.begin(0);
    // 1.8 meets the timeout exactly; 1.0 stays short of it.
    clock.advanceDeparture(timedOut ? 1.8 : 1.0);
    return clock;
}

TEST(EdgeExitPassengerDeparture, ReachesTheSideOnceGoneOrPutPastItAtTheTimeout) {
    struct Case {
        const char* name;
        Side side;
        double x;
        bool timedOut;
        std::optional<DesktopRect> field;
        std::optional<double> floorY;
        bool reached;
        std::optional<DesktopPoint> placedAt;
    };
    // Passing past a side: 1001 is beyond the right edge at 1000, and −105 + 104 = −1 is left of
    // 0. When placed, x is 1000 + 8 = 1008 on the right or 0 − 104 − 8 = −112 on the left, and y
    // is floorY when given (55), else the playfield top (40).
    const Case cases[] = {
        {"gone past the right side", Side::right, 1001, false, playfield, std::nullopt, true, std::nullopt},
        {"gone past the left side", Side::left, -105, false, playfield, std::nullopt, true, std::nullopt},
        {"still walking", Side::right, 900, false, playfield, std::nullopt, false, std::nullopt},
        {"short of the right side", Side::right, 900, true, playfield, 55, true, DesktopPoint{1008, 55}},
        {"short of the left side", Side::left, 10, true, playfield, std::nullopt, true, DesktopPoint{-112, 40}},
        {"no playfield yet", Side::right, 900, false, std::nullopt, std::nullopt, false, std::nullopt},
        {"no playfield, timed out", Side::right, 900, true, std::nullopt, std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new passenger at its x, 40, with the 104 by 80 design size.
        RideParticipant passenger(std::make_unique<ControlledStub>(), {c.x, 40, 104, 80}, "viraze");
        Panels panels;
        const bool reached = EdgeExitPassengerDeparture::reachedSide(passenger, c.side, c.field, departingClock(c.timedOut),
                                                                     margin, c.floorY, design, panels);
        EXPECT_EQ(reached, c.reached);
        if (c.placedAt) {
            EXPECT_EQ(passenger.frame, (DesktopRect{c.placedAt->x, c.placedAt->y, design.width, design.height}));
        } else {
            // When nothing is placed, x is unchanged and the panels received no frame.
            EXPECT_EQ(passenger.frame.x, c.x);
            EXPECT_TRUE(panels.framedSizes.empty());
        }
    }
}

TEST(EdgeExitPassengerDeparture, HandOverEndsTheExitHoldsHidesAndAwaitsTheVehicle) {
    RideParticipant passenger(std::make_unique<ControlledStub>(), {1001, 40, 104, 80}, "viraze");
    Rider rider;
    Panels panels;
    EdgeExitJoyrideClock clock = departingClock(true);

    EdgeExitPassengerDeparture::handOver(passenger, rider, panels, clock);

    EXPECT_FALSE(rider.exiting);
    EXPECT_TRUE(passenger.stub().controlled);
    // Exactly one view sync during the hand-over.
    EXPECT_EQ(passenger.syncs, 1);
    EXPECT_TRUE(passenger.suppressed);
    EXPECT_EQ(clock.phase(), EdgeExitJoyrideClock::Phase::awaitingEntrance);
}

}  // namespace
