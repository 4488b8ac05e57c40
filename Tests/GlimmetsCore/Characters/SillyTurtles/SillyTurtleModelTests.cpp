/*
 * Checks the behaviour all four turtle models share, mostly by looping over allTurtleKinds so each
 * rule holds for every turtle. It covers step clamping, the repair of tuning values, walk-frame
 * cycling and walking speed, when named actions may start, throws and air physics, Stand Still,
 * wander beats with their chance, cooldown and activity-policy scaling, chained sequences, roster
 * alternation, Radov's endless walk and walking speech. The scripted draws default to 0.5, so
 * facing, delays and picks are fixed, and the timings are measured by stepping in 0.01 s ticks.
 * Expected seconds come from the tunings: for example 1.2 s idle and 6 s walks for Doredu and
 * Vidaz.
 */
#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"

#include "SillyTurtleModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using namespace testsupport;
using State = SillyTurtleState;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Snapshot of all five elapsed timers, so one comparison shows that a step changed none of them.
struct Timers {
    double idle, walk, action, landing, standStill;
    bool operator==(const Timers&) const = default;
};
Timers timersOf(const SillyTurtleModel& m) {
    return {m.idleElapsed(), m.walkElapsed(), m.actionElapsed(), m.landingElapsed(), m.standStillActionElapsed()};
}

TEST(SillyTurtleModel, AStepCountsAtMostAFiftiethOfASecondAndABrokenStepNothing) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        t.model->step(0.2);
        // A 0.2 s step is capped at 0.05 s, counted from a fresh model.
        EXPECT_DOUBLE_EQ(t.model->idleElapsed(), 0.05);
        const Timers before = timersOf(*t.model);
        // The host's clamp ignores an endless step as well.
        for (double broken : {0.0, -0.3, nan, -inf, inf}) {
            const DesktopPoint moved = t.model->step(broken);
            EXPECT_EQ(moved.x, 0);
            EXPECT_EQ(moved.y, 0);
            EXPECT_EQ(timersOf(*t.model), before) << broken;
        }
    }
}

TEST(SillyTurtleModel, AThresholdThatIsNotFiniteNeverEndsAPeriod) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        // A NaN or infinite idle duration keeps the turtle idle for 30 s and never reaches the
        // wander draw.
        for (double idle : {nan, inf}) {
            TurtleUnderTest t;
            SillyTurtleTuning tuning = kind.tuning;
            tuning.idleDuration = idle;
            kind.make(t, tuning);
            advance(*t.model, 30);
            EXPECT_EQ(t.model->state(), State::idle);
            EXPECT_EQ(t.wander->draws, 0);
        }
    }
}

TEST(SillyTurtleTuning, RepairsOutOfRangeValuesWithTheFamilyDefaults) {
    struct Case {
        const char* what;
        double frame, wander, chance, cooldown, minimum, maximum;
        SillyTurtleStandStillDefaults defaults;
        double wantFrame, wantWander, wantChance, wantCooldown, wantMinimum, wantMaximum;
    };
    const Case cases[] = {
        {"in range", 0.14, 6, 0.35, 16, 8, 18, {}, 0.14, 6, 0.35, 16, 8, 18},
        {"too small", 0.001, 0.01, -1, -5, 0, -3, {}, 0.01, 0.05, 0, 0, 0.01, 0.01},
        {"too large", 2, 90, 3, 99, 30, 10, {}, 2, 90, 1, 99, 30, 30},
        {"not a number", nan, nan, nan, nan, nan, nan, {}, 0.01, 6, 0.35, 16, 8, 18},
        {"endless", inf, inf, inf, inf, inf, inf, {}, inf, 6, 0.35, 16, 8, 18},
        {"Doredu's fallback", 0.14, 6, 0.35, 16, nan, inf, SillyTurtleTunings::doreduStandStillDefaults, 0.14, 6,
         0.35, 16, 18, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The arguments are gravity, walk speed, idle duration, wander duration, chance, cooldown,
        // landing, air drag, walk frame, Stand Still minimum and maximum delay, and the Stand
        // Still defaults.
        const SillyTurtleTuning tuning(-1700, 50, 1.2, c.wander, c.chance, c.cooldown, 0.22, 0.02, c.frame, c.minimum,
                                       c.maximum, c.defaults);
        // The cases show the repair rules: the walk frame is at least 0.01 (NaN → 0.01, infinity
        // is kept); the wander duration is at least 0.05; chance is clamped to 0..1; cooldown is
        // at least 0; NaN or infinity in those three falls back to 6, 0.35 and 16.
        EXPECT_EQ(tuning.walkFrameDuration, c.wantFrame);
        EXPECT_EQ(tuning.wanderDuration, c.wantWander);
        EXPECT_EQ(tuning.wanderPersonalityChance, c.wantChance);
        EXPECT_EQ(tuning.wanderPersonalityCooldown, c.wantCooldown);
        // Stand Still delays: the minimum is at least 0.01 and the maximum is raised to the
        // minimum (-3 → 0.01, 10 → 30); non-finite values use the family defaults, 8 and 18 by
        // default or 18 and 40 for Doredu.
        EXPECT_EQ(tuning.standStillActionMinDelay, c.wantMinimum);
        EXPECT_EQ(tuning.standStillActionMaxDelay, c.wantMaximum);
        EXPECT_EQ(tuning.gravity, -1700) << "stored as given";
        EXPECT_EQ(tuning.idleDuration, 1.2);
    }
    // A NaN frame becomes 0.01, a NaN minimum becomes 8, and the maximum of 2 is raised to that 8.
    const SillyTurtleTuning radov = SillyTurtleTuning::withoutWander(-1700, 44, 1.45, 0.22, 0.02, nan, nan, 2);
    EXPECT_EQ(radov.walkFrameDuration, 0.01);
    EXPECT_EQ(radov.standStillActionMinDelay, 8);
    EXPECT_EQ(radov.standStillActionMaxDelay, 8);
}

TEST(SillyTurtleTuning, TheAppPassesEachTurtlesValues) {
    const SillyTurtleTuning doveva = SillyTurtleTunings::doveva();
    EXPECT_EQ(doveva.walkSpeed, 46);
    EXPECT_EQ(doveva.idleDuration, 1.25);
    const SillyTurtleTuning radov = SillyTurtleTunings::radov();
    EXPECT_EQ(radov.walkSpeed, 44);
    EXPECT_EQ(radov.idleDuration, 1.45);
    for (const SillyTurtleTuning& t : {SillyTurtleTunings::doredu(), SillyTurtleTunings::vidaz()}) {
        EXPECT_EQ(t.gravity, -1700);
        EXPECT_EQ(t.walkSpeed, 50);
        EXPECT_EQ(t.idleDuration, 1.2);
        EXPECT_EQ(t.wanderDuration, 6);
        EXPECT_EQ(t.wanderPersonalityChance, 0.35);
        EXPECT_EQ(t.wanderPersonalityCooldown, 16);
        EXPECT_EQ(t.landingDuration, 0.22);
        EXPECT_EQ(t.airDragPerSecond, 0.02);
        EXPECT_EQ(t.walkFrameDuration, 0.14);
    }
    EXPECT_EQ(SillyTurtleTunings::doredu().standStillActionMinDelay, 18);
    EXPECT_EQ(SillyTurtleTunings::doredu().standStillActionMaxDelay, 40);
    EXPECT_EQ(SillyTurtleTunings::vidaz().standStillActionMinDelay, 8);
    EXPECT_EQ(SillyTurtleTunings::vidaz().standStillActionMaxDelay, 18);
}

TEST(SillyTurtleModel, WalkFramesCycleOnlyWhileWalkingAndWalksMoveAtTheWalkSpeed) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        // The default system draw of 0.5 sets the starting facing to right.
        EXPECT_EQ(t.model->facing(), 1) << "a draw of 0.5 faces right";
        ASSERT_GT(secondsUntil(*t.model, [&] { return t.model->state() == State::walking; }), 0);
        t.model->step(0.05);
        // 0.07 s into the walk, half a 0.14 s frame, so later samples land mid-frame and not on a
        // boundary.
        t.model->step(0.02);
        EXPECT_EQ(t.model->walkFrame(), 0) << "mid-frame from here on";
        std::vector<int> frames;
        for (int i = 0; i < 8; ++i) {
            // Each loop adds 0.05 + 0.05 + 0.04 = 0.14 s, one frame; the capped first step moves
            // walkSpeed × 0.05.
            const DesktopPoint moved = t.model->step(0.14);  // counts 0.05
            EXPECT_DOUBLE_EQ(moved.x, kind.tuning.walkSpeed * 0.05);
            EXPECT_EQ(moved.y, 0);
            t.model->step(0.05);
            t.model->step(0.04);
            frames.push_back(t.model->walkFrame());
        }
        // Walk times 0.21, 0.35 … 1.19 fall in frames 1 through 8, which wrap after 6 frames to 0,
        // 1, 2.
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2}));
        // Hitting a side boundary on the ground turns the turtle around, so the next step moves
        // left.
        t.model->hitHorizontalBoundary();
        EXPECT_EQ(t.model->facing(), -1);
        EXPECT_LT(t.model->step(0.05).x, 0);
        // Starting an action resets the walk frame to 0.
        ASSERT_TRUE(t.model->startActionIndex(t.model->table().initialAction));
        EXPECT_EQ(t.model->walkFrame(), 0);
    }
}

TEST(SillyTurtleModel, ThePoseShowsAfterTheLeadInUntilTheActionEnds) {
    TurtleUnderTest t;
    t.model = std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), t.policy(), t.wanderUnits(), t.systemUnits());
    auto& vidaz = static_cast<VidazModel&>(*t.model);
    ASSERT_TRUE(vidaz.startAction(VidazAction::happyDance));  // 0.15 + 1.75 + 0.3
    vidaz.step(0.05);
    vidaz.step(0.05);
    // After 0.1 s the 0.15 s lead-in is still running, so no pose is shown.
    EXPECT_FALSE(vidaz.actionPoseVisible()) << "0.1 s: still the lead-in";
    vidaz.step(0.05);
    EXPECT_TRUE(vidaz.actionPoseVisible()) << "0.15 s";
    advance(vidaz, 2.0);
    EXPECT_EQ(vidaz.state(), State::action);
    // About 2.15 s of the 2.2 s total: still in the recovery hold with the pose shown; 0.06 s more
    // ends the action.
    EXPECT_TRUE(vidaz.actionPoseVisible()) << "2.15 s: the recovery hold";
    advance(vidaz, 0.06);
    EXPECT_EQ(vidaz.state(), State::idle);
    EXPECT_FALSE(vidaz.actionPoseVisible());
}

TEST(SillyTurtleModel, NamedActionsStartOnlyFromIdleOrWalking) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        SillyTurtleModel& m = *t.model;
        EXPECT_FALSE(m.startActionIndex(-1));
        // Index -1 and index size are both out of range and rejected.
        EXPECT_FALSE(m.startActionIndex(static_cast<int>(m.table().actions.size())));
        ASSERT_TRUE(m.reactToClick());
        EXPECT_FALSE(m.canBeginAction());
        EXPECT_FALSE(m.startActionIndex(0)) << "during an action";
        m.grab();
        EXPECT_FALSE(m.startActionIndex(0)) << "grabbed";
        m.release({0, 100});
        EXPECT_FALSE(m.startActionIndex(0)) << "flying";
        m.land();
        EXPECT_EQ(m.state(), State::landing);
        EXPECT_FALSE(m.startActionIndex(0)) << "landing";
        // 0.25 s passes the 0.22 s landing, after which actions may start again.
        advance(m, 0.25);
        EXPECT_EQ(m.state(), State::idle);
        EXPECT_TRUE(m.startActionIndex(0));
    }
}

TEST(SillyTurtleModel, AClickStartsEachTurtlesOwnAction) {
    TurtleUnderTest t;
    // Default-built models without the harness; only their click reaction is checked.
    DovevaModel doveva;
    RadovModel radov;
    DoreduModel doredu;
    VidazModel vidaz;
    for (SillyTurtleModel* m : std::initializer_list<SillyTurtleModel*>{&doveva, &radov, &doredu, &vidaz}) {
        EXPECT_TRUE(m->reactToClick());
    }
    EXPECT_EQ(doveva.action(), DovevaAction::adjustingGlasses);
    EXPECT_EQ(radov.action(), RadovAction::capeFlourish);
    EXPECT_EQ(doredu.action(), DoreduAction::happyWave);
    EXPECT_EQ(vidaz.action(), VidazAction::inspect);
}

TEST(SillyTurtleModel, AContactImpulseThrowsFromSixteenPointsASecond) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        SillyTurtleModel& m = *t.model;
        ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::walking; }), 0);
        // A push of 15.9 leaves the walker on the ground; one of 16 throws him.
        m.applyContactImpulse({15.9, 0});
        EXPECT_EQ(m.state(), State::walking);
        m.applyContactImpulse({0, -16});
        EXPECT_EQ(m.state(), State::flying);
        EXPECT_EQ(m.facing(), 1) << "a throw without sideways speed keeps the facing";
        // In the air the new impulse is taken as the velocity rather than added to the old one.
        m.applyContactImpulse({-3, 2});
        EXPECT_EQ(m.velocity().x, -3) << "in the air an impulse replaces the velocity";
        m.hitHorizontalBoundary();
        // A side hit in the air reverses x and keeps 0.3 of it (-3 → 0.9) without changing the
        // facing.
        EXPECT_DOUBLE_EQ(m.velocity().x, 0.9);
        EXPECT_EQ(m.facing(), 1);
        m.hitCeiling();
        EXPECT_EQ(m.velocity().y, 0);
        const DesktopPoint fell = m.step(0.05);
        // Gravity is applied before moving: vy = -1700 × 0.05 = -85, then moved y = -85 × 0.05.
        EXPECT_DOUBLE_EQ(m.velocity().y, -1700 * 0.05);
        EXPECT_DOUBLE_EQ(fell.y, m.velocity().y * 0.05);
        // Air drag reduces x below 0.9 in the same step.
        EXPECT_LT(m.velocity().x, 0.9) << "air drag";
        EXPECT_TRUE(m.presentation().landing == false && m.isAirborne());
    }
}

TEST(SillyTurtleModel, StandStillStopsAWalkAtOnceAndOnlyRestartsTheDelayInTheAir) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        SillyTurtleModel& m = *t.model;
        ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::walking; }), 0);
        advance(m, 1);
        // Switching on while walking drops to idle at once and zeroes the idle and walk timers.
        m.setStandStillEnabled(true);
        EXPECT_EQ(m.state(), State::idle);
        EXPECT_EQ(m.idleElapsed(), 0);
        EXPECT_EQ(m.walkElapsed(), 0);
        EXPECT_FALSE(m.wantsGroundMotion());
        EXPECT_EQ(m.step(0.05).x, 0);
        m.setStandStillEnabled(false);
        m.release({40, 300});
        const int drawsBefore = t.system->draws;
        // Switching on in the air keeps the flight and its velocity and only draws one new delay
        // from the system source.
        m.setStandStillEnabled(true);
        EXPECT_EQ(m.state(), State::flying);
        EXPECT_EQ(m.velocity().x, 40);
        EXPECT_EQ(t.system->draws, drawsBefore + 1) << "a new delay was drawn";
    }
}

// The first idle period ends in a walk; only after a whole walk may the idle end in a wander beat.
TEST(SillyTurtleModel, AWanderBeatComesOnlyAfterAFullWalk) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        // Radov is built without a wander source, so he has no beats to check.
        if (kind.name == "radov") continue;
        SCOPED_TRACE(kind.name);
        TurtleUnderTest t;
        // Draws of 0 are below any chance, so every offered beat is accepted and the pick lands on
        // the first roster entry.
        t.wander->rest = 0;  // every chance accepted
        kind.make(t, kind.tuning);
        SillyTurtleModel& m = *t.model;
        ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::walking; }), 0);
        EXPECT_EQ(t.wander->draws, 0) << "no beat after the first idle period";
        // Walks last the 6 s wander duration.
        EXPECT_NEAR(secondsUntil(m, [&] { return m.state() == State::idle; }), 6, 0.02);
        EXPECT_TRUE(m.completedWanderSincePersonality());
        ASSERT_GT(secondsUntil(m, [&] { return m.state() != State::idle; }), 0);
        EXPECT_EQ(m.state(), State::action);
        // The beat takes two draws, one for the chance and one for the pick, and starts the 16 s
        // cooldown.
        EXPECT_EQ(t.wander->draws, 2) << "the chance, then the pick";
        EXPECT_FALSE(m.completedWanderSincePersonality());
        EXPECT_EQ(m.wanderPersonalityCooldownRemaining(), 16);
    }
}

// After a beat the next waits for its 16 s cooldown of walking and idle time (a draw is still made at
// each idle end, and refused).
TEST(SillyTurtleModel, AWanderBeatWaitsForItsCooldownOfWalkingAndIdleTime) {
    TurtleUnderTest t;
    t.wander->rest = 0;
    t.model = std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), t.policy(), t.wanderUnits(), t.systemUnits());
    SillyTurtleModel& m = *t.model;
    // First beat, after one idle, one walk and one idle; the next wait then starts from the walk
    // that follows it.
    ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::action; }), 0);
    ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::walking; }), 0);
    // Counts each idle end, recording whether it turned into a beat, and stops at the first one.
    const auto beatsAtIdleEnds = [&](int walks) {
        std::vector<bool> beats;
        for (int i = 0; i < walks; ++i) {
            secondsUntil(m, [&] { return m.state() == State::idle; });
            secondsUntil(m, [&] { return m.state() != State::idle; });
            beats.push_back(m.state() == State::action);
            if (beats.back()) break;
        }
        return beats;
    };
    // 1.2 + 6 + 1.2 = 8.4 s after the beat, then 15.6 s, then 22.8 s.
    EXPECT_EQ(beatsAtIdleEnds(4), (std::vector<bool>{false, false, true}));
}

TEST(SillyTurtleModel, TheActivityPolicyScalesTheWanderChance) {
    struct Case {
        GlimmetActivityMode mode;
        double chanceDraw;
        bool beat;
    };
    // 0.35 under normal, half under quiet, 1.5 times under playful.
    const Case cases[] = {
        {GlimmetActivityMode::normal, 0.34, true},  {GlimmetActivityMode::normal, 0.36, false},
        {GlimmetActivityMode::quiet, 0.17, true},   {GlimmetActivityMode::quiet, 0.2, false},
        {GlimmetActivityMode::playful, 0.52, true}, {GlimmetActivityMode::playful, 0.53, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chanceDraw);
        TurtleUnderTest t;
        t.mode = c.mode;
        t.wander->script = {c.chanceDraw, 0};
        t.model = std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), t.policy(), t.wanderUnits(),
                                                t.systemUnits());
        SillyTurtleModel& m = *t.model;
        secondsUntil(m, [&] { return m.state() == State::walking; });
        secondsUntil(m, [&] { return m.state() == State::idle; });
        secondsUntil(m, [&] { return m.state() != State::idle; });
        EXPECT_EQ(m.state() == State::action, c.beat);
        // A refused beat uses only the chance draw; an accepted one also draws the pick.
        EXPECT_EQ(t.wander->draws, c.beat ? 2 : 1);
    }
}

// The chain of each turtle's trigger, action by action, with the seconds each one played.
std::vector<std::pair<int, double>> playedChain(SillyTurtleModel& m) {
    // Each entry is an action index and how long it played, measured in 0.01 s ticks and capped at
    // 10 s, until the state leaves action or the index changes.
    std::vector<std::pair<int, double>> played;
    while (m.state() == State::action) {
        const int action = m.actionIndex();
        double seconds = 0;
        while (m.state() == State::action && m.actionIndex() == action && seconds < 10) {
            m.step(0.01);
            seconds += 0.01;
        }
        played.emplace_back(action, seconds);
    }
    return played;
}

TEST(SillyTurtleModel, TheChainTriggerPlaysTheWholeSequence) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SillyTurtleModel>(TurtleUnderTest&)> make;
        std::vector<std::pair<int, double>> chain;
    };
    using D = DoreduAction;
    using V = VidazAction;
    using B = DovevaAction;
    const auto i = [](auto action) { return static_cast<int>(action); };
    const Case cases[] = {
        {"doredu",
         [](TurtleUnderTest& t) {
             return std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), t.policy(), t.wanderUnits(),
                                                  t.systemUnits());
         },
         {{i(D::checkAddress), 1.8}, {i(D::deliverMailbox), 2.1}, {i(D::deliveryComplete), 2.0}}},
        {"vidaz",
         [](TurtleUnderTest& t) {
             return std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), t.policy(), t.wanderUnits(),
                                                 t.systemUnits());
         },
         {{i(V::inspect), 1.8}, {i(V::kneelRepair), 1.8}, {i(V::proudRepair), 2.2}}},
        {"doveva with local offers",
         [](TurtleUnderTest& t) {
             return std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), t.policy(), t.wanderUnits(),
                                                  t.systemUnits());
         },
         {{i(B::thinking), 1.8}, {i(B::calmReading), 1.8}, {i(B::turningPage), 1.8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurtleUnderTest t;
        t.model = c.make(t);
        SillyTurtleModel& m = *t.model;
        // The pick draw that lands on the trigger among the roster.
        const auto& roster = m.table().wanderPersonalityRoster;
        const auto at = std::find(roster.begin(), roster.end(), m.table().chain->trigger) - roster.begin();
        // A chance draw of 0, then a pick draw in the middle of the trigger's slot: slot at of
        // size equal parts of 0..1.
        t.wander->script = {0, (static_cast<double>(at) + 0.5) / static_cast<double>(roster.size())};
        secondsUntil(m, [&] { return m.state() == State::walking; });
        secondsUntil(m, [&] { return m.state() == State::idle; });
        secondsUntil(m, [&] { return m.state() != State::idle; });
        EXPECT_EQ(m.lastWanderPersonality(), m.table().chain->trigger);
        const auto played = playedChain(m);
        ASSERT_EQ(played.size(), c.chain.size());
        for (std::size_t k = 0; k < played.size(); ++k) {
            EXPECT_EQ(played[k].first, c.chain[k].first) << k;
            // Played times must match each action's length to within 0.015 s, one and a half
            // ticks.
            EXPECT_NEAR(played[k].second, c.chain[k].second, 0.015) << k;
        }
        EXPECT_EQ(m.state(), State::idle);
    }
}

TEST(SillyTurtleModel, AGrabEmptiesAChainAndTheTurtleGoesOnAsUsual) {
    TurtleUnderTest t;
    t.wander->script = {0, 0};  // the chance, then `checkAddress`
    t.model = std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), t.policy(), t.wanderUnits(), t.systemUnits());
    SillyTurtleModel& m = *t.model;
    secondsUntil(m, [&] { return m.state() == State::walking; });
    secondsUntil(m, [&] { return m.state() == State::action; });
    // 2.0 s is past checkAddress's 1.8 s, so deliverMailbox is playing and only deliveryComplete
    // is still queued.
    advance(m, 2.0);
    ASSERT_EQ(m.actionIndex(), static_cast<int>(DoreduAction::deliverMailbox));
    ASSERT_EQ(m.pendingSequence().size(), 1u);
    m.grab();
    EXPECT_TRUE(m.pendingSequence().empty());
    m.release({});
    m.land();
    advance(m, 0.25);
    EXPECT_EQ(m.state(), State::idle);
    // After the grab the turtle idles again as usual, taking more than 1.1 s before it walks, with
    // no chain left to resume.
    EXPECT_GT(secondsUntil(m, [&] { return m.state() == State::walking; }), 1.1);
}

TEST(SillyTurtleModel, TwoCandidateWanderRostersAlternate) {
    TurtleUnderTest t;
    t.wander->rest = 0;
    // Every idle end after a walk may offer a beat: chance 1, no cooldown.
    const SillyTurtleTuning eager(-1700, 46, 1.25, 6, 1, 0, 0.22, 0.02, 0.14, 8, 18);
    auto doveva = std::make_unique<DovevaModel>(eager, t.policy(), t.wanderUnits(), t.systemUnits());
    // Turning local reading offers off leaves no queued sequence after the picked beat.
    doveva->setLocalReadingSequenceOffersEnabled(false);
    t.model = std::move(doveva);
    SillyTurtleModel& m = *t.model;
    std::vector<DovevaAction> beats;
    for (int k = 0; k < 4; ++k) {
        secondsUntil(m, [&] { return m.state() == State::walking; });
        secondsUntil(m, [&] { return m.state() == State::action; });
        beats.push_back(static_cast<DovevaAction>(m.actionIndex()));
        EXPECT_TRUE(m.pendingSequence().empty());
    }
    using A = DovevaAction;
    // Every pick draw is 0, yet the beats alternate, so the alternation does not come from the
    // draws.
    EXPECT_EQ(beats, (std::vector<A>{A::thinking, A::adjustingGlasses, A::thinking, A::adjustingGlasses}));
}

TEST(SillyTurtleModel, StandStillBeatsComeWithinTheDelaysAndNeverTwiceTheSame) {
    for (const TurtleKind& kind : allTurtleKinds()) {
        SCOPED_TRACE(kind.name);
        for (double unit : {0.0, 1.0}) {
            TurtleUnderTest t;
            t.system->rest = unit;
            kind.make(t, kind.tuning);
            SillyTurtleModel& m = *t.model;
            m.setStandStillEnabled(true);
            // A system draw of 0 gives the minimum Stand Still delay and a draw of 1 the maximum.
            const double expected = unit == 0 ? kind.tuning.standStillActionMinDelay : kind.tuning.standStillActionMaxDelay;
            EXPECT_NEAR(secondsUntil(m, [&] { return m.state() == State::action; }), expected, 0.02);
        }
        // Varied draws: the beat never repeats the one before it.
        TurtleUnderTest t;
        kind.make(t, kind.tuning);
        t.system->script = {0.9, 0.1, 0.7, 0.3, 0.99, 0.2, 0.0, 0.5, 0.8, 0.6, 0.4, 0.95, 0.05, 0.65, 0.35, 0.75};
        SillyTurtleModel& m = *t.model;
        m.setStandStillEnabled(true);
        std::optional<int> last;
        for (int k = 0; k < 8; ++k) {
            ASSERT_GT(secondsUntil(m, [&] { return m.state() == State::action; }), 0);
            // Whatever the draw, each beat differs from the one before it and comes from the Stand
            // Still roster.
            EXPECT_NE(std::optional<int>(m.actionIndex()), last);
            const auto& roster = m.table().standStillAmbientRoster;
            EXPECT_NE(std::find(roster.begin(), roster.end(), m.actionIndex()), roster.end());
            last = m.actionIndex();
            secondsUntil(m, [&] { return m.state() == State::idle; });
        }
        EXPECT_EQ(t.wander->draws, 0) << "Stand Still never draws from the wander source";
    }
}

TEST(SillyTurtleModel, RadovWalksOnWithoutEndAndIdlesAgainAfterAnAction) {
    TurtleUnderTest t;
    t.model = std::make_unique<RadovModel>(SillyTurtleTunings::radov(), t.systemUnits());
    auto& radov = static_cast<RadovModel&>(*t.model);
    // Radov starts with maskReveal and walks after his 1.45 s idle.
    EXPECT_EQ(radov.action(), RadovAction::maskReveal);
    EXPECT_NEAR(secondsUntil(radov, [&] { return radov.state() == State::walking; }), 1.45, 0.02);
    advance(radov, 60);
    // After 60 s he is still walking, because nothing ends his walk.
    EXPECT_EQ(radov.state(), State::walking);
    ASSERT_TRUE(radov.reactToClick());
    EXPECT_EQ(radov.action(), RadovAction::capeFlourish);
    // capeFlourish lasts 1.8 s, then he idles 1.45 s before walking again.
    EXPECT_NEAR(secondsUntil(radov, [&] { return radov.state() == State::idle; }), 1.8, 0.02);
    EXPECT_NEAR(secondsUntil(radov, [&] { return radov.state() == State::walking; }), 1.45, 0.02);
    ASSERT_TRUE(radov.startAction(RadovAction::standingOvation)) << "no menu offers it, but it plays";
    EXPECT_NEAR(secondsUntil(radov, [&] { return radov.state() == State::idle; }), 1.8, 0.02);
}

TEST(SillyTurtleModel, WalkingSpeechShowsTheTurtlesLinesInTurnWhileWalking) {
    TurtleUnderTest t;
    t.model = std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), t.policy(), t.wanderUnits(), t.systemUnits());
    SillyTurtleModel& m = *t.model;
    EXPECT_FALSE(m.isWalkingSpeechEnabled());
    m.setWalkingSpeechEnabled(true);
    secondsUntil(m, [&] { return m.state() == State::walking; });
    // With speech on, the first line appears 0.7 s into the walk.
    EXPECT_NEAR(secondsUntil(m, [&] { return m.walkingSpeechText().has_value(); }), 0.7, 0.02);
    EXPECT_EQ(m.walkingSpeechText(), SillyTurtleWalkingWords::vidaz().line(0));
    // By 1.6 + 2.8 s later the second line is showing.
    advance(m, 1.6 + 2.8 + 0.02);
    EXPECT_EQ(m.walkingSpeechText(), SillyTurtleWalkingWords::vidaz().line(1));
    m.grab();
    // A grab clears the line at once.
    EXPECT_FALSE(m.walkingSpeechText().has_value());
    m.setWalkingSpeechEnabled(false);
    EXPECT_FALSE(m.isWalkingSpeechEnabled());
}

}  // namespace
}  // namespace glimmets
