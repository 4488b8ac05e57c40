// The five dino costumes: one walker design over their rows (idle, endless walk, click blink, Stand
// Still, throws and knocks), each case run over all five.

#include "Characters/DinoCostumes/DinoCostumeModel.h"

#include "../Walker/WalkerModelTestSupport.h"
#include "Catalog/GlimmetPackIdentities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;

// A costume of the row's type, facing right or left by the coin.
std::unique_ptr<DinoCostumeModel> make(DinoCostume costume, double coin = 0.9) {
    // The toss ignores everything and always returns the same coin, so the first facing is fixed:
    // the tests expect 0.9 to face right (1) and 0.1 to face left (-1).
    const auto toss = [coin] { return coin; };
    // Each case builds its model from its own row's tuning, so the tests run every costume with
    // its own numbers.
    switch (costume) {
    case DinoCostume::hatchling: return std::make_unique<DinoHatchlingCostumeModel>(DinoHatchlingCostumeModel::row().tuning, toss);
    case DinoCostume::longNeck: return std::make_unique<DinoLongNeckCostumeModel>(DinoLongNeckCostumeModel::row().tuning, toss);
    case DinoCostume::raptor: return std::make_unique<DinoRaptorCostumeModel>(DinoRaptorCostumeModel::row().tuning, toss);
    case DinoCostume::triceraTots: return std::make_unique<DinoTriceraTotsModel>(DinoTriceraTotsModel::row().tuning, toss);
    case DinoCostume::rexy: return std::make_unique<DinoRexyModel>(DinoRexyModel::row().tuning, toss);
    }
    // Reached only for a value outside the five enumerators; every caller dereferences the result
    // straight away.
    return nullptr;
}

// Walking, with `walked` seconds of walk behind it.
std::unique_ptr<DinoCostumeModel> walking(DinoCostume costume, double walked = 0) {
    // Uses the default coin of 0.9, so every walker starts out facing right.
    auto model = make(costume);
    // Steps through the idle until the model reports walking; the walk time counted below starts
    // from there.
    stepsUntil(*model, DinoCostumeState::walking);
    // The 1e-9 margin keeps rounding in the summed t from adding one extra step at an exact
    // multiple; a `walked` of 0 takes no steps.
    for (double t = 0; t + 1e-9 < walked; t += step) model->step(step);
    return model;
}

// Checks each definition against one table row, then the two-link neck numbers that only the long
// neck carries.
TEST(DinoCostumeDefinitions, RowsCarryTheFiveCostumesTuningAndSway) {
    namespace ids = DinoCostumesIdentity;
    // One expected row: the costume, its species id, its full tuning, its walk frame count, the
    // rest angle of its sway and its horizontal acceleration gain.
    struct Row {
        DinoCostume costume;
        std::string_view id;
        DinoCostumeTuning tuning;
        int frames;
        double restAngle;
        double horizontalGain;
    };
    for (const Row& row : {
             Row{DinoCostume::hatchling, ids::hatchlingCostumeSpeciesID, {-1700, 44, 1.2, 0.14, 0.02, 0.12}, 4, -0.04, 0.0038},
             Row{DinoCostume::longNeck, ids::longNeckCostumeSpeciesID, {-1700, 32, 2.6, 0.28, 0.02, 0.14}, 6, 0, 0.0018},
             Row{DinoCostume::raptor, ids::raptorCostumeSpeciesID, {-1700, 52, 1.7, 0.16, 0.02, 0.14}, 4, 0.08, 0.0034},
             Row{DinoCostume::triceraTots, ids::triceraTotsSpeciesID, {-1700, 38, 1.9, 0.2, 0.02, 0.16}, 4, 0.02, 0.0028},
             Row{DinoCostume::rexy, ids::rexySpeciesID, {-1700, 36, 2.2, 0.22, 0.02, 0.18}, 4, -0.06, 0.0022},
         }) {
        const DinoCostumeDefinition& definition = DinoCostumeDefinition::of(row.costume);
        EXPECT_EQ(definition.costume, row.costume);
        EXPECT_EQ(definition.speciesID, row.id);
        EXPECT_EQ(definition.tuning, row.tuning) << row.id;
        EXPECT_EQ(definition.walkFrameCount, row.frames) << row.id;
        EXPECT_EQ(definition.secondaryMotionProfile.restAngle, row.restAngle) << row.id;
        EXPECT_EQ(definition.secondaryMotionProjection.horizontalAccelerationGain, row.horizontalGain) << row.id;
        // Only the long neck is expected to have a two-link profile; all four others must have
        // none.
        EXPECT_EQ(definition.secondaryMotionTwoLinkProfile.has_value(), row.costume == DinoCostume::longNeck);
    }
    // The dereference holds only because the loop above expects the long neck to carry the
    // profile.
    const auto& neck = *DinoCostumeDefinition::of(DinoCostume::longNeck).secondaryMotionTwoLinkProfile;
    EXPECT_EQ(neck.parent.stiffness, 9);
    EXPECT_EQ(neck.child.stiffness, 6.5);
    EXPECT_EQ(neck.child.settleDuration, 0.14);
    EXPECT_EQ(neck.childParentAngleGain, 1.2);
    EXPECT_EQ(neck.childOwnerAccelerationScale, 0.28);
    EXPECT_EQ(neck.childImpulseScale, 0.35);
}

TEST(DinoCostumeModel, FirstFacingComesFromTheCoin) {
    // Runs over every row that `all()` returns, so each case covers the five costumes.
    for (const auto& row : DinoCostumeDefinition::all()) {
        EXPECT_EQ(make(row.costume, 0.9)->facing(), 1);
        EXPECT_EQ(make(row.costume, 0.1)->facing(), -1);
        // Built with the default coin: a new model must be idle, with open eyes and Stand Still
        // off.
        const auto fresh = make(row.costume);
        EXPECT_EQ(fresh->state(), DinoCostumeState::idle);
        EXPECT_FALSE(fresh->eyesClosed());
        EXPECT_FALSE(fresh->isStandStillEnabled());
    }
    std::set<double> seen;
    // A default-built model has no coin and draws its facing from the system source; across 64
    // draws both faces are expected to appear.
    for (int i = 0; i < 64; ++i) seen.insert(DinoRexyModel().facing());
    EXPECT_EQ(seen, (std::set<double>{-1, 1})) << "without a coin the system source tosses";
}

TEST(DinoCostumeModel, StepsOfNothingChangeNothingAndLongStepsCountAFiftieth) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        // A tenth of a second into the walk gives a walk frame to compare after the empty steps.
        auto model = walking(row.costume, 0.1);
        const int frame = model->walkFrame();
        // A zero, negative or NaN step must return no motion and must not move the walk frame on.
        for (double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            EXPECT_EQ(model->step(dt), (DesktopPoint{0, 0})) << row.speciesID << " " << dt;
        }
        EXPECT_EQ(model->walkFrame(), frame);
        // A 0.2 s step counts only 0.05 s, so the move is walkSpeed times 0.05; a speed of 40
        // would give 2.
        EXPECT_NEAR(model->step(0.2).x, row.tuning.walkSpeed * 0.05, 1e-9) << row.speciesID;
    }
}

TEST(DinoCostumeModel, IdlesItsTimeThenWalksWithoutEndTurningAtTheEdges) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        // stepsUntil returns how many fixed steps the idle took before walking began.
        const int steps = stepsUntil(*model, DinoCostumeState::walking);
        // The idle lasts idleDuration rounded to whole steps.
        EXPECT_EQ(steps, static_cast<int>(std::lround(row.tuning.idleDuration / step))) << row.speciesID;
        // Each walk starts on frame 0.
        EXPECT_EQ(model->walkFrame(), 0);
        // The coin faces right, so the first walking step moves by +walkSpeed times step.
        EXPECT_NEAR(model->step(step).x, row.tuning.walkSpeed * step, 1e-9);
        // About 2000 steps with no edge hit must leave the model still walking.
        for (int i = 0; i < 2000; ++i) model->step(step);
        EXPECT_EQ(model->state(), DinoCostumeState::walking) << "a walk has no end of its own";
        // An edge turns the walker: facing flips to -1 and the next step moves left.
        model->hitHorizontalBoundary();
        EXPECT_EQ(model->facing(), -1);
        EXPECT_NEAR(model->step(step).x, -row.tuning.walkSpeed * step, 1e-9);
        // While walking the presentation is expected to count as landed.
        EXPECT_EQ(model->presentation().landing, true);
        // A walker is expected to count as active.
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::active);
    }
}

// The test expects an idle stepped at 0.1 s to last twice idleDuration; the loop stops at 100 s so
// a model that never leaves idle still ends.
TEST(DinoCostumeModel, AtTheIdleCadenceAnIdleLastsTwiceItsTime) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        double elapsed = 0;
        while (model->state() == DinoCostumeState::idle && elapsed < 100) {
            model->step(0.1);
            elapsed += 0.1;
        }
        // The tolerance is half a 0.1 s step.
        EXPECT_NEAR(elapsed, 2 * row.tuning.idleDuration, 0.05 + 1e-9) << row.speciesID;
    }
}

TEST(DinoCostumeModel, WalkFrameCyclesThroughItsFramesOnlyWhileWalking) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        EXPECT_EQ(model->walkFrame(), 0);
        stepsUntil(*model, DinoCostumeState::walking);
        std::set<int> frames;
        int previous = 0;
        bool wrapped = false;
        // Enough steps to run through the cycle and wrap around at least once.
        for (int i = 0; i < 200; ++i) {
            model->step(step);
            const int frame = model->walkFrame();
            frames.insert(frame);
            // A frame number lower than the last one means the cycle has wrapped back toward 0.
            if (frame < previous) wrapped = true;
            previous = frame;
        }
        // The frames seen must be exactly walkFrameCount distinct values, the highest being
        // walkFrameCount - 1.
        EXPECT_EQ(static_cast<int>(frames.size()), row.walkFrameCount) << row.speciesID;
        EXPECT_EQ(*frames.rbegin(), row.walkFrameCount - 1);
        EXPECT_TRUE(wrapped);
        // A grab sets the walk frame back to 0.
        model->grab();
        EXPECT_EQ(model->walkFrame(), 0);
    }
}

TEST(DinoCostumeModel, AClickWhileIdleShutsTheEyesAndTheCountdownGoesOnAfter) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        const int idleSteps = static_cast<int>(std::lround(row.tuning.idleDuration / step));
        // Four steps into the idle before the click.
        for (int i = 0; i < 4; ++i) model->step(step);
        ASSERT_TRUE(model->beginClickBlink());
        EXPECT_TRUE(model->eyesClosed());
        // While the eyes are shut a second click is refused.
        EXPECT_FALSE(model->beginClickBlink()) << "a second click during the blink";
        model->step(0.05);
        model->step(0.05);
        model->step(0.05);
        EXPECT_TRUE(model->eyesClosed());
        model->step(0.05);  // 0.2 s: the 0.16 s are over in this step
        EXPECT_FALSE(model->eyesClosed());
        EXPECT_EQ(model->state(), DinoCostumeState::idle);
        // The blink holds the idle countdown still: after the four steps taken before the click,
        // exactly idleSteps - 4 remain, so the four 0.05 s blink steps counted nothing toward it.
        EXPECT_EQ(stepsUntil(*model, DinoCostumeState::walking), idleSteps - 4) << row.speciesID;
    }
}

TEST(DinoCostumeModel, AClickWhileWalkingStopsHimBrieflyThenHeWalksOnInStep) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        // Walking 2.5 frame durations puts the walk mid-cycle, away from frame 0, so the phase
        // check below has a frame to keep.
        auto model = walking(row.costume, 2.5 * row.tuning.walkFrameDuration);
        // Turning left before the click lets the last check prove that the facing survives the
        // pause.
        model->hitHorizontalBoundary();
        const int frame = model->walkFrame();
        ASSERT_NE(frame, 0);
        ASSERT_TRUE(model->beginClickBlink());
        // A click while walking drops the model to idle for the length of the blink.
        EXPECT_EQ(model->state(), DinoCostumeState::idle);
        EXPECT_TRUE(model->eyesClosed());
        // The four blink steps must bring no motion; after them the walk must start again by
        // itself.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(model->step(step), (DesktopPoint{0, 0}));
        EXPECT_EQ(model->state(), DinoCostumeState::walking);
        // The walk goes on at the frame it had when clicked, not at frame 0.
        EXPECT_EQ(model->walkFrame(), frame) << row.speciesID << ": the walk goes on in its phase";
        EXPECT_NEAR(model->step(step).x, -row.tuning.walkSpeed * step, 1e-9) << "the same way";
    }
}

TEST(DinoCostumeModel, ClicksWhileHeldFlyingOrLandingAreRefused) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        model->grab();
        EXPECT_FALSE(model->beginClickBlink());
        // A released model keeps the given velocity unchanged and refuses clicks while in flight.
        model->release({30, 200});
        EXPECT_FALSE(model->beginClickBlink());
        EXPECT_EQ(model->velocity(), (DesktopPoint{30, 200}));
        // Meeting the floor after a flight enters the landing state.
        model->land();
        EXPECT_EQ(model->state(), DinoCostumeState::landing);
        EXPECT_FALSE(model->beginClickBlink());
        EXPECT_FALSE(model->eyesClosed());
        // The landing lasts landingDuration rounded up to whole steps; the 1e-9 keeps an exact
        // multiple from rounding up one more.
        EXPECT_EQ(stepsUntil(*model, DinoCostumeState::idle),
                  static_cast<int>(std::ceil(row.tuning.landingDuration / step - 1e-9)));
    }
}

TEST(DinoCostumeModel, StandStillHoldsHimAndZeroesAFlight) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        // During a blink that stopped a walk: he stays idle when it ends.
        auto model = walking(row.costume, 0.3);
        ASSERT_TRUE(model->beginClickBlink());
        // Stand Still is switched on while the blink that stopped the walk is still running.
        model->setStandStillEnabled(true);
        // Forty steps, long past the blink, must all bring no motion.
        for (int i = 0; i < 40; ++i) EXPECT_EQ(model->step(step), (DesktopPoint{0, 0}));
        EXPECT_EQ(model->state(), DinoCostumeState::idle);
        // With Stand Still on the model asks for no ground motion.
        EXPECT_FALSE(model->wantsGroundMotion());
        model->setStandStillEnabled(false);
        // Once Stand Still is off, the full idle duration is counted again before the walk begins.
        EXPECT_EQ(stepsUntil(*model, DinoCostumeState::walking),
                  static_cast<int>(std::lround(row.tuning.idleDuration / step)));

        // In flight: the velocity goes, gravity stays.
        auto thrown = make(row.costume);
        // Thrown straight from the idle with both a horizontal and an upward velocity.
        thrown->release({300, 400});
        thrown->setStandStillEnabled(true);
        EXPECT_EQ(thrown->velocity(), (DesktopPoint{0, 0}));
        const DesktopPoint fall = thrown->step(step);
        EXPECT_EQ(fall.x, 0);
        // y is negative downward here, so a fall with zero velocity gives a negative y.
        EXPECT_LT(fall.y, 0);
    }
}

TEST(DinoCostumeModel, FlightBouncesOffWallsAndImpulsesNeedSixteen) {
    for (const auto& row : DinoCostumeDefinition::all()) {
        auto model = make(row.costume);
        // A purely horizontal release to the right, so the facing stays right.
        model->release({200, 0});
        EXPECT_EQ(model->facing(), 1);
        model->hitHorizontalBoundary();
        // A wall reverses the horizontal velocity and cuts it from 200 to 60, that is -0.3 times.
        EXPECT_NEAR(model->velocity().x, -60, 1e-9);
        EXPECT_EQ(model->facing(), -1) << "facing follows the bounce";
        // A ceiling sets the vertical velocity to zero.
        model->hitCeiling();
        EXPECT_EQ(model->velocity().y, 0);
        const DesktopPoint moved = model->step(step);
        // From zero vertical velocity one step falls gravity times step squared, so the velocity
        // is updated before the position.
        EXPECT_NEAR(moved.y, row.tuning.gravity * step * step, 1e-9);
        // The horizontal velocity decays by 0.98 per second, scaled to the step as 0.98 raised to
        // step.
        EXPECT_NEAR(moved.x, -60 * std::pow(0.98, step) * step, 1e-9);

        auto walker = walking(row.costume);
        // An impulse below 16 leaves the walk as it is; exactly 16 throws the walker into flight.
        walker->applyContactImpulse({-15.9, 0});
        EXPECT_EQ(walker->state(), DinoCostumeState::walking) << "15.9 is ignored";
        walker->applyContactImpulse({-16, 0});
        EXPECT_EQ(walker->state(), DinoCostumeState::flying);
        EXPECT_EQ(walker->facing(), -1);
        // The impulse becomes the flight velocity, and its direction sets the facing.
        EXPECT_EQ(walker->velocity(), (DesktopPoint{-16, 0}));

        auto tossed = make(row.costume, 0.1);
        tossed->release({0, 500});
        // A release with no horizontal part keeps the left facing that the coin 0.1 gave.
        EXPECT_EQ(tossed->facing(), -1) << "a purely vertical release keeps the facing";
        EXPECT_TRUE(tossed->isAirborne());
        // A model in flight is airborne, realtime and not landed.
        EXPECT_EQ(tossed->simulationActivityClass(), GlimmetActivityClass::realtime);
        EXPECT_FALSE(tossed->presentation().landing);
        // A positive direction turns the model right, while 0 leaves the facing as it is.
        tossed->faceToward(3);
        EXPECT_EQ(tossed->facing(), 1);
        tossed->faceToward(0);
        EXPECT_EQ(tossed->facing(), 1);
    }
}

}  // namespace
}  // namespace glimmets
