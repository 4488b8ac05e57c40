// The street fight over windowless fighters with their real models: when an offer may be rolled and what
// it takes, which pair qualifies, the three exchanges beat by beat with their holds and push-backs, the
// record of a completed fight, and every other ending.

#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"

#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/VovadModel.h"
#include "Characters/NeonGauntlet/VovadRazorFightAchievementBridge.h"

#include "../Shared/InteractionTestHosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <regex>

namespace glimmets {
namespace {

using namespace interactiontest;
using Stage = VovadRazorFightCoordinator::Stage;
using Reason = VovadRazorFightTeardownReason;
using Exchange = VovadRazorFightExchange;

constexpr double frame = 1.0 / 60;

struct Record {
    Exchange exchange;
    std::string occurrenceID;
};

// A coordinator over one Vovad and one Razor with scripted random draws and a record of each
// completion. Members initialise in declaration order, so hosts, draws and records already exist
// when the coordinator is built from them. The first lambda feeds the coordinator its draws and
// the second appends each completion as a Record.
struct Fight {
    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    // Drawn in order; 0 once they run out.
    std::deque<double> draws;
    std::vector<Record> records;
    VovadRazorFightCoordinator coordinator{
        [this] {
            // An exhausted deque yields 0.0, which is below the chance of the normal and playful
            // modes. It therefore admits a roll there, and as a second draw it picks the technical
            // counter.
            if (draws.empty()) return 0.0;
            const double next = draws.front();
            draws.pop_front();
            return next;
        },
        hosts, [this](const VovadRazorFightCompletion& c, const std::string& id) { records.push_back({c.exchange, id}); }};
    std::unique_ptr<Creature> vovad;
    std::unique_ptr<Creature> razor;

    // The gap is the distance between the two centres and floorDifference the distance between the
    // bottoms, as the rows of the reach test name them. Both fighters are 64 by 80, with Vovad
    // centred at 400 and Razor at 400 + gap, to its right.
    explicit Fight(double gap = 200, double floorDifference = 0) {
        VovadTuning vovadTuning = VovadTuning::standard();
        vovadTuning.idleDuration = 600;  // stands where it is put
        RazorTuning razorTuning = RazorTuning::standard();
        razorTuning.idleDuration = 600;
        const auto half = [] { return 0.5; };
        vovad = creature("vovad", std::make_unique<VovadModel>(vovadTuning, [] { return 1.0; }, [] { return 5.0; }, half),
                         {64, 80}, 400);
        razor = creature("razor", std::make_unique<RazorModel>(razorTuning, [] { return -1.0; }, [] { return 5.0; }, half),
                         {64, 80}, 400 + gap, floorDifference);
    }
    std::vector<Creature*> all() const { return {vovad.get(), razor.get()}; }
    VovadModel& vovadModel() const { return modelOf<VovadModel>(*vovad); }
    RazorModel& razorModel() const { return modelOf<RazorModel>(*razor); }
    // Counts a claimed but not yet started fight as well as a started one. The pass that wins the
    // roll already shows the fight as reserved.
    bool running() const { return coordinator.session().isReserved() || coordinator.session().isActive(); }
    // Returns one flag per creature of all(), Vovad first, telling whether the coordinator drove
    // that creature on this pass.
    std::vector<bool> pass(double dt = frame) { return runPass(coordinator, all(), dt); }
    // Seconds of passes until a fight begins; none within the limit.
    std::optional<double> secondsUntilFight(double limit, double dt = frame) {
        // The loop count truncates limit / dt. So 6.1 s at 60 Hz gives about 366 passes: past the
        // first 6 s offer, but short of a second one. The result is always a whole number of dt
        // steps, counted up to the pass after which the fight is running.
        for (int i = 1; i <= static_cast<int>(limit / dt); ++i) {
            pass(dt);
            if (running()) return i * dt;
        }
        return std::nullopt;
    }
};

// Only the draws decide here: the first offer rolls 0.5 and fails in normal mode, and the roll six
// seconds later draws 0.0 and is admitted.
TEST(VovadRazorFightCoordinator, TheFirstOfferComesAfterTheOfferIntervalAndAFailedRollWaitsAnotherOne) {
    Fight fight;
    fight.draws = {0.5, 0.0};  // the first roll fails, the second admits
    const auto first = fight.secondsUntilFight(30);
    ASSERT_TRUE(first.has_value());
    // The initial cooldown is only 2 s; the interval of 6 s rules, and the failed roll at 6 s starts it over.
    EXPECT_NEAR(*first, 12, 2 * frame + 1e-9);
    EXPECT_TRUE(fight.coordinator.session().isReserved());
}

TEST(VovadRazorFightCoordinator, TheRollAdmitsBelowTheChanceOfTheActivityMode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        GlimmetActivityMode mode;
        double draw;
        bool admitted;
    };
    for (const Row& row : {Row{GlimmetActivityMode::normal, 0.2199, true}, Row{GlimmetActivityMode::normal, 0.22, false},
                           Row{GlimmetActivityMode::playful, 0.3299, true}, Row{GlimmetActivityMode::playful, 0.33, false},
                           Row{GlimmetActivityMode::quiet, 0.0, false}, Row{GlimmetActivityMode::normal, nan, false},
                           Row{GlimmetActivityMode::normal, inf, false}, Row{GlimmetActivityMode::normal, -3, true}}) {
        Fight fight;
        fight.hosts->mode = row.mode;
        fight.draws = {row.draw};
        // The 6.1 s limit leaves room for exactly the first offer, so each row tests a single
        // roll.
        EXPECT_EQ(fight.secondsUntilFight(6.1).has_value(), row.admitted)
            << toString(row.mode) << " with a draw of " << row.draw;
    }
}

// Reach holds up to 36 between the bottoms and 240 between the centres, with both ends inclusive.
// Razor placed on a screen rect starting at 1440 is on another display and fails however close it
// stands.
TEST(VovadRazorFightCoordinator, OnlyAPairOnOneFloorOfOneDisplayWithinReachQualifies) {
    struct Row {
        const char* name;
        double gap;
        double floorDifference;
        bool otherScreen;
        bool qualifies;
    };
    for (const Row& row : {Row{"bottoms 36 apart", 200, 36, false, true}, Row{"bottoms 37 apart", 200, 37, false, false},
                           Row{"centres 240 apart", 240, 0, false, true}, Row{"centres 241 apart", 241, 0, false, false},
                           Row{"on another display", 200, 0, true, false}}) {
        Fight fight(row.gap, row.floorDifference);
        if (row.otherScreen) fight.hosts->screens[fight.razor.get()] = {1440, 0, 1280, 800};
        fight.pass();
        // After one pass the coordinator names its Vovad only when the pair qualifies, well before
        // any offer is rolled.
        EXPECT_EQ(fight.coordinator.vovad() != nullptr, row.qualifies) << row.name;
        EXPECT_EQ(fight.secondsUntilFight(6.1).has_value(), row.qualifies) << row.name;
    }
}

// A pass of 1.0 s is clamped to 0.25 s for the clocks: the 2 s initial cooldown drops to 1.75 and
// the offer clock reaches only 0.25. Razor is not handled, so only Vovad's tick moves the fight.
TEST(VovadRazorFightCoordinator, OnlyVovadsTicksDriveAndStepsAreCapped) {
    Fight fight;
    // One long pass: the clocks move by the timing cap of 0.25 s, once per pass.
    fight.pass(1.0);
    EXPECT_DOUBLE_EQ(fight.coordinator.cooldownRemaining(), 1.75);
    EXPECT_DOUBLE_EQ(fight.coordinator.offerElapsed(), 0.25);
    EXPECT_FALSE(fight.coordinator.handles(*fight.razor));
    // With 0.25 s already on the offer clock, the 6 s offer comes within the 7 s limit and the
    // default draw of 0 admits it.
    ASSERT_TRUE(fight.secondsUntilFight(7));
    // The approach moves each fighter by at most the motion cap of 0.05 s at its approach speed.
    const double gap = fight.razor->frame.midX() - fight.vovad->frame.midX();
    // Both fighters move on this pass, yet only Vovad's entry reports driving. Razor is moved from
    // Vovad's tick.
    const std::vector<bool> driven = fight.pass(1.0);
    EXPECT_EQ(driven, (std::vector<bool>{true, false}));
    // Each fighter closes at most 0.05 s × 92 = 4.6, so the gap shrinks by exactly 9.2 although
    // the pass asked for a full second.
    EXPECT_NEAR(gap - (fight.razor->frame.midX() - fight.vovad->frame.midX()), 2 * 0.05 * 92, 1e-9);
}

// One fight to its end in small steps: the stages as they came, the time spent in each hit stop and the
// push-back each gave its defender (positive: to the right; Razor stands right of Vovad).
struct Played {
    std::vector<Stage> stages;
    std::vector<double> holds;
    // holds and pushes each gain one entry per hold left, in order, so index i of both refers to
    // the same impact.
    std::vector<double> pushes;
};

// Steps the fight until it returns to idle or 30 s of passes have gone, logging every stage
// change. Each pass that starts in a hold adds dt, including the pass that leaves it. A recorded
// hold is therefore its true length rounded up to a whole step, which is why the test accepts
// [expected, expected + dt).
Played playOut(Fight& fight, double dt) {
    Played played;
    played.stages.push_back(fight.coordinator.stage());
    double inHold = 0;
    for (int i = 0; i < static_cast<int>(30 / dt) && fight.coordinator.stage() != Stage::idle; ++i) {
        const Stage before = fight.coordinator.stage();
        const double vovadX = fight.vovad->frame.midX();
        const double razorX = fight.razor->frame.midX();
        fight.pass(dt);
        const Stage after = fight.coordinator.stage();
        const bool isHold = before == Stage::technicalVovadJabImpactHold || before == Stage::technicalRazorKickImpactHold ||
                            before == Stage::answerRazorKickImpactHold || before == Stage::answerVovadKickImpactHold ||
                            before == Stage::guardedVovadJabImpactHold || before == Stage::guardedRazorKickImpactHold;
        if (isHold) inHold += dt;
        if (after != before) {
            played.stages.push_back(after);
            if (isHold) {
                played.holds.push_back(inHold);
                inHold = 0;
                // Sums both fighters' centre shifts over the single pass that leaves the hold, so
                // any move either made on that pass counts toward the push.
                const double moved = (fight.vovad->frame.midX() - vovadX) + (fight.razor->frame.midX() - razorX);
                played.pushes.push_back(moved);
            }
        }
    }
    return played;
}

TEST(VovadRazorFightCoordinator, EachExchangePlaysItsBeatsWithItsHoldsAndPushBacks) {
    struct Row {
        double draw;
        Exchange exchange;
        std::vector<Stage> stages;
        std::vector<double> holds;
        std::vector<double> pushes;
    };
    const std::vector<Row> rows{
        {0.0, Exchange::technicalCounter,
         {Stage::approaching, Stage::faceoff, Stage::technicalVovadJab, Stage::technicalVovadJabImpactHold,
          Stage::technicalVovadJab, Stage::technicalCounterSettle, Stage::technicalRazorKick,
          Stage::technicalRazorKickImpactHold, Stage::technicalRazorKick, Stage::recovery, Stage::idle},
         {0.055, 0.07},
         {1.5, -5}},
        {0.4, Exchange::vovadAnswer,
         {Stage::approaching, Stage::faceoff, Stage::answerRazorKick, Stage::answerRazorKickImpactHold,
          Stage::answerRazorKick, Stage::answerSettle, Stage::answerVovadKick, Stage::answerVovadKickImpactHold,
          Stage::answerVovadKick, Stage::recovery, Stage::idle},
         {0.06, 0.07},
         {-2, 5}},
        {0.9, Exchange::guardedReset,
         {Stage::approaching, Stage::faceoff, Stage::guardedVovadJab, Stage::guardedVovadJabImpactHold,
          Stage::guardedVovadJab, Stage::guardedSettle, Stage::guardedRazorKick, Stage::guardedRazorKickImpactHold,
          Stage::guardedRazorKick, Stage::recovery, Stage::idle},
         {0.055, 0.06},
         {1.5, -2}},
    };
    // A 5 ms step resolves the 55–70 ms holds to within one step.
    const double dt = 0.005;
    for (const Row& row : rows) {
        // Reduced motion must keep every stage and hold and only drop the push-backs to zero.
        for (bool reduceMotion : {false, true}) {
            SCOPED_TRACE(std::string(VovadRazorFightExchanges::rawValue(row.exchange)) +
                         (reduceMotion ? " with reduce motion" : ""));
            Fight fight;
            fight.hosts->reducedMotion = reduceMotion;
            // The first draw admits the roll and the second chooses the exchange.
            fight.draws = {0.0, row.draw};
            ASSERT_TRUE(fight.secondsUntilFight(7, dt));
            EXPECT_EQ(fight.coordinator.activeExchange(), row.exchange);
            EXPECT_TRUE(fight.vovadModel().isFightControlled());
            EXPECT_TRUE(fight.razorModel().isFightControlled());
            const Played played = playOut(fight, dt);
            EXPECT_EQ(played.stages, row.stages);
            ASSERT_EQ(played.holds.size(), row.holds.size());
            for (std::size_t i = 0; i < row.holds.size(); ++i) {
                EXPECT_GE(played.holds[i], row.holds[i] - 1e-9);
                EXPECT_LT(played.holds[i], row.holds[i] + dt);
                EXPECT_NEAR(played.pushes[i], reduceMotion ? 0 : row.pushes[i], 1e-9);
            }
            EXPECT_EQ(fight.coordinator.lastTeardownReason(), Reason::completed);
            ASSERT_EQ(fight.records.size(), 1u);
            EXPECT_EQ(fight.records[0].exchange, row.exchange);
            // The occurrence id is the fixed prefix followed by lowercase hexadecimal groups of
            // 8-4-4-4-12.
            EXPECT_TRUE(std::regex_match(fight.records[0].occurrenceID,
                                         std::regex("neon-gauntlet-fight-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                                    "[0-9a-f]{12}")))
                << fight.records[0].occurrenceID;
            EXPECT_EQ(fight.coordinator.lastCompletedExchange(), row.exchange);
            EXPECT_FALSE(fight.vovadModel().isFightControlled());
            EXPECT_FALSE(fight.razorModel().isFightControlled());
            EXPECT_EQ(fight.coordinator.reservations().activeReservationCount(), 0);
            // A completed fight leaves the full replay cooldown, 14 s according to the next test,
            // with both fighters released and no reservation left.
            EXPECT_EQ(fight.coordinator.cooldownRemaining(), VovadRazorFightPolicy::replayCooldown);
        }
    }
}

// After a completed technical counter, the same draw of 0 must skip to Vovad's answer, because the
// last completed exchange is excluded from the next pick.
TEST(VovadRazorFightCoordinator, TheNextFightWaitsOutTheCooldownAndNeverRepeatsTheLastCompletedExchange) {
    Fight fight;
    ASSERT_TRUE(fight.secondsUntilFight(7));
    ASSERT_TRUE(runUntil(fight.coordinator, fight.all(), 30, [&] { return !fight.running(); }));
    ASSERT_EQ(fight.coordinator.lastCompletedExchange(), Exchange::technicalCounter);
    // The same draw of 0 now gives the next exchange; not before the 14 s cooldown.
    const auto wait = fight.secondsUntilFight(30);
    ASSERT_TRUE(wait.has_value());
    EXPECT_NEAR(*wait, 14, frame + 1e-9);
    EXPECT_EQ(fight.coordinator.activeExchange(), Exchange::vovadAnswer);
    // A cancelled fight leaves the exclusion as it was.
    fight.razor->dragging = true;
    fight.coordinator.participantBeganDirectManipulation(*fight.razor);
    EXPECT_EQ(fight.coordinator.lastCompletedExchange(), Exchange::technicalCounter);
    EXPECT_EQ(fight.records.size(), 1u);
}

// Every ending returns the coordinator to idle, clears the reservation, releases both models and
// forgets the Vovad. Only a dismissal leaves no cooldown; every other ending leaves 14 s.
TEST(VovadRazorFightCoordinator, EveryEndingFreesTheClaimAndTheFightersWithItsReason) {
    struct Row {
        const char* name;
        std::function<void(Fight&)> end;
        Reason reason;
        double cooldown;
    };
    const std::vector<Row> rows{
        {"a drag", [](Fight& f) { f.vovad->dragging = true; f.coordinator.participantBeganDirectManipulation(*f.vovad); },
         Reason::userInterrupted, 14},
        {"a pass without Razor",
         [](Fight& f) {
             // A pass listing only Vovad ends the fight as if Razor had been removed.
             std::vector<GlimmetInteractionParticipant*> onlyVovad{f.vovad.get()};
             f.coordinator.beginWorldInteractionPass(onlyVovad);
         },
         Reason::participantRemoved, 14},
        {"Razor removed", [](Fight& f) { f.coordinator.participantRemoved(*f.razor); }, Reason::participantRemoved, 14},
        {"Stand Still", [](Fight& f) { f.vovadModel().setStandStillEnabled(true); f.pass(); }, Reason::ineligible, 14},
        {"a thrown Razor", [](Fight& f) { f.razorModel().release({0, 0}); f.pass(); }, Reason::ineligible, 14},
        {"a hidden Vovad", [](Fight& f) { f.vovad->visible = false; f.pass(); }, Reason::ineligible, 14},
        {"Razor pulled away", [](Fight& f) { f.razor->frame.x += 400; f.pass(); }, Reason::distanceReset, 14},
        {"Razor on another display",
         [](Fight& f) { f.hosts->screens[f.razor.get()] = {1440, 0, 1280, 800}; f.pass(); }, Reason::displayInvalidated, 14},
        {"a dismissal", [](Fight& f) { f.coordinator.dismiss(); }, Reason::dismissed, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fight fight;
        ASSERT_TRUE(fight.secondsUntilFight(7));
        // Each ending strikes during the faceoff, after the claim and the approach, so it
        // interrupts a fight already under way.
        ASSERT_TRUE(runUntil(fight.coordinator, fight.all(), 5, [&] { return fight.coordinator.stage() == Stage::faceoff; }));
        row.end(fight);
        EXPECT_FALSE(fight.running());
        EXPECT_EQ(fight.coordinator.stage(), Stage::idle);
        EXPECT_EQ(fight.coordinator.lastTeardownReason(), row.reason);
        EXPECT_EQ(fight.coordinator.reservations().activeReservationCount(), 0);
        EXPECT_FALSE(fight.vovadModel().isFightControlled());
        EXPECT_FALSE(fight.razorModel().isFightControlled());
        EXPECT_EQ(fight.coordinator.vovad(), nullptr);
        EXPECT_DOUBLE_EQ(fight.coordinator.cooldownRemaining(), row.cooldown);
        EXPECT_TRUE(fight.records.empty()) << "only a completed fight is recorded";
    }
}

// A dismissal leaves no cooldown, so the wait is just the 6 s offer interval counted again from
// the dismissal.
TEST(VovadRazorFightCoordinator, AfterADismissalOnlyTheOfferIntervalApplies) {
    Fight fight;
    ASSERT_TRUE(fight.secondsUntilFight(7));
    fight.coordinator.dismiss();
    const auto wait = fight.secondsUntilFight(30);
    ASSERT_TRUE(wait.has_value());
    EXPECT_NEAR(*wait, 6, frame + 1e-9);
}

}  // namespace
}  // namespace glimmets
