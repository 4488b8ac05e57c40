// The host's side of the penguins' joyrides on windowless screens: the screen-side step asks for the
// ride with the model's forced-approach flag and either skips the turn or calls the approach off and
// turns; the Joyride items' test; and the requests that head for the nearer side, start at once when
// flush, put an airborne Zeviriz on the floor first and do nothing without a screen.

#include "Characters/RezorErarovud/PenguinJoyrideRequest.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Characters/RezorErarovud/ZevirizModel.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using Side = PenguinJoyrideRequest::Side;

struct Ask {
    Side side;
    bool force;
};

class PenguinJoyrideHostTest : public ::testing::Test {
public:
    testsupport::HostFixture fixture;
    std::vector<Ask> asks;
    bool answer = false;

    PenguinJoyrideRequest::BeginRide ride() {
        return [this](GlimmetWindowController&, Side side, bool force) {
            asks.push_back({side, force});
            return answer;
        };
    }
    template <class Model>
    std::shared_ptr<GlimmetWindowController> make(std::unique_ptr<Model> model, const char* id) {
        auto host = GlimmetWindowController::make(std::move(model), std::make_unique<testsupport::BlockView>(), id, 0,
                                                  fixture.environment);
        host->addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(
            [r = ride()](GlimmetWindowController& h, GlimmetEdgeSide s, bool f) {
                return r(h, PenguinJoyrideRequest::side(s), f);
            }));
        host->show();
        return host;
    }
    std::shared_ptr<GlimmetWindowController> vuzi() {
        return make(std::make_unique<VuziModel>(VuziTuning::catalogue(), 1, nullptr, [] { return 0.99; }), "vuzi");
    }
    std::shared_ptr<GlimmetWindowController> zeviriz() {
        return make(std::make_unique<ZevirizModel>(ZevirizTuning::catalogue(), 1, nullptr, [] { return 0.99; }),
                    "zeviriz");
    }
    static VuziModel& vuziOf(GlimmetWindowController& host) { return dynamic_cast<VuziModel&>(host.behavior()); }
    static ZevirizModel& zevirizOf(GlimmetWindowController& host) {
        return dynamic_cast<ZevirizModel&>(host.behavior());
    }
};

TEST_F(PenguinJoyrideHostTest, AtASideTheRideIsAskedForAndOnlyARefusalTurnsTheCreature) {
    auto host = vuzi();
    VuziModel& model = vuziOf(*host);
    const DesktopSize size = host->panelFrame().size();
    // On its way to the left side at the user's request; the ride begins: no turn.
    model.beginForcedJoyrideApproach(Side::left);
    answer = true;
    host->collide({-3, 40}, size, {-1, 0});
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].side, Side::left);
    EXPECT_TRUE(asks[0].force);
    EXPECT_EQ(model.facing(), -1) << "not turned";
    EXPECT_TRUE(model.isApproachingForcedJoyride());
    // Refused: the approach is called off, then the usual turn.
    answer = false;
    host->collide({-3, 40}, size, {-1, 0});
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_TRUE(asks[1].force);
    EXPECT_FALSE(model.isApproachingForcedJoyride());
    EXPECT_EQ(model.facing(), 1) << "turned round";
    // A walk into the right side without a request asks without force.
    host->collide({1280, 40}, size, {1, 0});
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_EQ(asks[2].side, Side::right);
    EXPECT_FALSE(asks[2].force);
    // While it leaves, the sides do not hold it and nothing is asked.
    model.beginEdgeExit(Side::right);
    const DesktopPoint out = host->collide({1300, 40}, size, {1, 0});
    EXPECT_EQ(out.x, 1300);
    EXPECT_EQ(asks.size(), 3u);
}

TEST_F(PenguinJoyrideHostTest, TheJoyrideItemIsEnabledForAFreeCreatureThatMayHeadForASide) {
    auto v = vuzi();
    auto z = zeviriz();
    EXPECT_TRUE(PenguinJoyrideRequest::canRequestVuziJoyride(*v));
    EXPECT_TRUE(PenguinJoyrideRequest::canRequestZevirizJoyride(*z));
    EXPECT_FALSE(PenguinJoyrideRequest::canRequestZevirizJoyride(*v)) << "another species' item";
    v->setUserDragging(true);
    EXPECT_FALSE(PenguinJoyrideRequest::canRequestVuziJoyride(*v));
    v->setUserDragging(false);
    vuziOf(*v).beginEdgeExit(Side::left);
    EXPECT_FALSE(PenguinJoyrideRequest::canRequestVuziJoyride(*v)) << "already leaving";
    zevirizOf(*z).grab();
    EXPECT_FALSE(PenguinJoyrideRequest::canRequestZevirizJoyride(*z)) << "held";
}

TEST_F(PenguinJoyrideHostTest, ARequestHeadsForTheNearerSideAndStartsAtOnceWhenFlush) {
    auto host = vuzi();
    const DesktopSize size = host->panelFrame().size();
    // Exactly in the middle: the left side.
    host->applyFrame({(1280 - size.width) / 2, 40}, {104, 80});
    PenguinJoyrideRequest::requestVuziJoyride(*host, ride());
    EXPECT_TRUE(vuziOf(*host).isApproachingForcedJoyride());
    EXPECT_EQ(vuziOf(*host).facing(), -1);
    EXPECT_TRUE(asks.empty()) << "not there yet";
    // Nearer the right, within 2 points of it: asked at once, forced.
    auto other = vuzi();
    other->applyFrame({1280 - other->panelFrame().width - 1, 40}, {104, 80});
    PenguinJoyrideRequest::requestVuziJoyride(*other, ride());
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].side, Side::right);
    EXPECT_TRUE(asks[0].force);
    EXPECT_EQ(vuziOf(*other).facing(), 1);
    // Dragged: nothing.
    auto dragged = vuzi();
    dragged->setUserDragging(true);
    PenguinJoyrideRequest::requestVuziJoyride(*dragged, ride());
    EXPECT_FALSE(vuziOf(*dragged).isApproachingForcedJoyride());
}

TEST_F(PenguinJoyrideHostTest, AnAirborneZevirizIsPutOnTheFloorFirstAndNoScreenMeansNothing) {
    auto host = zeviriz();
    ZevirizModel& model = zevirizOf(*host);
    model.grab();
    model.release({0, 300});
    ASSERT_TRUE(model.isAirborne());
    host->applyFrame({2, 400}, {104, 80});
    PenguinJoyrideRequest::requestZevirizJoyride(*host, ride());
    EXPECT_EQ(host->panelFrame().minY(), 40) << "on the visible frame's floor";
    EXPECT_EQ(host->panelFrame().minX(), 2);
    EXPECT_EQ(model.state(), ZevirizState::taxiing);
    ASSERT_EQ(asks.size(), 1u) << "2 points from the left side";
    EXPECT_EQ(asks[0].side, Side::left);

    auto lost = zeviriz();
    fixture.screens.setScreens({});
    PenguinJoyrideRequest::requestZevirizJoyride(*lost, ride());
    auto lostVuzi = vuzi();
    PenguinJoyrideRequest::requestVuziJoyride(*lostVuzi, ride());
    EXPECT_FALSE(zevirizOf(*lost).isApproachingForcedJoyride());
    EXPECT_FALSE(vuziOf(*lostVuzi).isApproachingForcedJoyride());
    EXPECT_EQ(asks.size(), 1u);
}

}  // namespace
}  // namespace glimmets
