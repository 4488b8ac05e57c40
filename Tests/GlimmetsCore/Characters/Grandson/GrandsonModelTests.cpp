// The Grandson alone and under the gags that drive him: his calm states and wander, the check-noticed
// mischief with its one log entry and cooldown, the pleased and surprised endings, the sandal-hit
// sequence, attention, grabs, throws, impulses, Stand Still and the rare-life beat he plays.

#include "Characters/Grandson/GrandsonModel.h"
#include "World/HarmlessMischiefLog.h"
#include "World/RareLifeSoloBeats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

namespace glimmets {
namespace {

// One 50 ms frame, which is also the longest step the model takes, as the clamp test shows.
constexpr double frame = 0.05;
// A fixed id, so logged occurrences can be matched to this actor.
const Uuid grandsonID = *Uuid::parse("6F9619FF-8B86-4011-B42D-00C04FC964FF");

// Unit draws from a script, then a fixed value; counts every draw.
struct Draws {
    std::deque<double> script;
    // Served once the script runs out. 0.99 starts no attempt and, by the idle thresholds, picks
    // play.
    double otherwise = 0.99;
    int count = 0;
    double next() {
        ++count;
        if (script.empty()) return otherwise;
        const double u = script.front();
        script.pop_front();
        return u;
    }
};

struct Fixture : ::testing::Test {
    std::shared_ptr<Draws> draws = std::make_shared<Draws>();
    // The first function supplies the facing a wander takes. The draw function forwards to the
    // shared Draws.
    GrandsonModel model{grandsonID, GrandsonTuning{}, [] { return 1.0; }, [] { return 100.0; },
                        [d = draws] { return d->next(); }};

    void SetUp() override { HarmlessMischiefLog::reset(); }
    void TearDown() override { HarmlessMischiefLog::reset(); }

    void run(double seconds) {
        // The 1e-9 margin stops rounding from adding a step, so run(1.0) takes exactly 20 frames.
        for (double t = 0; t < seconds - 1e-9; t += frame) model.step(frame);
    }
    // Steps until the state changes (at most `limit` seconds); the seconds it took.
    double untilChange(double limit = 30) {
        // Returns a whole number of frames, capped at `limit` if the state never changes.
        const GrandsonState start = model.state();
        double t = 0;
        while (model.state() == start && t < limit) {
            model.step(frame);
            t += frame;
        }
        return t;
    }
    double untilChangeOfExpression(double limit = 30) {
        const auto start = model.sandalHitExpression();
        double t = 0;
        while (model.sandalHitExpression() == start && t < limit) {
            model.step(frame);
            t += frame;
        }
        return t;
    }
};

using GrandsonModelTest = Fixture;

TEST_F(GrandsonModelTest, IdleLeadsByItsDrawToWanderRestObserveOrPlay) {
    EXPECT_EQ(model.state(), GrandsonState::idle);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(model.instanceID(), grandsonID);
    EXPECT_TRUE(model.autonomousRareLifeOffersEnabled());
    struct Case {
        double u;
        GrandsonState next;
    };
    // Idle draws below 0.3 wander, below 0.5 rest, below 0.75 observe, and anything higher plays.
    for (const Case& c : {Case{0.29, GrandsonState::wander}, Case{0.3, GrandsonState::rest},
                          Case{0.49, GrandsonState::rest}, Case{0.5, GrandsonState::observe},
                          Case{0.74, GrandsonState::observe}, Case{0.75, GrandsonState::play}}) {
        GrandsonModel g(grandsonID, GrandsonTuning{}, [] { return -1.0; }, [] { return 100.0; }, [u = c.u] { return u; });
        // Offers are turned off so the idle draw alone decides the next state.
        g.setAutonomousRareLifeOffersEnabled(false);
        // 39 frames are 1.95 s. The 40th reaches the 2 s of idle.
        for (int i = 0; i < 39; ++i) g.step(frame);
        EXPECT_EQ(g.state(), GrandsonState::idle) << "2 s of idle";
        g.step(frame);
        EXPECT_EQ(g.state(), c.next) << c.u;
        if (c.next == GrandsonState::wander) {
            EXPECT_EQ(g.facing(), -1) << "the chooser's facing";
            EXPECT_TRUE(g.wantsGroundMotion());
            // Wandering left at 32 pt/s moves −1.6 points per frame.
            EXPECT_DOUBLE_EQ(g.step(frame).x, -32 * frame) << "without a roaming context he walks straight";
        }
    }
}

TEST_F(GrandsonModelTest, AZeroStepChangesNothingAndALongOneCountsAsAFrame) {
    model.step(0);
    model.step(-1);
    EXPECT_EQ(model.semanticTick(), 0u);
    EXPECT_EQ(model.stateElapsed(), 0);
    // The 0.2 s step counts as one 0.05 s frame and one tick.
    model.step(0.2);
    EXPECT_EQ(model.semanticTick(), 1u);
    EXPECT_DOUBLE_EQ(model.stateElapsed(), 0.05);
}

TEST_F(GrandsonModelTest, ACompletedAttemptRecordsExactlyOneOccurrenceAndStartsTheCooldown) {
    ASSERT_TRUE(model.canOfferCheckNoticed());
    // Ten ticks before the attempt, so it ends at tick 10 + 20 = 30.
    run(0.5);  // some ticks of his own first
    ASSERT_TRUE(model.beginCheckNoticed());
    EXPECT_EQ(model.state(), GrandsonState::checkNoticed);
    ASSERT_TRUE(model.hasInFlightMischiefAttempt());
    const Uuid pending = *model.pendingMischiefOccurrenceID();
    EXPECT_FALSE(model.canOfferCheckNoticed());
    EXPECT_FALSE(model.beginCheckNoticed()) << "one at a time";

    draws->count = 0;
    // A draw of 0.1 is below 0.7, so the beat ends pleased.
    draws->otherwise = 0.1;
    const double took = untilChange();
    EXPECT_NEAR(took, 1.0, 1e-9);
    EXPECT_EQ(draws->count, 20) << "one draw on every step of the beat";
    EXPECT_EQ(model.state(), GrandsonState::pleased);
    EXPECT_FALSE(model.hasInFlightMischiefAttempt());
    EXPECT_DOUBLE_EQ(model.checkNoticedCooldownRemaining(), 14);

    const auto recorded = HarmlessMischiefLog::recordedOccurrences();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].occurrenceID, pending);
    EXPECT_EQ(recorded[0].actorInstanceID, grandsonID);
    EXPECT_EQ(recorded[0].category, HarmlessMischiefCategory::checkIfNoticed);
    EXPECT_EQ(recorded[0].semanticTick, model.semanticTick());
    EXPECT_EQ(recorded[0].semanticTick, 30u);
    ASSERT_TRUE(recorded[0].context.has_value());
    EXPECT_EQ(recorded[0].context->tag, "grandson.checkNoticed");

    // The cooldown holds a new attempt off for 14 s, whatever state he is in meanwhile.
    run(0.8);
    ASSERT_EQ(model.state(), GrandsonState::idle);
    EXPECT_FALSE(model.beginCheckNoticed());
    // After 0.8 + 13.1 = 13.9 s the cooldown is still running. The 0.15 s below passes 14 s.
    run(13.1);
    EXPECT_FALSE(model.canOfferCheckNoticed());
    run(0.15);
    EXPECT_TRUE(model.canOfferCheckNoticed());
    EXPECT_EQ(HarmlessMischiefLog::recordedOccurrences().size(), 1u);
}

TEST_F(GrandsonModelTest, TheLastDrawOfTheBeatDecidesBetweenPleasedAndSurprised) {
    for (double last : {0.69, 0.7}) {
        GrandsonModel g(grandsonID, GrandsonTuning{}, [] { return 1.0; }, [] { return 100.0; },
                        [d = draws] { return d->next(); });
        // Nineteen earlier draws point the other way, so only the twentieth, final draw can
        // explain the outcome.
        draws->script = std::deque<double>(19, last < 0.7 ? 0.99 : 0.0);  // earlier draws say the opposite
        draws->script.push_back(last);
        ASSERT_TRUE(g.beginCheckNoticed());
        for (int i = 0; i < 20; ++i) g.step(frame);
        EXPECT_EQ(g.state(), last < 0.7 ? GrandsonState::pleased : GrandsonState::surprised) << last;
        EXPECT_TRUE(draws->script.empty());
    }
    // One occurrence per loop model, since each attempt completes.
    EXPECT_EQ(HarmlessMischiefLog::recordedOccurrences().size(), 2u);
}

TEST_F(GrandsonModelTest, AnAttemptEndedByAGrabOrAClickRecordsNothingAndStartsNoCooldown) {
    using End = std::function<void(GrandsonModel&)>;
    // Grab, click, surprise and sandal hit each end the attempt before its 1 s is up.
    for (const End& end : {End([](GrandsonModel& g) { g.grab(); }),
                           End([](GrandsonModel& g) { EXPECT_TRUE(g.reactToClick()); }),
                           End([](GrandsonModel& g) { EXPECT_TRUE(g.beginSurprised()); }),
                           End([](GrandsonModel& g) { EXPECT_TRUE(g.beginSandalHit({})); })}) {
        GrandsonModel g(grandsonID, GrandsonTuning{}, [] { return 1.0; }, [] { return 100.0; }, [] { return 0.1; });
        ASSERT_TRUE(g.beginCheckNoticed());
        g.step(frame);
        end(g);
        EXPECT_FALSE(g.hasInFlightMischiefAttempt());
        EXPECT_EQ(g.checkNoticedCooldownRemaining(), 0);
        // Two more seconds show that no occurrence is recorded late.
        for (int i = 0; i < 40; ++i) g.step(frame);
    }
    EXPECT_TRUE(HarmlessMischiefLog::recordedOccurrences().empty());
}

TEST_F(GrandsonModelTest, CheckNoticedIsOfferedOnlyInTheCalmStates) {
    EXPECT_TRUE(model.beginAttention(1));
    EXPECT_FALSE(model.beginCheckNoticed()) << "attention";
    model.grab();
    EXPECT_FALSE(model.beginCheckNoticed()) << "grabbed";
    model.release({});
    EXPECT_FALSE(model.beginCheckNoticed()) << "flying";
    model.land();
    EXPECT_EQ(model.state(), GrandsonState::landing);
    EXPECT_FALSE(model.beginCheckNoticed()) << "landing";
    // 0.45 s is enough for the landing to end in idle.
    run(0.45);
    ASSERT_EQ(model.state(), GrandsonState::idle);
    ASSERT_TRUE(model.beginPleased());
    EXPECT_FALSE(model.beginCheckNoticed()) << "pleased";
    EXPECT_FALSE(model.hasInFlightMischiefAttempt());
}

TEST_F(GrandsonModelTest, ObservingOrPlayingMayStartAnAttemptOfHisOwnOnlyWhenAllowed) {
    // Idle draw 0.6 → observe; after observe a draw below 0.18 starts the attempt.
    draws->script = {0.6, 0.17};
    run(2);
    ASSERT_EQ(model.state(), GrandsonState::observe);
    // After 1.45 s of observing, the scripted 0.17 is below 0.18 and starts the attempt.
    run(1.45);
    EXPECT_EQ(model.state(), GrandsonState::checkNoticed);

    GrandsonModel off(grandsonID, GrandsonTuning{}, [] { return 1.0; }, [] { return 100.0; },
                      [d = draws] { return d->next(); });
    off.setAutonomousRareLifeOffersEnabled(false);
    draws->script = {0.9};
    draws->count = 0;
    // The 0.9 draw at 2 s of idle leads to play.
    for (int i = 0; i < 40; ++i) off.step(frame);
    ASSERT_EQ(off.state(), GrandsonState::play);
    for (int i = 0; i < 25; ++i) off.step(frame);
    EXPECT_EQ(off.state(), GrandsonState::idle);
    // Only the idle draw was used. Play ends after 1.25 s without drawing, because offers are off.
    EXPECT_EQ(draws->count, 1) << "no draw when his own offers are off";
}

TEST_F(GrandsonModelTest, ASandalHitRunsScorpionThenProneThenIdleRefusingClicks) {
    model.step(frame);
    ASSERT_TRUE(model.beginSandalHit({500, 500}));
    EXPECT_EQ(model.velocity(), (DesktopPoint{})) << "the knock does not move him";
    EXPECT_EQ(model.state(), GrandsonState::surprised);
    EXPECT_EQ(model.sandalHitExpression(), GrandsonSandalHitExpression::scorpion);
    EXPECT_FALSE(model.reactToClick());
    EXPECT_FALSE(model.beginSurprised());
    // Scorpion lasts about 0.55 s before prone. The tolerance allows 1.5 frames of rounding.
    EXPECT_NEAR(untilChangeOfExpression(), 0.55, 1.5 * frame);
    EXPECT_EQ(model.sandalHitExpression(), GrandsonSandalHitExpression::prone);
    EXPECT_EQ(model.state(), GrandsonState::surprised);
    // The prone pose lasts about 10 s, then he returns to idle and clicks work again.
    EXPECT_NEAR(untilChange(), 10, 1.5 * frame);
    EXPECT_EQ(model.state(), GrandsonState::idle);
    EXPECT_FALSE(model.sandalHitExpression().has_value());
    EXPECT_TRUE(model.reactToClick());

    // A grab ends the sequence and clears the pose; a hit while held is refused.
    ASSERT_TRUE(GrandsonModel(grandsonID).beginSandalHit({}));
    GrandsonModel held(grandsonID);
    held.beginSandalHit({});
    held.grab();
    EXPECT_EQ(held.state(), GrandsonState::grabbed);
    EXPECT_FALSE(held.sandalHitExpression().has_value());
    EXPECT_FALSE(held.beginSandalHit({}));
    EXPECT_FALSE(held.beginPleased());
}

TEST_F(GrandsonModelTest, AttentionIsRefusedWithinFourSecondsOfTheLastUnlessAGrabResetsIt) {
    // Only the sign of −3 counts, so he turns left.
    ASSERT_TRUE(model.beginAttention(-3));
    EXPECT_EQ(model.facing(), -1);
    EXPECT_NEAR(untilChange(), 1.2, frame);
    EXPECT_EQ(model.state(), GrandsonState::idle);
    EXPECT_DOUBLE_EQ(model.attentionCooldownRemaining(), 4);
    EXPECT_FALSE(model.beginAttention(1));
    // 3.9 s into the 4 s cooldown he still refuses.
    run(3.9);
    EXPECT_FALSE(model.beginAttention(1));
    model.grab();
    EXPECT_EQ(model.attentionCooldownRemaining(), 0);
    model.release({});
    model.land();
    run(0.45);
    // A direction this small leaves the facing at −1 from the earlier attention.
    EXPECT_TRUE(model.beginAttention(0.0005)) << "too small a direction keeps the facing";
    EXPECT_EQ(model.facing(), -1);
}

TEST_F(GrandsonModelTest, GrabThrowFlightAndImpulses) {
    model.setFacing(-1);
    model.grab();
    EXPECT_TRUE(model.isHeld());
    EXPECT_FALSE(model.presentation().landing);
    model.release({100, 300});
    EXPECT_TRUE(model.isAirborne());
    EXPECT_EQ(model.facing(), -1) << "a release does not turn him";
    const DesktopPoint moved = model.step(frame);
    // Gravity takes 1700·0.05 = 85 off the 300 upward speed, leaving 215.
    EXPECT_DOUBLE_EQ(model.velocity().y, 300 - 1700 * frame);
    EXPECT_DOUBLE_EQ(model.velocity().x, 100 * std::pow(0.98, frame));
    EXPECT_DOUBLE_EQ(moved.y, model.velocity().y * frame);
    model.hitHorizontalBoundary();
    // A side edge reverses x and scales it by 0.3, applied to the already dragged speed.
    EXPECT_DOUBLE_EQ(model.velocity().x, -0.3 * 100 * std::pow(0.98, frame));
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    model.applyContactImpulse({3, 4});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4})) << "in flight an impulse replaces the velocity";
    model.land();
    EXPECT_EQ(model.state(), GrandsonState::landing);
    EXPECT_TRUE(model.presentation().landing);
    EXPECT_EQ(model.presentation().landingProgress, 1);

    GrandsonModel grounded(grandsonID);
    // The same threshold of 16 applies on the ground: 15.9 does nothing and 16 throws.
    grounded.applyContactImpulse({15.9, 0});
    EXPECT_EQ(grounded.state(), GrandsonState::idle);
    grounded.applyContactImpulse({16, 0});
    EXPECT_EQ(grounded.state(), GrandsonState::flying);
    EXPECT_EQ(grounded.velocity(), (DesktopPoint{16, 0}));
}

TEST_F(GrandsonModelTest, StandStillHoldsIdleAndStopsAWander) {
    model.setStandStillEnabled(true);
    // Stand Still freezes idle, so its elapsed time stays at 0 and it never draws.
    run(5);
    EXPECT_EQ(model.state(), GrandsonState::idle);
    EXPECT_EQ(model.stateElapsed(), 0) << "idle does not advance";
    model.setStandStillEnabled(false);
    draws->script = {0.1};
    // 2.05 s runs 41 frames. The scripted 0.1 at the 2 s mark starts a wander.
    run(2.05);
    ASSERT_EQ(model.state(), GrandsonState::wander);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), GrandsonState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
}

TEST_F(GrandsonModelTest, AFloorLockedWanderStopsWithinFourteenPointsOfItsWaypointAtAnyHeight) {
    // Standing 50 points above the floor of the playfield, a little left of its middle.
    GlimmetRoamingContext context{{0, 0, 1000, 800}, {400, 50}, {104, 80}, true};
    model.updateRoamingContext(context);
    draws->script = {0.1};
    draws->otherwise = 0.5;
    // Idle for up to 40 frames, until the 0.1 draw starts the wander.
    for (int i = 0; i < 40 && model.state() == GrandsonState::idle; ++i) model.step(frame);
    ASSERT_EQ(model.state(), GrandsonState::wander);
    ASSERT_TRUE(model.roamingTarget().has_value());
    const double targetX = model.roamingTarget()->x;
    int steps = 0;
    // Each move is fed back into the origin, so the model sees where his feet really went. The
    // 200-step cap bounds the loop.
    for (; steps < 200 && model.state() == GrandsonState::wander; ++steps) {
        const DesktopPoint d = model.step(frame);
        EXPECT_EQ(d.y, 0);
        context.origin.x += d.x;
        model.updateRoamingContext(context);
    }
    EXPECT_EQ(model.state(), GrandsonState::idle);
    // Arrival must beat the 3.8 s bound, so the stop comes from reaching the waypoint rather than
    // from the wander timing out.
    EXPECT_LT(steps * frame, 3.8) << "he arrived before his wander ran out";
    EXPECT_LE(std::fabs(context.feet().x - targetX), 14);
}

TEST_F(GrandsonModelTest, HeIsTheRareLifeCheckNoticedBeat) {
    using Row = RareLifeSoloBeats::Row;
    EXPECT_TRUE(RareLifeSoloBeats::plays(Row::checkNoticed, model));
    EXPECT_EQ(RareLifeSoloBeats::offeredRow(model), Row::checkNoticed);
    ASSERT_TRUE(RareLifeSoloBeats::start(Row::checkNoticed, model));
    EXPECT_EQ(model.state(), GrandsonState::checkNoticed);
    EXPECT_TRUE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, model));
    // While the beat is live, no row is offered.
    EXPECT_FALSE(RareLifeSoloBeats::offeredRow(model).has_value());
    run(1.05);
    EXPECT_FALSE(RareLifeSoloBeats::isBeatStillLive(Row::checkNoticed, model));
    // The finished beat leaves exactly one new mischief occurrence to consume.
    EXPECT_EQ(HarmlessMischiefLog::consumeNew().size(), 1u);
}

TEST(GrandsonSandalHitExpression, StemsOrderAndPick) {
    ASSERT_EQ(GrandsonSandalHitExpressions::allCases.size(), 2u);
    EXPECT_EQ(GrandsonSandalHitExpressions::resourceStem(GrandsonSandalHitExpressions::allCases[0]),
              "grandson-sandal-hit-scorpion");
    EXPECT_EQ(GrandsonSandalHitExpressions::resourceStem(GrandsonSandalHitExpressions::allCases[1]),
              "grandson-sandal-hit-prone");
    // Draws below 0.5 pick scorpion, and the rest pick prone.
    EXPECT_EQ(GrandsonSandalHitExpressions::pick(0.49), GrandsonSandalHitExpression::scorpion);
    EXPECT_EQ(GrandsonSandalHitExpressions::pick(0.5), GrandsonSandalHitExpression::prone);
    EXPECT_EQ(GrandsonSandalHitExpressions::pick(0.999), GrandsonSandalHitExpression::prone);
    // clamped() keeps mischiefEnterChance within 0 to 1.
    EXPECT_EQ(GrandsonTuning{.mischiefEnterChance = 3}.clamped().mischiefEnterChance, 1);
    EXPECT_EQ(GrandsonTuning{.mischiefEnterChance = -1}.clamped().mischiefEnterChance, 0);
    // The constructor applies the same clamp to the tuning it is given.
    EXPECT_EQ(GrandsonModel(Uuid::random(), GrandsonTuning{.mischiefEnterChance = 2}).tuning().mischiefEnterChance, 1);
}

}  // namespace
}  // namespace glimmets
