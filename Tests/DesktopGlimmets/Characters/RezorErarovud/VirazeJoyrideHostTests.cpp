// Viraze's side of the edge exit on windowless screens: the screen-side step asks for the ride with his
// forced-approach flag, and a refusal calls the approach off before he hears of the side; the Joyride
// item's test; the request that heads for the nearer side (left on a tie) and asks at once within 2
// points of it; the menu lists Joyride.

#include "Characters/RezorErarovud/VirazeContextMenu.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using Side = DedazJoyrideEdgeExit::Side;

// Records one call to the ride callback: the side it was asked for and whether the request was
// forced.
struct Ask {
    GlimmetEdgeSide side;
    bool force;
};

// Each test controls the ride's reply through answer and reads the requests made from asks.
class VirazeJoyrideHostTest : public ::testing::Test {
public:
    testsupport::HostFixture fixture;
    std::vector<Ask> asks;
    bool answer = false;

    // The callback captures this, so every controller built by viraze() logs into the same asks
    // list.
    VirazeContextMenu::BeginRide ride() {
        return [this](GlimmetWindowController&, GlimmetEdgeSide side, bool force) {
            asks.push_back({side, force});
            return answer;
        };
    }
    std::shared_ptr<GlimmetWindowController> viraze() {
        // The model gets a number source that always returns 0.5, so its choices repeat from run
        // to run.
        auto host = GlimmetWindowController::make(
            std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1.0, [] { return 0.5; }),
            std::make_unique<testsupport::BlockView>(), "viraze", 0, fixture.environment);
        // The companion holds the logging ride, so each edge exit the host attempts shows up in
        // asks.
        host->addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(ride()));
        host->show();
        return host;
    }
    // dynamic_cast on a reference throws std::bad_cast if the behaviour is not a VirazeModel.
    static VirazeModel& modelOf(GlimmetWindowController& host) { return dynamic_cast<VirazeModel&>(host.behavior()); }
};

TEST_F(VirazeJoyrideHostTest, AtASideTheExitIsAskedForAndOnlyARefusalTurnsHim) {
    auto host = viraze();
    VirazeModel& model = modelOf(*host);
    const DesktopSize size = host->panelFrame().size();
    model.beginForcedJoyrideApproach(Side::left);
    answer = true;
    // At x −3, moving left, the panel meets the left side and the forced request goes out.
    host->collide({-3, 40}, size, {-1, 0});
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].side, GlimmetEdgeSide::left);
    EXPECT_TRUE(asks[0].force);
    EXPECT_TRUE(model.isApproachingForcedJoyride());
    answer = false;
    // With answer false, the same collision is refused.
    host->collide({-3, 40}, size, {-1, 0});
    EXPECT_FALSE(model.isApproachingForcedJoyride()) << "a refused forced exit calls the approach off";
    EXPECT_EQ(model.facing(), 1) << "then he turns";
    // Walking into the right side on his own: an automatic attempt.
    host->collide({1280, 40}, size, {1, 0});
    // The third request comes from the right side: the first two were the accepted and refused
    // left ones.
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_EQ(asks[2].side, GlimmetEdgeSide::right);
    EXPECT_FALSE(asks[2].force);
    // While he leaves, the sides do not hold his panel.
    model.beginEdgeExit(Side::right);
    // During the exit the returned x is 1300, unchanged rather than clamped back.
    EXPECT_EQ(host->collide({1300, 40}, size, {1, 0}).x, 1300);
}

TEST_F(VirazeJoyrideHostTest, TheItemIsOfferedToAFreeVirazeThatMayHeadForASideAndTheMenuListsIt) {
    auto host = viraze();
    EXPECT_TRUE(VirazeContextMenu::canRequestVirazeJoyride(*host));
    host->setUserDragging(true);
    EXPECT_FALSE(VirazeContextMenu::canRequestVirazeJoyride(*host)) << "dragged";
    host->setUserDragging(false);
    modelOf(*host).beginEdgeExit(Side::left);
    EXPECT_FALSE(VirazeContextMenu::canRequestVirazeJoyride(*host)) << "already leaving";
    modelOf(*host).endEdgeExit();
    modelOf(*host).grab();
    EXPECT_FALSE(VirazeContextMenu::canRequestVirazeJoyride(*host)) << "held";

    QMenu menu;
    VirazeContextMenu::presentVirazeMenu(menu, *host);
    QAction* joyride = nullptr;
    for (QAction* action : menu.actions()) {
        if (action->text() == QStringLiteral("Joyride")) joyride = action;
    }
    ASSERT_NE(joyride, nullptr);
    // The Joyride item is listed even while Viraze is held, but it is disabled.
    EXPECT_FALSE(joyride->isEnabled());
}

TEST_F(VirazeJoyrideHostTest, ARequestHeadsForTheNearerSideLeftOnATieAndAsksAtOnceWhenFlush) {
    auto host = viraze();
    // At x (1280 − 104) / 2 = 588 both sides are equally far away, so the tie picks left.
    host->applyFrame({(1280 - 104) / 2.0, 40}, {104, 80});
    VirazeContextMenu::requestVirazeJoyrideFromContextMenu(*host, ride());
    EXPECT_TRUE(modelOf(*host).isApproachingForcedJoyride());
    EXPECT_EQ(modelOf(*host).facing(), -1) << "a tie goes left";
    EXPECT_EQ(modelOf(*host).state(), VirazeState::walking);
    EXPECT_TRUE(asks.empty()) << "not there yet";

    auto flush = viraze();
    // The right edge is at 1280 − 1.5 = 1278.5, 1.5 points from the side and within 2, so the
    // request is sent at once.
    flush->applyFrame({1280 - 104 - 1.5, 40}, {104, 80});
    VirazeContextMenu::requestVirazeJoyrideFromContextMenu(*flush, ride());
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].side, GlimmetEdgeSide::right);
    EXPECT_TRUE(asks[0].force);
    EXPECT_EQ(modelOf(*flush).facing(), 1);

    auto dragged = viraze();
    dragged->setUserDragging(true);
    VirazeContextMenu::requestVirazeJoyrideFromContextMenu(*dragged, ride());
    EXPECT_FALSE(modelOf(*dragged).isApproachingForcedJoyride());
    auto lost = viraze();
    // With every screen removed there is no side to head for.
    fixture.screens.setScreens({});
    VirazeContextMenu::requestVirazeJoyrideFromContextMenu(*lost, ride());
    EXPECT_FALSE(modelOf(*lost).isApproachingForcedJoyride()) << "no screen: nothing happens";
}

}  // namespace
}  // namespace glimmets
