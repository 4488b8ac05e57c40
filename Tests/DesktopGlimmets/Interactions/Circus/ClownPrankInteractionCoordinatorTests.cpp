/*
 * Checks when ClownPrankInteractionCoordinator starts a prank, which creature it hides behind, how
 * it holds the clown below that creature each tick, and how the prank ends with or without a
 * cooldown. The fixture puts a clown at x 100 and a sea lion target at x 500, and hands the
 * coordinator a RecordingPanels stub that it shares with the tests. The tests count time in world
 * interaction passes and ticks: the 12 s start is reached after about 720 passes, so each one
 * stands for one sixtieth of a second. SetUp clears the shared activity log so that event counts
 * only see the current test.
 */
#include "CircusTestSupport.h"

#include "Characters/C130/C130Model.h"
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace circustest;
using PrankStep = ClownPrankInteractionCoordinator::Step;

// The default tick length, and what the tests treat each pass as: 60 of them make a second, so 12
// s is 720.
constexpr double frameSeconds = 1.0 / 60;

class ClownPrankInteractionCoordinatorTest : public ::testing::Test {
protected:
    // CircusActivityLog is static and outlives each test, so without this reset countEvents would
    // also count events from earlier tests.
    void SetUp() override { CircusActivityLog::reset(); }

    // Each iteration is one beginWorldInteractionPass over the current list; tests reassign list
    // to change who takes part.
    void passes(int count) {
        for (int i = 0; i < count; ++i) coordinator.beginWorldInteractionPass(list);
    }
    // Returns the coordinator's answer for the clown; the prank test expects true while it drives
    // the clown and false for the target.
    bool tickClown(double dt = frameSeconds) { return coordinator.tick({*clown, list}, dt); }
    ClownModel& clownModel() { return clown->model<ClownModel>(); }
    // Puts the clown's panel centre on his hide spot.
    void walkClownToHideSpot() {
        // With the target at {500, 0, 104, 80} the centre goes to (552, 10), the same point the
        // coordinator sets as the walk target, so the clown's frame origin becomes (500, -30).
        const DesktopRect t = target->frame;
        clown->frame.x = t.midX() - clown->frame.width / 2;
        clown->frame.y = t.minY() + 10 - clown->frame.height / 2;
    }
    bool orderedBelowTarget(std::size_t index) const {
        const auto& o = panels->orderings.at(index);
        // True only if the ordering at that index moved the clown's panel below the target's
        // panel, and not above it or relative to another panel.
        return o.participant == clown->participantId() && o.below && o.relativeTo == target->participantId();
    }

    // The coordinator keeps the same RecordingPanels object, so the test reads every ordering and
    // front request the coordinator makes.
    std::shared_ptr<RecordingPanels> panels = std::make_shared<RecordingPanels>();
    ClownPrankInteractionCoordinator coordinator{panels};
    std::shared_ptr<Creature> clown = clownAt({100, 0, 104, 80});
    std::shared_ptr<Creature> target = seaLionAt({500, 0, 104, 80});
    std::vector<GlimmetInteractionParticipant*> list = participantsOf({clown, target});
};

TEST_F(ClownPrankInteractionCoordinatorTest, StartsOnceTheIntervalHasPassedAndWalksToTheHideSpot) {
    // 700 passes is about 11.7 s, so the prank must not have started yet.
    passes(700);
    EXPECT_EQ(coordinator.activeClown(), nullptr) << "before 12 s";
    int more = 0;
    while (!coordinator.activeClown() && more < 30) passes(1), ++more;
    EXPECT_NEAR(700 + more, 720, 1) << "the prank starts at 12 s of passes";
    ASSERT_EQ(coordinator.activeClown(), clown.get());
    EXPECT_EQ(coordinator.activeTarget(), target.get());
    // The evaluation clock goes back to zero as soon as a prank begins.
    EXPECT_EQ(coordinator.prankEvaluationElapsed(), 0);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::approachingTarget);
    ASSERT_TRUE(clownModel().walkTarget());
    // (552, 10) is the target's midX and its minY plus 10.
    EXPECT_EQ(*clownModel().walkTarget(), (DesktopPoint{552, 10}));
    EXPECT_EQ(countEvents(CircusActivityEvent::Kind::prankStarted), 1u);
}

TEST_F(ClownPrankInteractionCoordinatorTest, NeverHidesBehindAClownACannonAPlaneOrACreatureOnAnotherScreen) {
    // Every decoy is listed before the sea lion, so choosing the first participant in the list
    // would pick a decoy, and the test would fail.
    auto otherClown = clownAt({150, 0, 104, 80});
    auto cannon = cannonAt({180, 0, 120, 80});
    auto plane = std::make_shared<Creature>(C130Model::speciesID, DesktopRect{210, 0, 200, 90}, std::make_unique<C130Model>());
    auto elsewhere = seaLionAt({120, 0, 104, 80});
    // This sea lion is nearer the clown than the target but is given a different screen string.
    elsewhere->screen = "1920:0:1280:1000";
    list = participantsOf({clown, otherClown, cannon, plane, elsewhere, target});
    passes(721);
    EXPECT_EQ(coordinator.activeTarget(), target.get());
}

TEST_F(ClownPrankInteractionCoordinatorTest, WithoutATargetEveryPassTriesUntilOneShowsUp) {
    list = participantsOf({clown});
    // 900 passes is 15 s: with no target the clock runs past 12 s and no prank starts.
    passes(900);
    EXPECT_EQ(coordinator.activeClown(), nullptr);
    EXPECT_GT(coordinator.prankEvaluationElapsed(), 12);
    list = participantsOf({clown, target});
    // A single pass after a target appears is enough, so the coordinator does not make a new 12 s
    // wait.
    passes(1);
    EXPECT_EQ(coordinator.activeTarget(), target.get());
}

TEST_F(ClownPrankInteractionCoordinatorTest, TakingEveryClownOffScreenResetsTheClock) {
    passes(600);
    // Hiding the only clown after 10 s of passes sets the clock back to zero, and then 600 more
    // passes (10 s) still fall short of 12 s.
    clown->visible = false;
    passes(1);
    EXPECT_EQ(coordinator.prankEvaluationElapsed(), 0);
    clown->visible = true;
    passes(600);
    EXPECT_EQ(coordinator.activeClown(), nullptr);
}

TEST_F(ClownPrankInteractionCoordinatorTest, HidesDirectlyBelowTheTargetEveryTickThenCelebratesWithACooldown) {
    passes(721);
    ASSERT_EQ(coordinator.activeClown(), clown.get());
    EXPECT_TRUE(tickClown());
    ASSERT_EQ(panels->orderings.size(), 1u);
    EXPECT_TRUE(orderedBelowTarget(0));
    EXPECT_EQ(coordinator.step(), PrankStep::approachBehind);
    // Ticking the target must not be handled, even though it takes part in the prank.
    EXPECT_FALSE(coordinator.tick({*target, list}, frameSeconds)) << "the target is never driven";

    walkClownToHideSpot();
    EXPECT_TRUE(tickClown());
    EXPECT_EQ(coordinator.step(), PrankStep::hiding);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::hidingBehind);

    const std::size_t before = panels->orderings.size();
    // Each loop iteration calls a pass and then a tick, as a frame would; 718 ticks plus the two
    // above keep the hide under 12 s.
    for (int i = 0; i < 60 * 12 - 2; ++i) {
        coordinator.beginWorldInteractionPass(list);
        ASSERT_TRUE(tickClown());
    }
    EXPECT_EQ(coordinator.activeClown(), clown.get()) << "still hiding just before 12 s";
    for (std::size_t i = before; i < panels->orderings.size(); ++i) EXPECT_TRUE(orderedBelowTarget(i));
    // Exactly one below-target ordering per tick: the clown is placed under the target again on
    // every frame, not only once.
    EXPECT_EQ(panels->orderings.size() - before, 60u * 12 - 2);

    // A 0.05 s tick takes the hide past 12 s, which ends the prank normally: celebrate, a 30 s
    // cooldown, the clown brought to the front once, its reservation released and no interruption
    // event.
    tickClown(0.05);
    EXPECT_EQ(coordinator.activeClown(), nullptr);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::celebrate);
    EXPECT_DOUBLE_EQ(clownModel().prankCooldownRemaining(), 30);
    EXPECT_EQ(panels->fronts, std::vector<std::uint64_t>{clown->participantId()});
    EXPECT_EQ(coordinator.interaction().activeReservationCount(), 0u);
    EXPECT_EQ(countEvents(CircusActivityEvent::Kind::prankInterrupted), 0u);
}

TEST_F(ClownPrankInteractionCoordinatorTest, ADraggedTargetEndsThePrankWithACooldown) {
    passes(721);
    ASSERT_EQ(coordinator.activeClown(), clown.get());
    target->dragging = true;
    // Dragging the target tears the prank down at once, without waiting for a tick.
    coordinator.participantBeganDirectManipulation(*target);
    EXPECT_EQ(coordinator.activeClown(), nullptr);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::none);
    EXPECT_DOUBLE_EQ(clownModel().prankCooldownRemaining(), 30);
    EXPECT_EQ(panels->fronts, std::vector<std::uint64_t>{clown->participantId()});
    const auto events = CircusActivityLog::recordedEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::targetPutAway));
    target->dragging = false;
    // 900 passes is 15 s, still inside the 30 s cooldown, so no new prank starts.
    passes(900);
    EXPECT_EQ(coordinator.activeClown(), nullptr) << "30 s of cooldown";
}

TEST_F(ClownPrankInteractionCoordinatorTest, YieldingToTheCannonCarryLeavesNoCooldown) {
    passes(721);
    // Handing the clown to the cannon ends the prank without a cooldown and without an
    // interruption event, so the clown can be chosen again at once.
    coordinator.yieldClownToCannonCarry(*clown);
    EXPECT_EQ(coordinator.activeClown(), nullptr);
    EXPECT_EQ(clownModel().prankPhase(), ClownPrankPhase::none);
    EXPECT_EQ(clownModel().prankCooldownRemaining(), 0);
    EXPECT_EQ(countEvents(CircusActivityEvent::Kind::prankInterrupted), 0u);
    EXPECT_TRUE(clownModel().isPrankEligible());
}

}  // namespace
}  // namespace glimmets
