// The bottom-edge puppets: patrol, bob and sway at rest, the gag rows and their timelines, the throw and
// the sink back into the edge.

#include "Characters/Puppets/CaptainCrayonModel.h"
#include "Characters/Puppets/GhostieModel.h"
#include "Characters/Puppets/PrincessDazovovModel.h"
#include "Characters/Puppets/ProfessorScribblesModel.h"
#include "Characters/Puppets/RexTapeModel.h"
#include "Characters/Puppets/SirLudwigModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace glimmets {
namespace {

using State = BottomEdgePuppetState;

// Replays its values in order, round and round.
struct ScriptedRandom {
    // Replayed in order, with the read index wrapping through the modulo, so the list must hold at
    // least one value.
    std::vector<double> values;
    std::size_t next = 0;
    // The lambda captures this, so the ScriptedRandom must outlive any model built from the
    // closure, and each draw advances next.
    UnitRandom closure() {
        return [this] { return values[next++ % values.size()]; };
    }
};

// Draw order: the patrol's first pause, the facing, the bob phase, the sway phase.
template <class Model>
std::unique_ptr<Model> made(ScriptedRandom& random) {
    // Every model gets the catalogue tuning, so the species class alone sets the gag timeline that
    // the cases below check.
    return std::make_unique<Model>(BottomEdgePuppetTuning::catalogue(), random.closure());
}

// Steps in the given size until the gag ends; the time it took.
double gagLength(BottomEdgePuppetModel& model, double dt) {
    // The elapsed time is the sum of dt over the steps taken, so a model that is not reacting
    // returns 0.
    double elapsed = 0;
    // The cap of 10000 steps ends the loop even if a gag never ends. With dt of 0.001 that is at
    // most 10 s measured.
    for (int i = 0; i < 10000 && model.isClickReacting(); ++i) {
        model.step(dt);
        elapsed += dt;
    }
    return elapsed;
}

// Facing coins of 0.2 and 0.7 fall on each side of 0.5: below it the puppet faces -1, otherwise
// +1.
TEST(BottomEdgePuppetModel, StartsHomedFacingTheDrawnSideWithOffsetsAtRestUntilItsFirstStep) {
    for (double coin : {0.2, 0.7}) {
        // The bob and sway phase draws are non-zero here, yet both offsets read 0, because they
        // are only produced by step.
        ScriptedRandom random{{0, coin, 0.25, 0.5}};
        auto model = made<PrincessDazovovModel>(random);
        EXPECT_EQ(model->state(), State::edgeIdle);
        EXPECT_TRUE(model->isBottomEdgeHomed());
        EXPECT_EQ(model->facing(), coin < 0.5 ? -1 : 1);
        EXPECT_EQ(model->bottomEdgeBobOffsetY(), 0);
        EXPECT_EQ(model->bottomEdgeSwayOffsetX(), 0);
        EXPECT_EQ(model->velocity(), DesktopPoint{});
        EXPECT_FALSE(model->isClickReacting());
        EXPECT_EQ(model->tuning(), BottomEdgePuppetTuning::catalogue());
    }
}

// A pause draw of 0 gives the 2.2 s floor and a draw of 1 gives the 5 s ceiling. The walk is
// detected as the first step with non-zero x.
TEST(BottomEdgePuppetModel, FirstPausesBetweenTwoPointTwoAndFiveSeconds) {
    // Pause draws at 0 and 1: the shortest and the longest first pause.
    for (const auto& [unit, pause] : std::vector<std::pair<double, double>>{{0, 2.2}, {1, 5}}) {
        // A facing coin of 0.7 makes it face +1, so the walk shows up as x moving away from 0.
        ScriptedRandom random{{unit, 0.7, 0, 0}};
        auto model = made<SirLudwigModel>(random);
        double elapsed = 0;
        while (elapsed < 10 && model->step(0.01).x == 0) elapsed += 0.01;
        // The tolerance of 0.011 is one 0.01 s step plus the drift of the summed steps.
        EXPECT_NEAR(elapsed, pause, 0.011) << "walks only after its first pause";
    }
}

TEST(BottomEdgePuppetModel, BobsFivePointsEveryPeriodAndSwaysOnItsSlowerClock) {
    // A pause draw of 1 holds it at rest for 5 s, so both clocks run over the whole check without
    // a walk.
    ScriptedRandom random{{1, 0.7, 0, 0}};  // clocks start at 0; a long first pause
    auto model = made<PrincessDazovovModel>(random);
    double t = 0;
    // 27 steps of 0.0125 s make t = 0.3375 s, exactly a quarter of the 1.35 s period, so the bob
    // sits at its peak: 5·sin(π/2) = 5.
    for (int i = 0; i < 27; ++i) {  // a quarter of 1.35 s less one step, then the rest
        model->step(0.0125);
        t += 0.0125;
    }
    const double period = 1.35;
    EXPECT_NEAR(model->bottomEdgeBobOffsetY(), 5 * std::sin(2 * std::numbers::pi * t / period), 1e-9);
    // Sway runs at 0.85 of a cycle per 1.2 bob periods. At t = 0.3375 that is 2π·0.85·0.3375/1.62
    // ≈ 1.113 rad, giving about 3.14 points.
    EXPECT_NEAR(model->bottomEdgeSwayOffsetX(), 3.5 * std::sin(2 * std::numbers::pi * 0.85 * t / (1.2 * period)),
                1e-9);
    // 108 steps of 0.0125 s are exactly 1.35 s, so the bob comes back to the value computed at the
    // old t. That is why t is not advanced.
    for (int i = 0; i < 108; ++i) model->step(0.0125);  // one whole period later
    EXPECT_NEAR(model->bottomEdgeBobOffsetY(), 5 * std::sin(2 * std::numbers::pi * t / period), 1e-9);
}

// Each case gives the tuning that is set and the values the host reads back. The bob itself is
// checked against the signed amplitude and the clamped period.
TEST(BottomEdgePuppetModel, OutOfRangeTuningIsBoundedForTheHost) {
    struct Case {
        double hidden, amplitude, period;
        double reportedHidden, reportedAmplitude;
    };
    // A hidden fraction of 0.05 reads back as 0.15 and 0.9 as 0.65, while 0.3 passes unchanged. An
    // amplitude of -5 reports as 5, but the offset still uses -5: -5·sin(2π·0.05/0.2) = -5.
    for (const Case& c : {Case{0.05, -5, 0.01, 0.15, 5}, Case{0.9, 4, 1, 0.65, 4}, Case{0.3, 5, 1.35, 0.3, 5}}) {
        BottomEdgePuppetTuning tuning = BottomEdgePuppetTuning::catalogue();
        tuning.hiddenHeightFraction = c.hidden;
        tuning.bobAmplitude = c.amplitude;
        tuning.bobPeriod = c.period;
        ScriptedRandom random{{1, 0.7, 0, 0}};
        RexTapeModel model(tuning, random.closure());
        // Exact equality holds because an out-of-range fraction reads back as the bound itself.
        EXPECT_EQ(model.bottomEdgeHiddenHeightFraction(), c.reportedHidden);
        EXPECT_EQ(model.bottomEdgeBobAmplitude(), c.reportedAmplitude);
        model.step(0.05);
        // A period below 0.2 s counts as 0.2 s.
        EXPECT_NEAR(model.bottomEdgeBobOffsetY(),
                    c.amplitude * std::sin(2 * std::numbers::pi * 0.05 / std::max(c.period, 0.2)), 1e-12);
    }
}

// Facing +1 with a 5 s first pause, the puppet would stand still. The wall both turns it and
// starts the walk.
TEST(BottomEdgePuppetModel, AWallBouncesTheHomedPatrolIntoAWalkTheOtherWay) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    ASSERT_EQ(model->facing(), 1);
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), -1);
    EXPECT_LT(model->step(0.05).x, 0) << "walks away from the wall at once";
}

// make takes the random source so each sample can build a fresh model with its own draws. length
// is the expected duration of the whole gag in seconds.
struct GagCase {
    const char* name;
    std::function<std::unique_ptr<BottomEdgePuppetModel>(ScriptedRandom&)> make;
    std::vector<std::pair<double, int>> frames;  // (seconds into the gag, frame shown)
    double length;
};

// Each sample sits on one side of a frame change. For the Princess, five 0.08 s frames come before
// a 2.8 s hold, so at 0.35 s it shows frame 4 (0.35/0.08 ≈ 4.4) and at 1 s frame 5. The Professor
// plays his frames from 5 down to 0 and back up.
std::vector<GagCase> gagCases() {
    return {
        {"Princess Ravever", made<PrincessDazovovModel>, {{0.05, 0}, {0.1, 1}, {0.35, 4}, {1, 5}}, 3.2},
        {"Professor Scribbles", made<ProfessorScribblesModel>,
         {{0.05, 5}, {0.35, 1}, {1, 0}, {3.1, 0}, {3.25, 1}, {3.55, 5}}, 3.6},
        {"Sir Ludwig", made<SirLudwigModel>, {{0.1, 0}, {0.3, 1}, {1.3, 4}, {2, 5}}, 2.6},
        {"Captain Crayon", made<CaptainCrayonModel>, {{0.07, 0}, {0.09, 1}, {0.31, 3}, {0.39, 4}, {0.41, 5}, {3, 5}}, 3.2},
        {"Ghostie", made<GhostieModel>, {{0.05, 0}, {0.07, 1}, {0.23, 3}, {0.29, 4}, {0.31, 5}, {3, 5}}, 3.1},
    };
}

TEST(BottomEdgePuppetModel, EachGagWalksItsTimelineAndEndsWhenItsLengthIsReached) {
    for (const GagCase& c : gagCases()) {
        SCOPED_TRACE(c.name);
        // Each sample starts a fresh model and gag, so earlier samples leave no elapsed time
        // behind.
        for (const auto& [at, frame] : c.frames) {
            ScriptedRandom random{{1, 0.7, 0, 0}};
            auto model = c.make(random);
            ASSERT_TRUE(model->beginClickReaction());
            // Steps of 0.01 s up to the time (binary fractions would hide the boundary tests).
            const int steps = static_cast<int>(std::lround(at / 0.01));
            for (int i = 0; i < steps; ++i) model->step(0.01);
            EXPECT_EQ(model->clickReactionFrame(), frame) << "at " << at << " s";
            // The reported stem must be the gag's own stem for the reported frame index.
            EXPECT_EQ(model->clickReactionAssetStem(), model->gag().frameStems[static_cast<std::size_t>(frame)]);
        }
        ScriptedRandom random{{1, 0.7, 0, 0}};
        auto model = c.make(random);
        model->beginClickReaction();
        // Summed steps drift by an ulp or so: the gag ends within the step that reaches its length.
        EXPECT_NEAR(gagLength(*model, 0.001), c.length, 0.0011);
        // Once the gag ends, the frame drops back to 0 and the stem to empty.
        EXPECT_EQ(model->clickReactionFrame(), 0);
        EXPECT_EQ(model->clickReactionAssetStem(), "");
    }
}

TEST(BottomEdgePuppetModel, PrincessRavevervsGagEndsAtTheDoubleSumOfItsDurations) {
    // Summed in doubles, these durations come to just under 3.2. The gag's length() must return
    // this same sum, and its end is compared against it.
    const double threshold = 0.08 + 0.08 + 0.08 + 0.08 + 0.08 + 2.8;
    EXPECT_EQ(threshold, 3.1999999999999997);
    EXPECT_EQ(PrincessDazovovModel::speciesGag().length(), threshold);
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->beginClickReaction();
    model->step(0.05);
    // Push the gag to just short of the threshold, then across it by the smallest step.
    double elapsed = 0.05;
    // Each step stays strictly below the threshold, so the gag must still be running before the
    // final step.
    while (elapsed + 0.05 < threshold) {
        model->step(0.05);
        elapsed += 0.05;
    }
    ASSERT_TRUE(model->isClickReacting());
    // The final step brings the model's summed time to the threshold. The gag must end on reaching
    // it, not only after passing it.
    model->step(threshold - elapsed);
    EXPECT_FALSE(model->isClickReacting());
}

// Rex Tape has no gag frames. Its chomp is a bare 2.8 s countdown that isClickReacting also
// reports, which is what lets gagLength time it.
TEST(RexTapeModel, ChompsForTwoPointEightSecondsWithoutFrames) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<RexTapeModel>(random);
    EXPECT_TRUE(RexTapeModel::clickReactionFrameStems().empty());
    ASSERT_TRUE(model->beginClickChomp());
    EXPECT_TRUE(model->isClickChomping());
    EXPECT_DOUBLE_EQ(model->clickChompRemaining(), 2.8);
    model->step(0.05);
    // The countdown drops by the step size, here 2.8 − 0.05 = 2.75.
    EXPECT_DOUBLE_EQ(model->clickChompRemaining(), 2.75);
    EXPECT_EQ(model->clickReactionAssetStem(), "");
    EXPECT_NEAR(0.05 + gagLength(*model, 0.001), 2.8, 0.0011);
    EXPECT_FALSE(model->isClickChomping());
    // At the end the remaining time reads exactly 0, not a small negative value.
    EXPECT_EQ(model->clickChompRemaining(), 0);
}

// Each species has six stems with two-digit suffixes from 00 to 05, so index 3 is the stem ending
// in 03 and back() is the one ending in 05.
TEST(BottomEdgePuppetModel, TheFrameStemsAreTheSpeciesSixNumberedStems) {
    EXPECT_EQ(PrincessDazovovModel::clickReactionFrameCount(), 6);
    EXPECT_EQ(PrincessDazovovModel::clickReactionFrameStems().back(), "princess-dazovov-click-reaction-05");
    EXPECT_EQ(ProfessorScribblesModel::clickReactionFrameStems().front(), "professor-scribbles-bright-idea-00");
    EXPECT_EQ(SirLudwigModel::clickReactionFrameStems()[3], "sir-ludwig-sword-swing-03");
    EXPECT_EQ(CaptainCrayonModel::clickReactionFrameStems().front(), "captain-crayon-power-burst-00");
    EXPECT_EQ(GhostieModel::clickReactionFrameCount(), 6);
    EXPECT_EQ(GhostieModel::clickReactionFrameStems().back(), "ghostie-boo-05");
}

TEST(BottomEdgePuppetGag, FramesOutsideTheTimelineAndListAreClamped) {
    const BottomEdgePuppetGag& gag = PrincessDazovovModel::speciesGag();
    // Times before the start clamp to the first frame and times past the length clamp to the last
    // frame, 5 here.
    EXPECT_EQ(gag.frameAt(-1), 0);
    EXPECT_EQ(gag.frameAt(99), 5);
    // stemAt clamps its index the same way, to the first or last stem.
    EXPECT_EQ(gag.stemAt(-3), gag.frameStems.front());
    EXPECT_EQ(gag.stemAt(9), gag.frameStems.back());
    // A gag with no frames answers frame 0 and length 0 rather than failing.
    EXPECT_EQ(BottomEdgePuppetGag{}.frameAt(1), 0);
    EXPECT_EQ(BottomEdgePuppetGag{}.length(), 0);
}

// The puppet is taken through every state in turn, and a click is accepted only once it is back at
// edge idle.
TEST(BottomEdgePuppetModel, AClickIsRefusedOutsideTheEdgeIdleAndDuringAGag) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->grab();
    EXPECT_FALSE(model->beginClickReaction()) << "held";
    model->release({100, 0});
    EXPECT_FALSE(model->reactToClick()) << "flying";
    model->land();
    EXPECT_FALSE(model->beginClickReaction()) << "landing";
    // Five 0.05 s steps are the quarter second of landing, after which it is returning.
    for (int i = 0; i < 5; ++i) model->step(0.05);
    ASSERT_EQ(model->state(), State::returning);
    EXPECT_FALSE(model->beginClickReaction()) << "returning";
    model->arriveAtBottomEdge();
    ASSERT_TRUE(model->beginClickReaction());
    for (int i = 0; i < 10; ++i) model->step(0.05);
    const int frame = model->clickReactionFrame();
    // Refusing a running gag leaves its timeline alone, so the frame halfway in stays the same.
    EXPECT_FALSE(model->beginClickReaction()) << "a running gag is not restarted";
    EXPECT_EQ(model->clickReactionFrame(), frame);
}

TEST(BottomEdgePuppetModel, AGagFreezesThePatrolAndTheBobWhichResumesFromItsKeptClock) {
    // A pause draw of 0 gives 2.2 s, so 50 steps of 0.05 s (2.5 s) leave it walking.
    ScriptedRandom random{{0, 0.7, 0, 0}};  // the shortest pause: walking after 2.2 s
    // The twin has the same draws and never gets a click, and it is deliberately not stepped while
    // the gag runs.
    auto twin = made<PrincessDazovovModel>(random);
    ScriptedRandom random2{{0, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random2);
    for (int i = 0; i < 50; ++i) {
        model->step(0.05);
        twin->step(0.05);
    }
    ASSERT_TRUE(model->isWalkingAlongEdge());
    ASSERT_TRUE(model->beginClickReaction());
    // Starting a gag zeroes the shown bob at once, before any step.
    EXPECT_EQ(model->bottomEdgeBobOffsetY(), 0);
    EXPECT_FALSE(model->isWalkingAlongEdge()) << "the patrol starts over with a pause";
    while (model->isClickReacting()) {
        EXPECT_EQ(model->step(0.05), DesktopPoint{});
        EXPECT_EQ(model->bottomEdgeBobOffsetY(), 0);
        EXPECT_EQ(model->bottomEdgeSwayOffsetX(), 0);
        EXPECT_FALSE(model->isWalkingAlongEdge());
    }
    // The twin never clicked: one step later both show the bob of the same kept clock.
    model->step(0.05);
    twin->step(0.05);
    EXPECT_NE(model->bottomEdgeBobOffsetY(), 0);
    EXPECT_DOUBLE_EQ(model->bottomEdgeBobOffsetY(), twin->bottomEdgeBobOffsetY());
    EXPECT_DOUBLE_EQ(model->bottomEdgeSwayOffsetX(), twin->bottomEdgeSwayOffsetX());
}

// A grab ends the gag outright. While held, step moves nothing, and the release sets the flight.
TEST(BottomEdgePuppetModel, AGrabEndsTheGagAndTheReleaseFliesWithItsVelocity) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<SirLudwigModel>(random);
    model->beginClickReaction();
    model->step(0.05);
    model->grab();
    EXPECT_FALSE(model->isClickReacting());
    EXPECT_TRUE(model->isHeld());
    EXPECT_EQ(model->step(0.05), DesktopPoint{});
    model->release({-200, 300});
    EXPECT_EQ(model->state(), State::flying);
    // Facing follows the sign of the release velocity's x, here -200, so -1.
    EXPECT_EQ(model->facing(), -1);
    EXPECT_EQ(model->velocity(), (DesktopPoint{-200, 300}));
    EXPECT_FALSE(model->presentation().landing);
}

// A 0.1 s step counts as 0.05 s. Gravity takes vy from 0 to −85 in that time (1700 per second
// squared), and the move then uses the new velocity: −85·0.05 = −4.25.
TEST(BottomEdgePuppetModel, ALongStepActsAsOneTwentiethOfASecondInFlight) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->release({0, 0});
    const DesktopPoint moved = model->step(0.1);
    EXPECT_DOUBLE_EQ(model->velocity().y, -85);
    EXPECT_DOUBLE_EQ(moved.y, -4.25);
    // Zero and negative steps return no motion and leave the velocity untouched.
    EXPECT_EQ(model->step(0), DesktopPoint{});
    EXPECT_EQ(model->step(-1), DesktopPoint{});
    EXPECT_DOUBLE_EQ(model->velocity().y, -85) << "a zero or negative step changes nothing";
}

// A wall keeps 0.3 of the horizontal speed and reverses it: 500 becomes −150, and facing turns to
// match. The ceiling only zeroes vy.
TEST(BottomEdgePuppetModel, AFlyingPuppetBouncesOffAWallAndTurnsAndTheCeilingStopsItsRise) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->release({500, 200});
    model->hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model->velocity().x, -150);
    EXPECT_EQ(model->facing(), -1);
    model->hitCeiling();
    EXPECT_EQ(model->velocity().y, 0);
}

// Landing stops the puppet. The quarter-second stand then hands over to returning, which sinks it
// straight down.
TEST(BottomEdgePuppetModel, LandsStandsAQuarterSecondAndSinksStraightDown) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<ProfessorScribblesModel>(random);
    model->release({100, 0});
    model->land();
    EXPECT_EQ(model->state(), State::landing);
    EXPECT_EQ(model->velocity(), DesktopPoint{});
    EXPECT_TRUE(model->presentation().landing);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(model->step(0.05), DesktopPoint{});
    // After four 0.05 s steps it has stood 0.2 s, still short of the quarter second.
    EXPECT_EQ(model->state(), State::landing) << "0.2 s in";
    model->step(0.05);
    EXPECT_EQ(model->state(), State::returning);
    EXPECT_TRUE(model->isReturningToBottomEdge());
    // The sink has no sideways part. 4.5 per 0.05 s step is 90 per second downward.
    const DesktopPoint sink = model->step(0.05);
    EXPECT_DOUBLE_EQ(sink.x, 0);
    EXPECT_DOUBLE_EQ(sink.y, -4.5);
    model->arriveAtBottomEdge();
    EXPECT_TRUE(model->isBottomEdgeHomed());
    // A homed puppet begins with a pause, not a walk.
    EXPECT_FALSE(model->isWalkingAlongEdge());
}

// land and arrive at edge idle are ignored, including any reset of the bob.
TEST(BottomEdgePuppetModel, LandingAndArrivingWhileHomedChangeNothing) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->step(0.05);
    const double bob = model->bottomEdgeBobOffsetY();
    model->land();
    model->arriveAtBottomEdge();
    EXPECT_EQ(model->state(), State::edgeIdle);
    EXPECT_EQ(model->bottomEdgeBobOffsetY(), bob);
}

// The throw depends on the length of the impulse: 15.9 falls short, and 16 throws, so the bound is
// inclusive.
TEST(BottomEdgePuppetModel, OnlyAnImpulseOfSixteenThrowsAHomedPuppet) {
    ScriptedRandom random{{1, 0.7, 0, 0}};
    auto model = made<RexTapeModel>(random);
    model->applyContactImpulse({15.9, 0});
    EXPECT_TRUE(model->isBottomEdgeHomed());
    model->applyContactImpulse({0, 16});
    EXPECT_TRUE(model->isAirborne());
    model->applyContactImpulse({3, 4});
    // Once airborne, the impulse overwrites the velocity instead of adding to it.
    EXPECT_EQ(model->velocity(), (DesktopPoint{3, 4})) << "in flight any impulse replaces the velocity";
}

TEST(BottomEdgePuppetModel, AMagnetDropFallsStraightDownKeepingTheFacing) {
    // A facing coin of 0.2 makes it face -1, and the drop has to keep that.
    ScriptedRandom random{{1, 0.2, 0, 0}};
    auto model = made<PrincessDazovovModel>(random);
    model->grab();
    model->dropFromMagnet();
    EXPECT_TRUE(model->isAirborne());
    EXPECT_EQ(model->facing(), -1);
    // The magnet drop has no horizontal speed, so the fall is straight down.
    EXPECT_EQ(model->step(0.05).x, 0);
    model->faceToward(3);
    EXPECT_EQ(model->facing(), 1);
    // A direction of 0 leaves facing as it was.
    model->faceToward(0);
    EXPECT_EQ(model->facing(), 1);
}

}  // namespace
}  // namespace glimmets
