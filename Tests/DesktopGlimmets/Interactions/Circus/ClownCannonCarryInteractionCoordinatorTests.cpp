/*
 * Tests ClownCannonCarryInteractionCoordinator against a real CannonPayloadInteractionCoordinator
 * and ClownPrankInteractionCoordinator over three fake creatures in a row: clown, sea lion,
 * cannon. World passes drive the periodic roll, which draws from a recorded source whose value the
 * test sets; ticks drive the carry through approach, pickup hold, carry, load hold, anticipation
 * and firing. The clown is moved by hand with walkClownTo, since the fake gives his walk target no
 * effect. SetUp links the carry to the prank, so a launch can take a clown away from his prank.
 */
#include "CircusTestSupport.h"

#include "Interactions/Circus/ClownCannonCarryInteractionCoordinator.h"
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace circustest;
using Step = ClownCannonCarryInteractionCoordinator::Step;

// One tick at 60 per second.
constexpr double frame = 1.0 / 60;
// Passes between rolls while a clown is shown.
constexpr int rollPasses = 2520;

class ClownCannonCarryInteractionCoordinatorTest : public ::testing::Test {
public:  // the case tables reach in
    void SetUp() override {
        // The activity log is global, so it is cleared for each test's event counts.
        CircusActivityLog::reset();
        // The sea lion's preferred size becomes the design size of its placements.
        seaLion->preferred = DesktopSize{104, 96};
        carry.yieldHideBehindForClown = [this](GlimmetInteractionParticipant& c) { prank.yieldClownToCannonCarry(c); };
    }

    void passes(int count) {
        for (int i = 0; i < count; ++i) carry.beginWorldInteractionPass(list);
    }
    bool tickClown(double dt = frame) { return carry.tick({*clown, list}, dt); }
    void tickFor(double seconds) {
        // The 1e-9 margin keeps rounding in the sum from adding a tick: tickFor(0.3) runs 18
        // ticks.
        for (double t = 0; t < seconds - 1e-9; t += frame) tickClown();
    }
    ClownModel& clownModel() { return clown->model<ClownModel>(); }
    SeaLionModel& seaLionModel() { return seaLion->model<SeaLionModel>(); }
    // A forced launch starts on the next pass, so one pass is run before checking.
    void startForcedCarry() {
        ASSERT_TRUE(carry.requestClownLaunch(*seaLion));
        passes(1);
        ASSERT_EQ(carry.activeClown(), clown.get());
    }
    void walkClownTo(DesktopPoint centre) {
        clown->frame.x = centre.x - clown->frame.width / 2;
        clown->frame.y = centre.y - clown->frame.height / 2;
    }

    std::shared_ptr<RecordingPanels> panels = std::make_shared<RecordingPanels>();
    std::vector<double> draws;
    double nextDraw = 0.5;
    std::shared_ptr<CannonPayloadInteractionCoordinator> cannonPayload =
        std::make_shared<CannonPayloadInteractionCoordinator>(panels, [](auto&&...) {});
    // Each draw is recorded and returns nextDraw, so tests see when a roll happened and choose its
    // outcome.
    ClownCannonCarryInteractionCoordinator carry{cannonPayload, panels, [this] {
                                                     draws.push_back(nextDraw);
                                                     return nextDraw;
                                                 }};
    ClownPrankInteractionCoordinator prank{panels};
    std::shared_ptr<Creature> clown = clownAt({100, 0, 104, 80});
    std::shared_ptr<Creature> seaLion = seaLionAt({400, 0, 104, 96});
    std::shared_ptr<Creature> cannon = cannonAt({800, 0, 120, 80});
    std::vector<GlimmetInteractionParticipant*> list = participantsOf({clown, seaLion, cannon});
};

TEST_F(ClownCannonCarryInteractionCoordinatorTest, RollsATwelvePercentChanceEvery2520PassesWhileAClownShows) {
    // 2515 passes draw nothing; ten more cross 2520 and give one draw.
    passes(rollPasses - 5);
    EXPECT_TRUE(draws.empty());
    passes(10);
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(carry.activeClown(), nullptr) << "0.5 is not below 0.12";

    // A hidden clown resets the roll's elapsed count.
    clown->visible = false;
    passes(1);
    EXPECT_EQ(carry.evaluationElapsed(), 0);
    clown->visible = true;

    // 0.11 is below the 0.12 chance, so this roll starts a carry.
    nextDraw = 0.11;
    passes(rollPasses + 5);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(carry.activeClown(), clown.get());
    EXPECT_EQ(carry.activeTarget(), seaLion.get());
    EXPECT_EQ(carry.activeCannon(), cannon.get());
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::approachingTarget);
    ASSERT_TRUE(clownModel().walkTarget());
    // The sea lion spans 400 to 504, so its centre x is 452.
    EXPECT_EQ(*clownModel().walkTarget(), (DesktopPoint{452, 0}));
}

TEST_F(ClownCannonCarryInteractionCoordinatorTest, NeverPairsPartnersAcrossScreens) {
    const std::string other = "1920:0:1280:1000";
    // Each partner in turn is moved to another screen and then brought back.
    for (Creature* moved : {seaLion.get(), cannon.get()}) {
        moved->screen = other;
        EXPECT_FALSE(carry.canOfferClownLaunch(*seaLion, list));
        ASSERT_TRUE(carry.requestClownLaunch(*seaLion));
        passes(1);
        EXPECT_EQ(carry.activeClown(), nullptr);
        moved->screen = clown->screen;
    }
    EXPECT_TRUE(carry.canOfferClownLaunch(*seaLion, list));
}

TEST_F(ClownCannonCarryInteractionCoordinatorTest, ClownLaunchTakesTheClownFromHisPrankOnTheNextPass) {
    // 721 passes start the prank on the clown.
    for (int i = 0; i < 721; ++i) prank.beginWorldInteractionPass(list);
    ASSERT_EQ(prank.activeClown(), clown.get());
    ASSERT_TRUE(carry.canOfferClownLaunch(*seaLion, list));
    ASSERT_TRUE(carry.requestClownLaunch(*seaLion));
    EXPECT_EQ(carry.activeClown(), nullptr) << "nothing starts before the next pass";
    passes(1);
    EXPECT_EQ(prank.activeClown(), nullptr);
    EXPECT_EQ(carry.activeClown(), clown.get());
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::approachingTarget);
    EXPECT_FALSE(carry.canOfferClownLaunch(*seaLion, list)) << "one carry at a time";
    // Its centre (860, 44) lies on the cannon, which spans 800 to 920 across.
    auto dropped = clownAt({860 - 52, 44 - 40, 104, 80});
    std::vector<GlimmetInteractionParticipant*> withDrop = list;
    withDrop.push_back(dropped.get());
    EXPECT_FALSE(cannonPayload->tryLoadOnUserRelease(*dropped, withDrop)) << "the carry reserved the cannon";
}

TEST_F(ClownCannonCarryInteractionCoordinatorTest, CarriesTheSeaLionAtTheHandIntoTheCannonAndFiresIt) {
    startForcedCarry();
    tickClown();
    EXPECT_EQ(carry.step(), Step::approachTarget);

    // 30 to the left of the sea lion's centre is close enough for the pickup.
    walkClownTo({seaLion->frame.midX() - 30, seaLion->frame.midY()});
    tickClown();
    ASSERT_EQ(carry.step(), Step::pickupHold);
    EXPECT_TRUE(seaLionModel().isInteractionControlled());
    // The hand at (clown minX + 0.18 × 104, minY + 0.38 × 80), the sea lion 35 % of its height below, lifted by 8.
    const DesktopRect c = clown->frame;
    ASSERT_FALSE(panels->placements.empty());
    EXPECT_NEAR(panels->placements.back().origin.x, c.x + 0.18 * 104 - 52, 1e-9);
    EXPECT_NEAR(panels->placements.back().origin.y, c.y + 0.38 * 80 + 8 - 0.35 * 96, 1e-9);
    EXPECT_EQ(panels->placements.back().design, (DesktopSize{104, 96}));
    const auto& ordered = panels->orderings.back();
    EXPECT_EQ(ordered.participant, seaLion->participantId());
    EXPECT_FALSE(ordered.below);
    EXPECT_EQ(ordered.relativeTo, clown->participantId());

    // The pickup hold lasts more than 0.3 and at most 0.4 seconds.
    tickFor(0.3);
    EXPECT_EQ(carry.step(), Step::pickupHold);
    tickFor(0.1);
    ASSERT_EQ(carry.step(), Step::carryToCannon);
    ASSERT_TRUE(clownModel().walkTarget());
    EXPECT_EQ(*clownModel().walkTarget(), (DesktopPoint{808, 0}));

    // Walking onto the cannon loads the sea lion in the same tick.
    walkClownTo({808, 20});
    tickClown();
    ASSERT_EQ(carry.step(), Step::loadHold);
    EXPECT_FALSE(seaLion->visible);
    EXPECT_TRUE(cannon->model<CannonModel>().payloadPresent());
    EXPECT_EQ(cannonPayload->activePayload(), seaLion.get());

    // Half a second of load hold, then a second of anticipation before the shot.
    tickFor(0.5);
    EXPECT_EQ(carry.step(), Step::loadedAnticipation);
    tickFor(1.0);
    EXPECT_EQ(carry.activeClown(), nullptr);
    EXPECT_TRUE(seaLion->visible);
    const DesktopPoint v = seaLionModel().velocity();
    // The sea lion leaves at a speed of 820, whatever its direction.
    EXPECT_NEAR(std::hypot(v.x, v.y), 820, 1e-6);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::celebrate);
    EXPECT_DOUBLE_EQ(clownModel().prankCooldownRemaining(), 30);
    EXPECT_EQ(carry.interaction().activeReservationCount(), 0u);
    // Two shots are logged: the cannon's own and the carry's.
    EXPECT_EQ(countEvents(CircusActivityEvent::Kind::cannonFired), 2u) << "the cannon's entry and the carry's";
    EXPECT_EQ(countEvents(CircusActivityEvent::Kind::prankTargetLoaded), 1u);
}

TEST_F(ClownCannonCarryInteractionCoordinatorTest, AnyOtherEndShowsTheSeaLionAgainUncontrolled) {
    struct Case {
        const char* name;
        std::function<void(ClownCannonCarryInteractionCoordinatorTest&)> interrupt;
    };
    // Each case ends the carry at the pickup in a different way.
    const Case cases[] = {
        {"cannon dragged", [](auto& t) { t.cannon->dragging = true, t.tickClown(); }},
        {"cannon grabbed", [](auto& t) { t.carry.participantBeganDirectManipulation(*t.cannon); }},
        {"sea lion dragged", [](auto& t) { t.seaLion->dragging = true, t.tickClown(); }},
        {"clown put away", [](auto& t) { t.carry.participantRemoved(*t.clown); }},
        {"sea lion left the pass", [](auto& t) { t.list = participantsOf({t.clown, t.cannon}), t.passes(1); }},
        {"dismissed", [](auto& t) { t.carry.dismiss(); }},
    };
    for (const Case& c : cases) {
        // Fresh creatures per case, but the same carry coordinator, so each end must leave it
        // ready for the next start.
        clown = clownAt({100, 0, 104, 80});
        seaLion = seaLionAt({400, 0, 104, 96});
        cannon = cannonAt({800, 0, 120, 80});
        list = participantsOf({clown, seaLion, cannon});
        startForcedCarry();
        // Centred on the sea lion so the next tick picks it up.
        walkClownTo({seaLion->frame.midX(), seaLion->frame.midY()});
        tickClown();
        ASSERT_TRUE(seaLionModel().isInteractionControlled()) << c.name;
        c.interrupt(*this);
        EXPECT_EQ(carry.activeClown(), nullptr) << c.name;
        EXPECT_TRUE(seaLion->visible) << c.name;
        EXPECT_FALSE(seaLionModel().isInteractionControlled()) << c.name;
        EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::none) << c.name;
        EXPECT_DOUBLE_EQ(clownModel().prankCooldownRemaining(), 30) << c.name;
        EXPECT_EQ(carry.interaction().activeReservationCount(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace glimmets
