/*
 * Drives DuvivedModel through fixed 0.01 s steps and checks its timings against the action table,
 * the tuning repair, the idle and walk cycle, the clue sequence, the UFO thought and its cooldown,
 * walking mumbles and throws. Every model here comes from makeDuvived with a random source fixed
 * at 0.9, so facing starts right and runs do not vary. Time moves only through advance, whose step
 * count is rounded, so a sample taken at a stated time lands within one step of it. Most samples
 * sit a step or two either side of a transition to pin down its moment.
 */
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/DuvivedMumbleCopy.h"
#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Faces right; autonomous thoughts on unless switched off.
DuvivedModel makeDuvived(bool autonomous = false) {
    // A fixed draw of 0.9 makes the first facing right (1), as a draw of 0.7 also does in the app
    // test; the flag is then set explicitly so each test chooses whether thoughts may start by
    // themselves.
    DuvivedModel model(SillyTurtleTunings::duvived(), [] { return 0.9; });
    model.setAutonomousRareLifeOffersEnabled(autonomous);
    return model;
}

// Steps in 0.01 s increments for about `seconds`.
void advance(DuvivedModel& model, double seconds) {
    // Rounds rather than truncates because seconds / 0.01 is rarely exact in binary: 1.61 / 0.01
    // can come out a hair under 161, and truncation would drop the last step and shift every timed
    // check by 0.01 s.
    const int steps = static_cast<int>(std::lround(seconds / 0.01));
    for (int i = 0; i < steps; ++i) model.step(0.01);
}

void walk(DuvivedModel& model) {
    // Idle lasts about 1.6 s before the walk starts: a thought begun at 0.5 s is still shown at
    // 1.59 s and is cut by the walk at 1.61 s, so 1.61 s lands at most one step into the walk.
    advance(model, 1.61);
    ASSERT_EQ(model.state(), SillyTurtleState::walking);
}

}  // namespace

// Each row restates one action's asset stem, playback seconds and frame count, and the size check
// ties the table to allCases so an action cannot be added without a row.
TEST(DuvivedActions, TimingStemsAndRosters) {
    struct Row {
        DuvivedAction action;
        std::string_view stem;
        double playback;
        int frames;
    };
    using A = DuvivedAction;
    const std::vector<Row> rows{
        {A::studyMap, "duvived-study-map", 3.1, 1},
        {A::suspiciousGlance, "duvived-suspicious-glance", 2.05, 1},
        {A::franticInvestigation, "duvived-frantic-investigation", 3.6, 1},
        {A::clueDiscovery, "duvived-discover-clue", 2.3, 1},
        {A::attachClue, "duvived-attach-clue", 1.5, 1},
        {A::realization, "duvived-realization", 1.3, 1},
        {A::pointEvidence, "duvived-point-evidence", 1.55, 1},
        {A::conspiracyConfirmed, "duvived-conspiracy-confirmed", 4.82, 6},
        {A::ufoTractorBeam, "duvived-grabbed-ufo", 3.7, 1},
    };
    ASSERT_EQ(rows.size(), DuvivedActions::allCases.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.action)));
        // allCases must list the actions in declaration order, since each action finds its own
        // slot through its underlying value.
        EXPECT_EQ(row.action, DuvivedActions::allCases[static_cast<std::size_t>(row.action)]);
        EXPECT_EQ(assetStem(row.action), row.stem);
        EXPECT_NEAR(playbackDuration(row.action), row.playback, 1e-9);
        EXPECT_EQ(frameCount(row.action), row.frames);
        EXPECT_EQ(actionFromRawValue<DuvivedAction>(rawValue(row.action)), row.action);
        if (row.frames == 1) {
            // A single-frame action uses its stem unchanged as its only frame name, with no
            // numeric suffix.
            EXPECT_EQ(frameStems(row.action), std::vector<std::string>{std::string(row.stem)});
        }
    }
    // A multi-frame action appends a two-digit index running from 00 to the frame count minus one.
    EXPECT_EQ(frameStems(A::conspiracyConfirmed),
              (std::vector<std::string>{"duvived-conspiracy-confirmed-00", "duvived-conspiracy-confirmed-01",
                                        "duvived-conspiracy-confirmed-02", "duvived-conspiracy-confirmed-03",
                                        "duvived-conspiracy-confirmed-04", "duvived-conspiracy-confirmed-05"}));
    // A name that matches no raw value gives an empty result rather than a default action.
    EXPECT_FALSE(actionFromRawValue<DuvivedAction>("StudyMap"));
    // Five of the nine actions can be started by hand; clue discovery, attach clue, realization
    // and point evidence are not among them.
    EXPECT_EQ(std::vector(DuvivedActions::manualRoster.begin(), DuvivedActions::manualRoster.end()),
              (std::vector<A>{A::studyMap, A::suspiciousGlance, A::franticInvestigation, A::conspiracyConfirmed,
                              A::ufoTractorBeam}));
    // frameIndex clamps its input: negative and NaN map to the first frame, 99 maps to the last of
    // six (5), and a single-frame action always answers 0.
    EXPECT_EQ(frameIndex(A::conspiracyConfirmed, -3), 0);
    EXPECT_EQ(frameIndex(A::conspiracyConfirmed, notANumber), 0);
    EXPECT_EQ(frameIndex(A::conspiracyConfirmed, 99), 5);
    EXPECT_EQ(frameIndex(A::studyMap, 2), 0);
}

TEST(DuvivedActions, MumbleLinesWrapBothWays) {
    // There are fifteen lines: index 15 wraps to index 0 and -1 wraps to index 14, so the index is
    // taken modulo 15 in both directions.
    EXPECT_EQ(DuvivedMumbleCopy::line(0), "they know\u2026");
    EXPECT_EQ(DuvivedMumbleCopy::line(14), "I saw it");
    EXPECT_EQ(DuvivedMumbleCopy::line(15), "they know\u2026");
    EXPECT_EQ(DuvivedMumbleCopy::line(-1), "I saw it");
}

TEST(DuvivedTuning, BrokenValuesAreRepaired) {
    const DuvivedTuning tuning(-1700, 42, 1.6, 0.24, 0.02, notANumber, 0, -3, 0, -1, notANumber, 0.001, notANumber);
    // Each repaired duration comes back at the 0.01 floor, the cooldown and first delay at 0, and
    // the every-nth count at 1.
    EXPECT_EQ(tuning.walkFrameDuration, 0.01);
    EXPECT_EQ(tuning.ufoThoughtDuration, 0.01);
    EXPECT_EQ(tuning.ufoThoughtCooldown, 0);
    EXPECT_EQ(tuning.ufoThoughtEveryNthIdle, 1);
    EXPECT_EQ(tuning.ufoThoughtIdlePresence, 0.01);
    EXPECT_EQ(tuning.walkMumbleDuration, 0.01);
    EXPECT_EQ(tuning.walkMumbleGap, 0.01);
    EXPECT_EQ(tuning.walkMumbleFirstDelay, 0);
    // An infinite cooldown is not kept but falls back to 16 s, the cooldown the default tuning
    // shows in the Stand Still test, while a negative first delay is raised to 0.
    EXPECT_EQ(DuvivedTuning(0, 0, 0, 0, 0, 0, 0, inf, 3, 1, 1, 1, -2).ufoThoughtCooldown, 16);
    EXPECT_EQ(DuvivedTuning(0, 0, 0, 0, 0, 0, 0, inf, 3, 1, 1, 1, -2).walkMumbleFirstDelay, 0);
}

TEST(DuvivedModel, TheAppMakesHimWithItsTuningAndWithoutAutonomousThoughts) {
    const auto model = SillyTurtleMakers::makeDuvived();
    // The app maker uses the shared default tuning and leaves autonomous thoughts off; makeDuvived
    // differs only in its fixed draw.
    EXPECT_EQ(model->tuning(), SillyTurtleTunings::duvived());
    EXPECT_FALSE(model->autonomousRareLifeOffersEnabled());
    EXPECT_EQ(model->state(), SillyTurtleState::idle);
    EXPECT_EQ(model->action(), DuvivedAction::studyMap);
    EXPECT_FALSE(model->isWalkingSpeechEnabled());
    // Evidence is the only world-object capability he answers to.
    EXPECT_EQ(model->worldObjectResponseCapabilities(), GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::evidence});
    // The first facing comes from a single draw: 0.2 faces left, 0.7 faces right.
    EXPECT_EQ(DuvivedModel(SillyTurtleTunings::duvived(), [] { return 0.2; }).facing(), -1);
    EXPECT_EQ(DuvivedModel(SillyTurtleTunings::duvived(), [] { return 0.7; }).facing(), 1);
}

TEST(DuvivedModel, StepsAreClampedAndBrokenStepsChangeNothing) {
    // Zero, negative and NaN steps are rejected whole: they cause no movement and add no idle
    // time.
    for (double dt : {0.0, -1.0, notANumber}) {
        DuvivedModel model = makeDuvived();
        EXPECT_EQ(model.step(dt), DesktopPoint{});
        EXPECT_EQ(model.idleElapsed(), 0);
    }
    DuvivedModel model = makeDuvived();
    // A 0.2 s step is clamped to 0.05 s, so one long frame cannot jump through a timed phase.
    model.step(0.2);
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.05);
    walk(model);
    const DesktopPoint moved = model.step(0.2);
    // Walking covers 42 units per second along the facing, so the clamped step moves 42 * 0.05 =
    // 2.1 to the right and nothing vertically.
    EXPECT_DOUBLE_EQ(moved.x, 42 * 0.05);
    EXPECT_EQ(moved.y, 0);
}

TEST(DuvivedModel, AWalkGoesOnUntilSomethingStopsItAndTurnsAtTheSides) {
    DuvivedModel model = makeDuvived();
    walk(model);
    // A minute of walking with nothing else happening does not end the walk by itself.
    advance(model, 60);
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    // Six walk frames of 0.14 s each, counted from the start of the walk; the 1e-9 keeps an
    // elapsed time a hair under a multiple of 0.14 from landing one frame short.
    EXPECT_EQ(model.walkFrame(), static_cast<int>(std::floor(model.walkElapsed() / 0.14 + 1e-9)) % 6);
    // Hitting a side flips facing from right to left, and the next step moves left.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), -1);
    EXPECT_LT(model.step(0.05).x, 0);
}

TEST(DuvivedModel, TheConfirmationShowsItsSixFramesAfterTheLeadIn) {
    DuvivedModel model = makeDuvived();
    // The confirmation runs for 4.82 s over six frames, and its pose stays hidden through a
    // lead-in that ends somewhere between 0.30 s and 0.96 s.
    ASSERT_TRUE(model.startAction(DuvivedAction::conspiracyConfirmed));
    struct Sample {
        double at;
        int frame;
        bool visible;
    };
    double now = 0;
    // Pairs straddle each change by one or two steps: frame 0 at 0.96 s then frame 1 at 0.98 s,
    // frame 4 at 3.44 s then frame 5 at 3.46 s, and frame 5 holds to the end.
    for (const Sample& s : {Sample{0.30, 0, false}, Sample{0.96, 0, true}, Sample{0.98, 1, true},
                            Sample{3.44, 4, true}, Sample{3.46, 5, true}, Sample{4.80, 5, true}}) {
        // Only the gap since the previous sample is advanced, e.g. 0.96 - 0.30 = 0.66 s or 66
        // steps, so time accumulates exactly across samples.
        advance(model, s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(model.actionFrame(), s.frame);
        EXPECT_EQ(model.actionPoseVisible(), s.visible);
    }
    // 4.80 + 0.03 = 4.83 s passes the 4.82 s playback, so the action ends into idle and both frame
    // and pose reset.
    advance(model, 0.03);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.actionFrame(), 0);
    EXPECT_FALSE(model.actionPoseVisible());
}

TEST(DuvivedModel, AClueNotePlaysTheFiveActionsInElevenAndAHalfSeconds) {
    DuvivedModel model = makeDuvived();
    // A clue note from an object starts the sequence with its first action already current, so
    // that action is recorded before any step.
    ASSERT_TRUE(model.beginClueInvestigationFromObject());
    EXPECT_TRUE(model.clueSequenceActive());
    std::vector<DuvivedAction> played{model.action()};
    double elapsed = 0;
    // The 20 s cap ends the loop if the sequence never returns to idle; an action is recorded only
    // when it differs from the last one recorded.
    while (model.state() == SillyTurtleState::action && elapsed < 20) {
        model.step(0.01);
        elapsed += 0.01;
        if (model.state() == SillyTurtleState::action && model.action() != played.back()) played.push_back(model.action());
    }
    EXPECT_EQ(played, std::vector<DuvivedAction>(DuvivedActions::clueSequence.begin(), DuvivedActions::clueSequence.end()));
    // 11.47 is 2.3 + 1.5 + 1.3 + 1.55 + 4.82, the playback times of clue discovery, attach clue,
    // realization, point evidence and conspiracy confirmed, so the actions follow one another with
    // at most a few steps between them.
    EXPECT_NEAR(elapsed, 11.47, 0.06);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_FALSE(model.clueSequenceActive());
}

TEST(DuvivedModel, AMenuActionCutsTheClueSequenceAndActionsMayInterruptActions) {
    DuvivedModel model = makeDuvived();
    ASSERT_TRUE(model.beginClueInvestigationFromObject());
    advance(model, 1.0);
    // Starting a menu action one second in cancels the sequence and restarts action time at zero.
    ASSERT_TRUE(model.startAction(DuvivedAction::studyMap));
    EXPECT_FALSE(model.clueSequenceActive());
    EXPECT_EQ(model.actionElapsed(), 0);
    // studyMap plays for 3.1 s: it is still running at 3.09 s and has ended into idle by 3.12 s.
    advance(model, 3.09);
    EXPECT_EQ(model.action(), DuvivedAction::studyMap);
    advance(model, 0.03);
    EXPECT_EQ(model.state(), SillyTurtleState::idle) << "the sequence does not resume";

    // Refused while held, flying or landing, and nothing changes.
    model.grab();
    // While he is held, every action and clue note is refused and the state is left alone.
    EXPECT_FALSE(model.canBeginAction());
    EXPECT_FALSE(model.startAction(DuvivedAction::studyMap));
    EXPECT_FALSE(model.beginClueInvestigationFromObject());
    // Release throws him into flight and land puts him in landing, and both states refuse actions
    // as well.
    model.release({100, 200});
    EXPECT_FALSE(model.startAction(DuvivedAction::studyMap));
    EXPECT_EQ(model.state(), SillyTurtleState::flying);
    model.land();
    EXPECT_FALSE(model.startAction(DuvivedAction::studyMap));
    EXPECT_EQ(model.state(), SillyTurtleState::landing);
    // Landing lasts about 0.25 s, after which an action may start again.
    advance(model, 0.25);
    EXPECT_TRUE(model.startAction(DuvivedAction::ufoTractorBeam));
    EXPECT_FALSE(model.beginClueInvestigationFromObject()) << "a clue note waits for the action to end";
}

TEST(DuvivedModel, AGrabOrThrowEndsTheClueSequence) {
    for (bool grab : {true, false}) {
        DuvivedModel model = makeDuvived();
        ASSERT_TRUE(model.beginClueInvestigationFromObject());
        // At 2.5 s the 2.3 s clue discovery has given way to attach clue, so the cut falls
        // mid-sequence.
        advance(model, 2.5);
        ASSERT_EQ(model.action(), DuvivedAction::attachClue);
        grab ? model.grab() : model.release({0, 300});
        EXPECT_FALSE(model.clueSequenceActive());
    }
}

TEST(DuvivedModel, TheUFOBeamLiftsHoldsAndSetsHimDown) {
    DuvivedModel model = makeDuvived();
    // The beam runs 3.7 s: lift is 0 at 0.5 s, 0.5 at 1.48 s, and 1 by 2.30 s, where it holds.
    ASSERT_TRUE(model.startAction(DuvivedAction::ufoTractorBeam));
    struct Sample {
        double at;
        double lift;
    };
    double now = 0;
    // The descent covers the last 18% of progress, starting at 0.82 * 3.7 = 3.034 s, so 3.03 s is
    // still fully lifted; at 3.36 s progress is 0.908, giving 1 - 0.088 / 0.18 ≈ 0.51.
    for (const Sample& s : {Sample{0.5, 0}, Sample{1.48, 0.5}, Sample{2.30, 1}, Sample{3.03, 1},
                            Sample{3.36, 1 - (3.36 / 3.7 - 0.82) / 0.18}}) {
        advance(model, s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(model.ufoLiftProgress(), s.lift, 0.01);
        // Action progress is elapsed time divided by the 3.7 s playback.
        EXPECT_NEAR(model.actionProgress(), s.at / 3.7, 0.01);
    }
    // 3.36 + 0.35 = 3.71 s passes 3.7 s, so the action ends and both readings drop to 0.
    advance(model, 0.35);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.ufoLiftProgress(), 0);
    EXPECT_EQ(model.actionProgress(), 0);

    ASSERT_TRUE(model.startAction(DuvivedAction::studyMap));
    advance(model, 1.5);
    EXPECT_EQ(model.ufoLiftProgress(), 0) << "no lift in other actions";
}

TEST(DuvivedModel, TheHostStartsAThoughtOnlyWhileHeIsIdle) {
    DuvivedModel model = makeDuvived();
    walk(model);
    // A host start is refused outside idle, and a second start is refused while a thought is
    // already shown.
    EXPECT_FALSE(model.canStartUFOThought());
    EXPECT_FALSE(model.startUFOThought());

    DuvivedModel idle = makeDuvived();
    EXPECT_TRUE(idle.startUFOThought());
    EXPECT_TRUE(idle.isUFOThoughtVisible());
    EXPECT_FALSE(idle.startUFOThought());
}

TEST(DuvivedModel, AThoughtCutByTheWalkSetsNoCooldown) {
    DuvivedModel model = makeDuvived();
    // Started 0.5 s into idle, the thought is still shown at 1.59 s; at 1.61 s idle gives way to
    // the walk, which cuts it.
    advance(model, 0.5);
    ASSERT_TRUE(model.startUFOThought());
    advance(model, 1.09);
    EXPECT_TRUE(model.isUFOThoughtVisible());
    advance(model, 0.02);
    EXPECT_EQ(model.state(), SillyTurtleState::walking);
    EXPECT_FALSE(model.ufoThoughtActive());
    // A cut thought leaves no cooldown, so once Stand Still stops the walk into idle a new thought
    // can start at once.
    EXPECT_EQ(model.ufoThoughtCooldownRemaining(), 0);
    model.setStandStillEnabled(true);
    model.step(0.01);
    EXPECT_TRUE(model.canStartUFOThought()) << "free again at the next idle period";
}

TEST(DuvivedModel, InStandStillAThoughtRunsItsFullTimeThenBlocksSixteenSeconds) {
    DuvivedModel model = makeDuvived();
    // With Stand Still on, idle never turns into a walk, so the thought runs its full length of
    // about 2.2 s: shown at 2.19 s and gone by 2.21 s.
    model.setStandStillEnabled(true);
    ASSERT_TRUE(model.startUFOThought());
    advance(model, 2.19);
    EXPECT_TRUE(model.isUFOThoughtVisible());
    advance(model, 0.02);
    EXPECT_FALSE(model.isUFOThoughtVisible());
    EXPECT_FALSE(model.canStartUFOThought());
    // The 16 s cooldown counts from the thought's end at about 2.2 s, so 18.16 s is still blocked
    // and 18.26 s is free.
    advance(model, 15.95);
    EXPECT_FALSE(model.canStartUFOThought());
    advance(model, 0.1);
    EXPECT_TRUE(model.canStartUFOThought());
    EXPECT_EQ(model.state(), SillyTurtleState::idle) << "Stand Still has no beat";
}

TEST(DuvivedModel, AnythingThatMovesHimEndsAThoughtWithoutCooldown) {
    // Each entry applies one kind of interruption to a thought that is half a second old.
    const std::vector<std::pair<std::string, std::function<void(DuvivedModel&)>>> cuts{
        {"action", [](DuvivedModel& m) { m.startAction(DuvivedAction::studyMap); }},
        {"approach", [](DuvivedModel& m) { m.beginOrContinueWorldObjectApproach(-5); }},
        {"grab", [](DuvivedModel& m) { m.grab(); }},
        {"release", [](DuvivedModel& m) { m.release({0, 10}); }},
    };
    for (const auto& [name, cut] : cuts) {
        SCOPED_TRACE(name);
        DuvivedModel model = makeDuvived();
        ASSERT_TRUE(model.startUFOThought());
        advance(model, 0.5);
        cut(model);
        EXPECT_FALSE(model.ufoThoughtActive());
        EXPECT_EQ(model.ufoThoughtCooldownRemaining(), 0);
        EXPECT_EQ(model.idlePresenceElapsed(), 0);
    }
}

TEST(DuvivedModel, AutonomousThoughtsComeOnlyWithTheFlagOn) {
    // Every third entry into idle, each ended by a one-step Stand Still walk stop.
    for (bool autonomous : {false, true}) {
        SCOPED_TRACE(autonomous);
        DuvivedModel model = makeDuvived(autonomous);
        std::vector<bool> started;
        // Each pass walks after the 1.6 s idle, then turns Stand Still on, which stops the walk
        // into idle at once and counts one idle entry; the idle at construction is not counted.
        for (int entry = 1; entry <= 3; ++entry) {
            model.setStandStillEnabled(false);
            walk(model);
            model.setStandStillEnabled(true);
            started.push_back(model.ufoThoughtActive());
        }
        EXPECT_EQ(model.idleVisitCount(), 3);
        // Only the third entry starts a thought, and only when the flag is on.
        EXPECT_EQ(started, (std::vector<bool>{false, false, autonomous}));
    }
    // Ten seconds of one idle period, possible only in Stand Still.
    for (bool autonomous : {false, true}) {
        SCOPED_TRACE(autonomous);
        DuvivedModel model = makeDuvived(autonomous);
        model.setStandStillEnabled(true);
        // Stand Still keeps a single idle period going past 1.6 s; the autonomous thought arrives
        // between 9.98 s and 10.01 s into it.
        advance(model, 9.98);
        EXPECT_FALSE(model.ufoThoughtActive());
        advance(model, 0.03);
        EXPECT_EQ(model.ufoThoughtActive(), autonomous);
    }
}

TEST(DuvivedModel, MumblesComeInTurnAndTheIndexCarriesAcrossWalks) {
    DuvivedModel model = makeDuvived();
    model.setWalkingSpeechEnabled(true);
    EXPECT_TRUE(model.isWalkingSpeechEnabled());
    walk(model);
    // The walk began at most 0.01 s ago; every check keeps a few steps away from the edges.
    advance(model, 0.66);
    EXPECT_FALSE(model.walkingSpeechText());
    advance(model, 0.08);
    EXPECT_EQ(model.walkingSpeechText(), "they know\u2026");
    advance(model, 1.52);
    EXPECT_TRUE(model.walkingSpeechText());
    advance(model, 0.08);
    EXPECT_FALSE(model.walkingSpeechText()) << "shown for 1.6 s";
    advance(model, 2.72);
    EXPECT_FALSE(model.walkingSpeechText());
    advance(model, 0.1);
    EXPECT_EQ(model.walkingSpeechText(), "red string\u2026") << "after a 2.8 s gap";

    // Stand Still ends the walk into idle and hides any line that is showing.
    model.setStandStillEnabled(true);
    model.step(0.01);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_FALSE(model.walkingSpeechText());
    model.setStandStillEnabled(false);
    walk(model);
    // The new walk's first line is index 2, following the two lines already shown.
    advance(model, 0.75);
    EXPECT_EQ(model.walkingSpeechText(), "trust no one") << "the next line, not the first again";

    // Turning speech off hides the line at once and stops the index advancing, so it stays at 3
    // after three lines were shown.
    model.setWalkingSpeechEnabled(false);
    EXPECT_FALSE(model.walkingSpeechText());
    advance(model, 5);
    EXPECT_FALSE(model.walkingSpeechText());
    EXPECT_EQ(model.mumbleIndex(), 3);
}

TEST(DuvivedModel, StandStillStopsAWalkAndZeroesAThrow) {
    DuvivedModel model = makeDuvived();
    walk(model);
    // Stand Still stops the walk into idle on the spot, counting one idle entry and dropping the
    // wish for ground motion.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.idleVisitCount(), 1);
    EXPECT_FALSE(model.wantsGroundMotion());
    advance(model, 10);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    // For as long as it is on, world-object approaches and clue notes are refused too.
    EXPECT_FALSE(model.canBeginWorldObjectApproach());
    EXPECT_FALSE(model.beginClueInvestigationFromObject());

    DuvivedModel thrown = makeDuvived();
    thrown.release({300, 400});
    // In flight Stand Still keeps him airborne but zeroes his velocity, so he drops straight down;
    // y grows upward, so a fall gives a negative y.
    thrown.setStandStillEnabled(true);
    EXPECT_EQ(thrown.state(), SillyTurtleState::flying);
    EXPECT_EQ(thrown.velocity(), DesktopPoint{});
    EXPECT_LT(thrown.step(0.05).y, 0) << "falls from rest";
    EXPECT_EQ(thrown.facing(), 1);
}

TEST(DuvivedModel, ThrowsFlyUnderGravityAndLandInIdle) {
    DuvivedModel model = makeDuvived();
    // A contact impulse throws him only once its magnitude reaches somewhere between 15.9 and 16;
    // 15.9 leaves him idle.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    model.applyContactImpulse({-16, 0});
    EXPECT_EQ(model.state(), SillyTurtleState::flying);
    // Facing follows the sign of the impulse's horizontal part.
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.isAirborne());
    EXPECT_FALSE(model.presentation().landing);
    const DesktopPoint moved = model.step(0.05);
    // Velocity is updated before position: vertical speed becomes -1700 * 0.05 = -85, so the step
    // moves -85 * 0.05 = -4.25.
    EXPECT_NEAR(moved.y, -1700 * 0.05 * 0.05, 1e-9);
    // Air drag multiplies horizontal speed by 0.98 per second, raised to the step length: -16 *
    // 0.98^0.05 ≈ -15.984, which is then multiplied by 0.05.
    EXPECT_NEAR(moved.x, -16 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1);
    model.land();
    EXPECT_EQ(model.state(), SillyTurtleState::landing);
    // Landing still counts as realtime activity, and about 0.25 s later it ends in idle as the
    // first counted idle entry.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    advance(model, 0.25);
    EXPECT_EQ(model.state(), SillyTurtleState::idle);
    EXPECT_EQ(model.idleVisitCount(), 1);
}

TEST(DuvivedModel, AClickIsASuspiciousGlance) {
    DuvivedModel model = makeDuvived();
    // A click starts the suspicious glance action.
    EXPECT_TRUE(model.reactToClick());
    EXPECT_EQ(model.action(), DuvivedAction::suspiciousGlance);
    EXPECT_EQ(model.state(), SillyTurtleState::action);
}
