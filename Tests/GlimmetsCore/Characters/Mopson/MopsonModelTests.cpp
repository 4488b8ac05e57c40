// Mopson's model: tuning clamps, the time step, clips, walking, rolls and their overrides, the duck
// gag and incident timings, the gates and the physics answers.

#include "Characters/Mopson/MopsonModel.h"

#include "MopsonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace mopsontest;

// NaN is fed to the tuning clamps and to step() to check that it is rejected or clamped.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Each row sets one field of a default tuning and builds a model with it. It then reads the field
// back through tuning(), so the clamping is checked as the model applies it. Durations have a
// floor of 0.01 (NaN also becomes 0.01), chances are kept within 0 to 1 (a NaN chance becomes 0),
// cooldowns and the reach padding are kept at 0 or above, and the prop sizes have a floor of 8.
TEST(MopsonModel, TuningClampsEachField) {
    struct Row {
        std::string field;
        std::function<void(MopsonTuning&, double)> set;
        std::function<double(const MopsonTuning&)> get;
        double given;
        double expected;
    };
// For the named field, the macro expands to three initialisers: the field's name as a string, a
// setter lambda and a getter lambda. It is undefined straight after the table.
#define MOPSON_FIELD(name) \
    #name, [](MopsonTuning& t, double v) { t.name = v; }, [](const MopsonTuning& t) { return t.name; }
    const std::vector<Row> rows = {
        {MOPSON_FIELD(walkFrameDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagNoticeDuration), -1, 0.01},
        {MOPSON_FIELD(duckGagInspectDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagSweepDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagSqueakDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagReturnsDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagSettleDuration), 0, 0.01},
        {MOPSON_FIELD(duckGagStareDuration), notANumber, 0.01},
        {MOPSON_FIELD(duckGagWalkCheckInterval), 0, 0.01},
        {MOPSON_FIELD(duckGagChance), 1.5, 1},
        {MOPSON_FIELD(duckGagCooldown), -5, 0},
        {MOPSON_FIELD(actionClipFrameDuration), 0.001, 0.01},
        {MOPSON_FIELD(inspectIdleChance), -0.2, 0},
        {MOPSON_FIELD(inspectCooldown), -1, 0},
        {MOPSON_FIELD(incidentPhaseDuration), 0, 0.01},
        {MOPSON_FIELD(incidentIdleChance), 2, 1},
        {MOPSON_FIELD(incidentWalkCheckInterval), -3, 0.01},
        {MOPSON_FIELD(incidentWalkChance), notANumber, 0},
        {MOPSON_FIELD(incidentCooldown), -45, 0},
        {MOPSON_FIELD(dustBaitAheadDistance), 2, 8},
        {MOPSON_FIELD(dustBaitReachPadding), -12, 0},
        {MOPSON_FIELD(wetFloorSignDuration), 0, 0.05},
        {MOPSON_FIELD(assistWindowDuration), 0.01, 0.05},
        {MOPSON_FIELD(dustBaitSize.width), 3, 8},
        {MOPSON_FIELD(dustBaitSize.height), -1, 8},
        {MOPSON_FIELD(wetFloorSignSize.width), 0, 8},
        {MOPSON_FIELD(wetFloorSignSize.height), 7.9, 8},
        // Unclamped fields keep what they are given.
        {MOPSON_FIELD(gravity), -3000, -3000},
        {MOPSON_FIELD(walkSpeed), -10, -10},
        {MOPSON_FIELD(idleDuration), 0, 0},
        {MOPSON_FIELD(landingDuration), -1, -1},
        {MOPSON_FIELD(airDragPerSecond), 2, 2},
    };
#undef MOPSON_FIELD
    for (const auto& row : rows) {
        MopsonTuning given;
        row.set(given, row.given);
        const MopsonModel model = mopson(0.99, given);
        EXPECT_DOUBLE_EQ(row.get(model.tuning()), row.expected) << row.field;
    }
    // Clamping the default tuning changes nothing.
    EXPECT_EQ(MopsonTuning{}.clamped(), MopsonTuning{}) << "the catalogue's values are inside every range";
}

// release({100, 0}) gives a horizontal velocity of 100. A 0.2 s step is counted as 0.05 s. Drag
// scales x by 0.98^0.05, and gravity adds -1700 × 0.05 to y before the displacement is taken, so
// each axis moves 0.05 × its new velocity.
TEST(MopsonModel, AStepCountsAtMostAFiftiethOfASecondAndANonPositiveOneChangesNothing) {
    MopsonModel model = mopson();
    model.release({100, 0});
    const DesktopPoint moved = model.step(0.2);
    EXPECT_NEAR(moved.x, 0.05 * 100 * std::pow(0.98, 0.05), 1e-9);
    EXPECT_NEAR(moved.y, 0.05 * (-1700 * 0.05), 1e-9);
    const DesktopPoint velocity = model.velocity();
    // Zero, negative and NaN steps return no displacement and leave the velocity untouched.
    for (const double dt : {0.0, -1.0, notANumber}) {
        EXPECT_EQ(model.step(dt), DesktopPoint{});
        EXPECT_EQ(model.velocity(), velocity);
    }

    // Not even the cooldowns move: after a duck gag, only real time brings the offer back.
    MopsonModel gag = mopson();
    ASSERT_TRUE(gag.startDuckGag());
    secondsIn(gag, MopsonState::duckGag);
    for (int i = 0; i < 10000; ++i) gag.step(i % 2 ? 0.0 : -1.0);
    EXPECT_FALSE(gag.canOfferDuckGag());
    for (int i = 0; i < 295; ++i) gag.step(0.2);  // 14.75 s of model time
    EXPECT_FALSE(gag.canOfferDuckGag());
}

TEST(MopsonModel, AnActionClipShowsFourFramesForOneAndAFifthSecondsAndHoldsTheLast) {
    MopsonModel model = mopson();
    ASSERT_TRUE(model.startDeadpanGag());
    EXPECT_EQ(model.state(), MopsonState::actionClip);
    EXPECT_EQ(model.actionClip(), MopsonActionClip::deadpan);
    std::vector<int> frames;
    for (int i = 0; i < 23; ++i) {
        model.step(0.05);
        if (frames.empty() || frames.back() != model.actionClipFrame()) frames.push_back(model.actionClipFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(model.state(), MopsonState::actionClip) << "1.15 s in";
    model.step(0.05);
    EXPECT_EQ(model.state(), MopsonState::idle) << "over at 1.2 s";
    EXPECT_EQ(model.actionClipFrame(), 0);
}

// At 2.4 s the idle has ended and a draw of 0.99 refuses every roll, so he walks. The frame
// advances every 0.12 s (step 6 shows frame 1) and wraps to 0 after six frames, at 0.72 s. Each
// 0.02 s step moves 0.68 pt at 34 pt/s.
TEST(MopsonModel, TheWalkFrameCyclesSixFramesEverySeventyTwoHundredths) {
    MopsonModel model = mopson();
    run(model, 2.4);  // idle runs out; every roll refused
    ASSERT_EQ(model.state(), MopsonState::walking);
    std::vector<int> frames;
    for (int i = 0; i < 36; ++i) {  // 0.72 s in steps of 0.02
        frames.push_back(model.walkFrame());
        const DesktopPoint moved = model.step(0.02);
        EXPECT_NEAR(moved.x, 0.02 * 34, 1e-9) << "faces right and walks at 34 pt/s";
    }
    EXPECT_EQ(frames.front(), 0);
    EXPECT_EQ(frames[6], 1);
    EXPECT_EQ(frames[35], 5);
    EXPECT_EQ(model.walkFrame(), 0) << "back to the first frame after 0.72 s";
}

// Each setup leaves him in a state that blocks clips. The check is that both the query and
// startSaluteGag refuse, and that the state is unchanged.
TEST(MopsonModel, AClipIsRefusedInAGagIncidentFlightLandingOrWithABaitDown) {
    const std::vector<std::pair<std::string, std::function<void(MopsonModel&)>>> rows = {
        {"duck gag", [](MopsonModel& m) { ASSERT_TRUE(m.startDuckGag()); }},
        {"incident", [](MopsonModel& m) { ASSERT_TRUE(m.startIncident(MopsonIncidentKind::wetFloor)); }},
        {"flight", [](MopsonModel& m) { m.release({0, 100}); }},
        {"landing", [](MopsonModel& m) { m.release({}); m.land(); }},
        {"held", [](MopsonModel& m) { m.grab(); }},
        {"bait pending", [](MopsonModel& m) { ASSERT_TRUE(m.startDustBunnyHunt()); }},
    };
    for (const auto& [name, setUp] : rows) {
        MopsonModel model = mopson();
        setUp(model);
        const MopsonState before = model.state();
        EXPECT_FALSE(model.canBeginActionClip()) << name;
        EXPECT_FALSE(model.startSaluteGag()) << name;
        EXPECT_EQ(model.state(), before) << name;
    }
}

// A draw of 0 would pass every fresh roll. The overrides refuse the incident (0.99) and pass the
// inspect (0.1), and each override is consumed after one use.
TEST(MopsonModel, InspectStartsFromTheOverridesWhenItsCooldownHasPassedAndClearsThem) {
    // Every fresh draw would start an incident; the overrides decide instead.
    MopsonModel model = mopson(0.0);
    model.nextIncidentRoll = 0.99;
    model.nextInspectRoll = 0.1;
    run(model, 2.4);
    EXPECT_EQ(model.state(), MopsonState::actionClip);
    EXPECT_EQ(model.actionClip(), MopsonActionClip::inspect);
    EXPECT_FALSE(model.nextIncidentRoll.has_value());
    EXPECT_FALSE(model.nextInspectRoll.has_value());

    // Straight after an Inspect the cooldown holds him back: he walks.
    secondsIn(model, MopsonState::actionClip);
    model.nextIncidentRoll = 0.99;
    model.nextInspectRoll = 0.1;
    run(model, 2.4);
    EXPECT_EQ(model.state(), MopsonState::walking);
    EXPECT_FALSE(model.nextInspectRoll.has_value());
}

// The index wraps into 0 to 2 even when negative. For example, -1 becomes 2 (wet floor), 4 and -5
// become 1 (suspicious pixel), and 3 becomes 0 (dust bunny).
TEST(MopsonModel, TheKindOverrideIsTakenModuloThree) {
    const std::vector<std::pair<int, MopsonIncidentKind>> rows = {
        {-1, MopsonIncidentKind::wetFloor},
        {4, MopsonIncidentKind::suspiciousPixel},
        {2, MopsonIncidentKind::wetFloor},
        {-5, MopsonIncidentKind::suspiciousPixel},
    };
    for (const auto& [index, kind] : rows) {
        MopsonModel model = mopson();
        model.nextIncidentRoll = 0.0;
        model.nextIncidentKindIndex = index;
        run(model, 2.4);
        ASSERT_EQ(model.state(), MopsonState::incident) << index;
        EXPECT_EQ(model.incidentKind(), kind) << index;
        EXPECT_FALSE(model.nextIncidentKindIndex.has_value());
    }
    // Index 0 is a dust bunny: he goes hunting first.
    MopsonModel hunter = mopson();
    hunter.nextIncidentRoll = 0.0;
    hunter.nextIncidentKindIndex = 3;
    run(hunter, 2.4);
    EXPECT_EQ(hunter.state(), MopsonState::walking);
    EXPECT_TRUE(hunter.hasDustBait());
}

// The duck gag takes 131 steps of 0.05 s (6.55 s) and runs through seven phases, ending in stare.
// After the gag the phase reads notice again. The other incident kinds each last 3.85 s before he
// goes idle.
TEST(MopsonModel, TheDuckGagAndTheIncidentsRunTheirPhasesForTheirLengths) {
    MopsonModel model = mopson();
    ASSERT_TRUE(model.startDuckGag());
    std::vector<MopsonDuckGagPhase> phases{model.duckGagPhase()};
    int steps = 0;
    while (model.state() == MopsonState::duckGag && steps < 1000) {
        model.step(0.05);
        ++steps;
        if (model.state() == MopsonState::duckGag && phases.back() != model.duckGagPhase()) {
            phases.push_back(model.duckGagPhase());
        }
    }
    EXPECT_EQ(steps, 131) << "6.55 s";
    EXPECT_EQ(phases.size(), 7u);
    EXPECT_EQ(phases.back(), MopsonDuckGagPhase::stare);
    EXPECT_EQ(model.duckGagPhase(), MopsonDuckGagPhase::notice);

    for (const auto kind : {MopsonIncidentKind::suspiciousPixel, MopsonIncidentKind::wetFloor}) {
        MopsonModel incident = mopson();
        ASSERT_TRUE(incident.startIncident(kind));
        EXPECT_NEAR(secondsIn(incident, MopsonState::incident), 3.85, 1e-9);
        EXPECT_EQ(incident.state(), MopsonState::idle);
    }
}

// A duck gag replaces a running inspect clip. It is refused during an incident, a flight or a
// pending bait. A second hunt, or an incident while the bait is pending, is refused too.
TEST(MopsonModel, TheDuckGagCancelsAClipButIsRefusedInAnIncidentAFlightOrWithABait) {
    MopsonModel clip = mopson();
    ASSERT_TRUE(clip.startInspectGag());
    EXPECT_TRUE(clip.startDuckGag());
    EXPECT_EQ(clip.state(), MopsonState::duckGag);

    const std::vector<std::pair<std::string, std::function<void(MopsonModel&)>>> rows = {
        {"incident", [](MopsonModel& m) { ASSERT_TRUE(m.startIncident(MopsonIncidentKind::suspiciousPixel)); }},
        {"flight", [](MopsonModel& m) { m.release({50, 50}); }},
        {"bait", [](MopsonModel& m) { ASSERT_TRUE(m.startDustBunnyHunt()); }},
    };
    for (const auto& [name, setUp] : rows) {
        MopsonModel model = mopson();
        setUp(model);
        const MopsonState before = model.state();
        EXPECT_FALSE(model.canOfferDuckGag()) << name;
        EXPECT_FALSE(model.startDuckGag()) << name;
        EXPECT_EQ(model.state(), before) << name;
    }
    MopsonModel twice = mopson();
    EXPECT_TRUE(twice.startDustBunnyHunt());
    EXPECT_FALSE(twice.startDustBunnyHunt());
    EXPECT_FALSE(twice.startIncident(MopsonIncidentKind::wetFloor));
}

// The quiet tuning zeroes the incident and inspect chances, and a draw of 0 passes the duck-gag
// roll. Over 2400 steps (120 s) the gag starts only when autonomousRareLifeOffersEnabled is true,
// and the catalogued model has it off.
TEST(MopsonModel, OnlyMopsonsOwnSettingLetsHisWalkStartTheDuckGag) {
    MopsonTuning quiet;
    quiet.incidentIdleChance = quiet.incidentWalkChance = quiet.inspectIdleChance = 0;
    for (const bool autonomous : {false, true}) {
        MopsonModel model = mopson(0.0, quiet);  // every duck-gag roll passes
        model.autonomousRareLifeOffersEnabled = autonomous;
        bool gagged = false;
        for (int i = 0; i < 2400 && !gagged; ++i) {  // two minutes
            model.step(0.05);
            gagged = model.isDuckGagActive();
        }
        EXPECT_EQ(gagged, autonomous);
    }
    EXPECT_FALSE(MopsonModel::catalogued()->autonomousRareLifeOffersEnabled);
    EXPECT_EQ(MopsonModel::catalogued()->tuning(), MopsonTuning{});
}

// After the gag ends in any of the three ways, a gag can begin again but is not offered. run(59.5)
// takes 1190 steps, still within the cooldown. Another 15 steps bring the total to 60.25 s, and
// the gag is offered again.
TEST(MopsonModel, TheDuckGagIsOfferedOnANewMopsonAndNotForAMinuteAfterOneEndsOrIsCancelled) {
    EXPECT_TRUE(mopson().canOfferDuckGag());
    const std::vector<std::pair<std::string, std::function<void(MopsonModel&)>>> endings = {
        {"played out", [](MopsonModel& m) { secondsIn(m, MopsonState::duckGag); }},
        {"grabbed", [](MopsonModel& m) { m.grab(); m.release({}); m.land(); secondsIn(m, MopsonState::landing); }},
        {"stand still", [](MopsonModel& m) { m.setStandStillEnabled(true); m.setStandStillEnabled(false); }},
    };
    for (const auto& [name, end] : endings) {
        MopsonModel model = mopson();
        ASSERT_TRUE(model.startDuckGag());
        end(model);
        ASSERT_TRUE(model.canBeginDuckGag()) << name;
        EXPECT_FALSE(model.canOfferDuckGag()) << name;
        run(model, 59.5);
        EXPECT_FALSE(model.canOfferDuckGag()) << name;
        run(model, 0.75);
        EXPECT_TRUE(model.canOfferDuckGag()) << name;
    }
}

// Hitting the side boundary turns a velocity of 200 into -60 and flips the facing to -1. A 0.22 s
// landing ends on whole 0.05 s steps, so it takes 0.25 s.
TEST(MopsonModel, FlightReboundsAndImpulsesFollowTheSharedRules) {
    MopsonModel model = mopson();
    model.release({200, 0});
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    model.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model.velocity().x, -60);
    EXPECT_EQ(model.facing(), -1);
    model.land();
    EXPECT_EQ(model.state(), MopsonState::landing);
    EXPECT_EQ(model.presentation().landingProgress, 1);
    EXPECT_NEAR(secondsIn(model, MopsonState::landing), 0.25, 1e-9) << "0.22 s in whole steps";

    // A contact impulse of 16 throws a walking Mopson into the air, and one of 15 does not.
    for (const auto& [speed, throws] : std::vector<std::pair<double, bool>>{{16, true}, {15, false}}) {
        MopsonModel walker = mopson();
        run(walker, 2.4);
        ASSERT_EQ(walker.state(), MopsonState::walking);
        walker.applyContactImpulse({0, speed});
        EXPECT_EQ(walker.isAirborne(), throws) << speed;
    }
}

// Stand Still stops the walk and keeps him idle for 10 s. Starting an inspect turns Stand Still
// off, and turning it on again cancels the clip back to idle.
TEST(MopsonModel, StandStillEndsTheWalkAndCancelsAClip) {
    MopsonModel model = mopson();
    run(model, 2.4);
    ASSERT_EQ(model.state(), MopsonState::walking);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), MopsonState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    run(model, 10);
    EXPECT_EQ(model.state(), MopsonState::idle);

    EXPECT_TRUE(model.startInspectGag()) << "a start turns Stand Still off";
    EXPECT_FALSE(model.isStandStillEnabled());
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), MopsonState::idle);
}

}  // namespace
}  // namespace glimmets
