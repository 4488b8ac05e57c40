/*
 * Tests the spring-loaded grump model by driving it from a fixture that owns the clock and a fixed
 * unit value, which the model uses to pick each gag delay inside its range. Each test builds a
 * fresh model for one identity and works through clicks, spring pulls, panel carries, flights,
 * poses and switches. After each input it checks the public state: face, rig velocities, offset,
 * schedules and eligibility. Time only moves through the fixture's step and run helpers, so every
 * timing check counts seconds from the fixture's starting time. The fixture also hands the model
 * its optional delay overrides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "SpringLoadedGrumpTestValues.h"

using namespace glimmets;

namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

using springloadedgrumptest::frame;

// A model on a clock the test moves; every step advances the clock by its own delta.
struct Fixture {
    // Starts well above zero so that schedules written as time plus a delay are easy to tell apart
    // from plain delays.
    double time = 1000;
    std::unique_ptr<SpringLoadedGrumpModel> model;

    // The clock lambda captures this, so the fixture must stay where it was built; a moved
    // fixture's model would keep reading the old object's time. The unit lambda returns the same
    // value on every call, which makes each randomised delay land at a fixed point of its range.
    explicit Fixture(Identity identity, SpringLoadedGrumpDelays delays = {}, double unit = 0.5) {
        model = std::make_unique<SpringLoadedGrumpModel>(
            identity, [this] { return time; }, std::move(delays), [unit] { return unit; });
    }
    SpringLoadedGrumpModel& operator*() { return *model; }
    SpringLoadedGrumpModel* operator->() { return model.get(); }

    // Negative deltas leave the clock where it is, while the model still receives the raw delta,
    // so tests can pass odd deltas without rewinding time.
    DesktopPoint step(double dt = frame) {
        time += std::max(dt, 0.0);
        return model->step(dt);
    }
    void run(double seconds, double dt = frame) {
        // The 1e-9 slack stops rounding in the running sum from adding one extra step when seconds
        // is a whole number of deltas.
        for (double t = 0; t < seconds - 1e-9; t += dt) step(dt);
    }
};

// A single click waits out a 0.45 s double-click window before it pokes; 0.43 s in, nothing has
// happened yet. Each of the three identities then shows the curious face for its own
// pokeFaceDuration, and the face ends within three frames of that time.
TEST(SpringLoadedGrumpModel, AClickPokesAfterTheDoubleClickWindowWithTheIdentitysFace) {
    for (Identity identity : {Identity::sirHissington, Identity::lordVoid, Identity::booster}) {
        Fixture cat(identity);
        cat->receiveClick();
        EXPECT_TRUE(cat->awaitsClickResolution());
        cat.run(0.43);
        EXPECT_FALSE(cat->isPoked()) << toString(identity);
        EXPECT_TRUE(cat->rig().isAsleep());

        cat.run(2 * frame);  // crosses 0.45 s
        ASSERT_TRUE(cat->isPoked()) << toString(identity);
        EXPECT_FALSE(cat->awaitsClickResolution());
        EXPECT_EQ(cat->displayedExpression(), Expression::curious);
        // The tap of (255, 150) with spin 3.6 came before the head drive integrated this frame.
        EXPECT_GT(cat->rig().velocityX(), 150);
        EXPECT_GT(cat->rig().velocityY(), 50);
        EXPECT_GT(cat->rig().angularVelocity(), 2.5);

        // The face time comes from the identity's tuning, so the check holds for each identity
        // without hard-coding its duration.
        const double face = tuning(identity).pokeFaceDuration;
        cat.run(face - 2 * frame);
        EXPECT_TRUE(cat->isPoked()) << toString(identity);
        cat.run(3 * frame);
        EXPECT_FALSE(cat->isPoked()) << toString(identity);
    }
}

// Two clicks 0.3 s apart fall inside the window and move the resting face one place along the
// cycle, starting from idle: happy, sleepy, surprised, then idle again. The one-second run after
// each pair shows that no delayed poke follows.
TEST(SpringLoadedGrumpModel, DoubleClicksStepTheRestingFaceAndNeverPoke) {
    Fixture cat(Identity::crankles);
    const Expression expected[] = {Expression::happy, Expression::sleepy, Expression::surprised, Expression::idle};
    for (Expression next : expected) {
        cat->receiveClick();
        cat.run(0.3);
        cat->receiveClick();
        EXPECT_FALSE(cat->awaitsClickResolution());
        EXPECT_EQ(cat->defaultExpression(), next);
        cat.run(1);
        EXPECT_FALSE(cat->isPoked());
    }
    // A face outside the cycle (set from the menu) goes back to idle.
    cat->setDefaultExpression(Expression::angry);
    // Two clicks with no time between them still count as a double click.
    cat->receiveClick();
    cat->receiveClick();
    EXPECT_EQ(cat->defaultExpression(), Expression::idle);
}

// Munch skips the window: the first click pokes at once with its own face, pushes the head right
// and starts the living stone dust.
TEST(SpringLoadedGrumpModel, AGargoyleReactsAtOnceWithoutADoubleClickWindow) {
    Fixture gargoyle(Identity::munch);
    gargoyle->receiveClick();
    EXPECT_FALSE(gargoyle->awaitsClickResolution());
    EXPECT_TRUE(gargoyle->isPoked());
    EXPECT_EQ(gargoyle->displayedExpression(), Expression::surprised);  // munch's click face
    EXPECT_GT(gargoyle->rig().velocityX(), 0);
    EXPECT_TRUE(gargoyle->isLivingStoneDustActive());
    gargoyle->receiveClick();  // a second click is one more reaction, never a face change
    EXPECT_EQ(gargoyle->defaultExpression(), Expression::idle);
}

// Each update sets the head's offset from the drag vector as a whole; it does not add to the last
// offset, as the x going back to 0 shows. X is clamped to ±56, upward y to −64 and downward y to
// 80. The tilt is −35° times x / 56: a full right pull gives −35°, and x = −30 gives +35° × 30 /
// 56.
TEST(SpringLoadedGrumpModel, PullsClampAndTiltAwayAndReleaseWithASpin) {
    Fixture cat(Identity::tinyFury);
    cat->beginSpringDrag();
    EXPECT_EQ(cat->displayedExpression(), Expression::angry);
    cat->updateSpringDrag({200, 0});
    EXPECT_DOUBLE_EQ(cat->offset().x, 56);
    EXPECT_NEAR(cat->angle(), -35 * M_PI / 180, 1e-12);
    // The velocity is the offset's change between two update calls, here 0 to 56, and does not
    // depend on time.
    EXPECT_DOUBLE_EQ(cat->velocity().x, 56);  // a per-call difference
    cat->updateSpringDrag({0, -100});
    EXPECT_DOUBLE_EQ(cat->offset().y, -64);
    EXPECT_DOUBLE_EQ(cat->offset().x, 0);
    cat->updateSpringDrag({-30, 500});
    EXPECT_DOUBLE_EQ(cat->offset().y, 80);
    EXPECT_NEAR(cat->angle(), 35 * M_PI / 180 * 30 / 56, 1e-12);

    // A pulled head is held in place by the pull, so stepping does not let the spring pull it
    // back.
    cat.run(0.5);  // the head stays where it is pulled
    EXPECT_DOUBLE_EQ(cat->offset().y, 80);
    // Letting go hands the release vector to the rig as a push plus a spin of 1.0. After eight
    // seconds the rig has settled to zero offset and sleeps.
    cat->endSpringDrag({100, 0});
    EXPECT_FALSE(cat->isSpringDragging());
    EXPECT_GT(cat->rig().velocityX(), 0);
    EXPECT_NEAR(cat->rig().angularVelocity(), 1.0, 1e-9);
    cat.run(8);
    EXPECT_TRUE(cat->isAsleep());
    EXPECT_EQ(cat->offset(), DesktopPoint{});
}

// Face order shown here: the airborne surprised face and the angry pull face both beat the yawn
// pose's face. Once the cat lands, the surprised face stays for less than 0.25 s before the yawn
// face comes back.
TEST(SpringLoadedGrumpModel, FacesInTheAirAndWhilePulledBeatTheGagPoses) {
    Fixture cat(Identity::grumbleton);
    cat->setYawnPose(GreatYawnPose{{0, -10}, 0.1, Expression::yawn});
    EXPECT_EQ(cat->displayedExpression(), Expression::yawn);
    cat->grab();
    cat->release({0, 200});
    EXPECT_EQ(cat->displayedExpression(), Expression::surprised);
    cat.step();
    cat->land();
    EXPECT_EQ(cat->displayedExpression(), Expression::surprised);
    cat.run(0.25);
    EXPECT_EQ(cat->displayedExpression(), Expression::yawn);
    cat->beginSpringDrag();
    EXPECT_EQ(cat->displayedExpression(), Expression::angry);
}

// When both poses are set, the rivalry pose sets the head's offset and angle exactly on the next
// step, but the yawn pose still sets the face. Once the rivalry pose is cleared, the yawn pose's
// offset and angle take over.
TEST(SpringLoadedGrumpModel, TheRivalryPoseDrivesTheHeadWhileTheYawnFaceShows) {
    Fixture cat(Identity::sirHissington);
    cat->setYawnPose(GreatYawnPose{{0, -20}, 0.2, Expression::yawn});
    cat->setRivalryPose(RoyalRivalryPose{{0, 40}, 0});
    cat.step();
    EXPECT_EQ(cat->offset(), (DesktopPoint{0, 40}));
    EXPECT_DOUBLE_EQ(cat->angle(), 0);
    EXPECT_EQ(cat->displayedExpression(), Expression::yawn);
    cat->setRivalryPose(std::nullopt);
    cat.step();
    EXPECT_EQ(cat->offset(), (DesktopPoint{0, -20}));
    EXPECT_DOUBLE_EQ(cat->angle(), 0.2);
    // Under reduced motion no pose moves the head.
    cat->setReducedMotionEnabled(true);
    cat.step();
    EXPECT_EQ(cat->offset(), DesktopPoint{});
}

// Three panel samples at equal gaps, where the second move is three times the first, make an
// acceleration. It reaches the head only when the gap is at least 0.0002 s and below 0.12 s. Gaps
// of 0.00005 s and 0.12 s are dropped.
TEST(SpringLoadedGrumpModel, PanelSamplesCountOnlyInsideTheirWindowAndTheReleaseKicksBack) {
    struct Case {
        double gap;
        bool felt;
    };
    for (Case c : {Case{0.00005, false}, Case{0.0002, true}, Case{0.119, true}, Case{0.12, false}}) {
        Fixture cat(Identity::crankles);
        cat->grab();
        cat->notePanelDrag({0, 0}, 10);
        cat->notePanelDrag({10, 0}, 10 + c.gap);
        cat->notePanelDrag({10 + 30, 0}, 10 + 2 * c.gap);  // faster: an acceleration
        EXPECT_EQ(cat->rig().velocityX() != 0, c.felt) << c.gap;
    }
    // Released while moving right at 600 pt/s: the head is thrown back, the panel flies at the given speed.
    Fixture cat(Identity::crankles);
    cat->grab();
    cat->notePanelDrag({0, 0}, 10);
    // 10 pt in 1/60 s is 600 pt/s. The expected kick on release is 0.18 × 6 × 600 / 60 = 10.8
    // added to the head's x velocity, and the release vector becomes the flight velocity
    // unchanged.
    cat->notePanelDrag({10, 0}, 10 + 1.0 / 60);
    const double before = cat->rig().velocityX();
    cat->release({300, 100});
    EXPECT_NEAR(cat->rig().velocityX() - before, 0.18 * 6 * 600 / 60, 1e-9);
    EXPECT_EQ(cat->flight(), (DesktopPoint{300, 100}));
    EXPECT_TRUE(cat->isAirborne());
    // While the head is pulled the carried panel is not sampled.
    Fixture pulled(Identity::crankles);
    pulled->grab();
    pulled->beginSpringDrag();
    // This sample is taken while the head is pulled and is dropped. The two after the pull only
    // give one speed and no acceleration, so the head stays still; had the first sample counted,
    // the 10-to-30 change would have pushed it.
    pulled->notePanelDrag({0, 0}, 10);
    pulled->endSpringDrag({});
    pulled->notePanelDrag({10, 0}, 10.01);
    pulled->notePanelDrag({40, 0}, 10.02);
    EXPECT_DOUBLE_EQ(pulled->rig().velocityX(), 0);
}

// The expected first flight step of 0.05 s moves x by 0.05 × 300 × 0.98^0.05, so horizontal speed
// fades by the factor 0.98 raised to the step's delta. It moves y by 0.05 × −85.
TEST(SpringLoadedGrumpModel, FlightFallsLandsAndSettles) {
    Fixture cat(Identity::lordVoid);
    cat->grab();
    cat->release({300, 0});
    const DesktopPoint move = cat.step(0.05);
    EXPECT_NEAR(move.x, 0.05 * 300 * std::pow(0.98, 0.05), 1e-9);
    EXPECT_NEAR(move.y, 0.05 * -85, 1e-9);
    EXPECT_EQ(cat->simulationActivityClass(), GlimmetActivityClass::realtime);
    // Landing turns the fall into a downward kick on the head below −280. The landed cat no longer
    // moves its window, and three seconds later the model reports idle activity.
    cat->land();
    EXPECT_FALSE(cat->isAirborne());
    EXPECT_LT(cat->rig().velocityY(), -280);  // the landing impact
    EXPECT_EQ(cat.step(), DesktopPoint{});
    cat.run(3);
    EXPECT_EQ(cat->simulationActivityClass(), GlimmetActivityClass::idle);
    // land() outside a flight changes nothing.
    cat->land();
    EXPECT_TRUE(cat->isQuiet());
}

// Under reduced motion the release speed is dropped, so the panel falls straight down with no
// sideways drift. Landing leaves the rig asleep, with no impact.
TEST(SpringLoadedGrumpModel, ReducedMotionDropsAThrowStraightAndLandsWithoutAnImpact) {
    Fixture cat(Identity::princessDispleasure);
    cat->setReducedMotionEnabled(true);
    cat->grab();
    cat->notePanelDrag({0, 0}, 10);
    cat->notePanelDrag({20, 0}, 10.016);
    cat->release({300, 0});
    EXPECT_EQ(cat->flight(), DesktopPoint{});
    const DesktopPoint move = cat.step(0.05);
    EXPECT_DOUBLE_EQ(move.x, 0);
    EXPECT_LT(move.y, 0);
    cat->land();
    EXPECT_TRUE(cat->rig().isAsleep());
    EXPECT_EQ(cat->offset(), DesktopPoint{});
    // Clicks still poke the face but never the spring; pulls do not move the head.
    cat->receiveClick();
    cat.run(0.5);
    EXPECT_TRUE(cat->isPoked());
    EXPECT_TRUE(cat->rig().isAsleep());
    cat->beginSpringDrag();
    cat->updateSpringDrag({40, 0});
    EXPECT_EQ(cat->offset(), DesktopPoint{});
}

// One 0.2 s step must leave the same state as one 0.05 s step, and two 0.2 s steps the same as
// eight 0.05 s steps. So an oversized delta is clamped before it reaches the click timer or the
// rig.
TEST(SpringLoadedGrumpModel, StepsClampTheirDelta) {
    Fixture big(Identity::crankles), small(Identity::crankles);
    big->receiveClick();
    small->receiveClick();
    big.step(0.2);
    small.step(0.05);
    EXPECT_EQ(big->awaitsClickResolution(), small->awaitsClickResolution());
    big.run(0.4, 0.2);
    small.run(0.4, 0.05);
    EXPECT_EQ(big->isPoked(), small->isPoked());
    EXPECT_EQ(big->rig(), small->rig());

    Fixture cat(Identity::crankles);
    cat->receiveClick();
    cat->grab();
    cat->release({100, 100});
    const DesktopPoint flight = cat->flight();
    const BobbleheadRig rig = cat->rig();
    // Negative, zero and NaN deltas go straight to the model and must do nothing: the move is
    // zero, and the flight, the rig and the pending click are all unchanged.
    for (double dt : {-1.0, 0.0, std::nan("")}) {
        EXPECT_EQ(cat->step(dt), DesktopPoint{});
        EXPECT_EQ(cat->flight(), flight);
        EXPECT_EQ(cat->rig(), rig);
        EXPECT_TRUE(cat->awaitsClickResolution());
    }
}

TEST(SpringLoadedGrumpModel, BlinksAfterQuietSecondsUnlessAmbientIsOff) {
    Fixture cat(Identity::sirHissington);
    // Stopping half a frame short puts the next step just past 3.2 quiet seconds, the moment the
    // eyes close. They stay closed for about 0.12 s.
    cat.run(3.2 - frame / 2, frame);
    EXPECT_FALSE(cat->eyesClosed());
    cat.step();
    EXPECT_TRUE(cat->eyesClosed());
    EXPECT_EQ(cat->displayedExpression(), Expression::blink);
    cat.run(0.12);
    EXPECT_FALSE(cat->eyesClosed());
    // A sleepy cat keeps its sleepy face through a blink.
    cat->setDefaultExpression(Expression::sleepy);
    // With the sleepy face set, the blink still closes the eyes but the face stays sleepy instead
    // of switching to blink.
    cat.run(3.25);
    EXPECT_TRUE(cat->eyesClosed());
    EXPECT_EQ(cat->displayedExpression(), Expression::sleepy);
    // Turning ambient off opens closed eyes at once and stops later blinks.
    cat->setAmbientEnabled(false);
    EXPECT_FALSE(cat->eyesClosed());
    cat.run(10);
    EXPECT_FALSE(cat->eyesClosed());
}

// Sir Hissington has the royal catastrophe scheduled from the start. Grumbleton ignores the three
// switches it does not own and only stores silent agreement.
TEST(SpringLoadedGrumpModel, SwitchesOnlyStoreTrueForTheirOwnersAndRepeatsChangeNothing) {
    Fixture sir(Identity::sirHissington), grumbleton(Identity::grumbleton);
    EXPECT_TRUE(sir->nextRoyalCatastropheAt());
    EXPECT_FALSE(grumbleton->nextRoyalCatastropheAt());
    grumbleton->setRoyalCatastropheEnabled(true);
    grumbleton->setRoyalRivalryEnabled(true);
    grumbleton->setHissBattleEnabled(true);
    grumbleton->setSilentAgreementEnabled(true);
    EXPECT_FALSE(grumbleton->isRoyalCatastropheEnabled());
    EXPECT_FALSE(grumbleton->nextRoyalCatastropheAt());
    EXPECT_FALSE(grumbleton->isRoyalRivalryEnabled());
    EXPECT_FALSE(grumbleton->isHissBattleEnabled());
    EXPECT_TRUE(grumbleton->isSilentAgreementEnabled());

    // Turning a switch on that is already on keeps its old schedule, even after the clock has
    // moved on. Off then on schedules from the current time.
    const auto scheduled = sir->nextRoyalCatastropheAt();
    sir.time += 5;
    sir->setRoyalCatastropheEnabled(true);
    EXPECT_EQ(sir->nextRoyalCatastropheAt(), scheduled);
    sir->setRoyalCatastropheEnabled(false);
    EXPECT_FALSE(sir->nextRoyalCatastropheAt());
    sir->setRoyalCatastropheEnabled(true);
    EXPECT_DOUBLE_EQ(*sir->nextRoyalCatastropheAt(), sir.time + 130);  // 100 + 60 × 0.5

    // The idle surprise starts off; turning it on schedules it 90 to 150 s later, once.
    EXPECT_FALSE(sir->isIdleSurpriseEnabled());
    // 90 + 60 × 0.5 = 120 s with the fixture's unit. A second enable seven seconds later keeps the
    // first schedule.
    sir->setIdleSurpriseEnabled(true);
    EXPECT_DOUBLE_EQ(*sir->nextIdleSurpriseAt(), sir.time + 120);
    sir.time += 7;
    sir->setIdleSurpriseEnabled(true);
    EXPECT_DOUBLE_EQ(*sir->nextIdleSurpriseAt(), sir.time - 7 + 120);

    // A pose is dropped when its gag is switched off.
    sir->setRivalryPose(RoyalRivalryPose{{0, 10}, 0});
    sir->setRoyalRivalryEnabled(false);
    EXPECT_FALSE(sir->rivalryPose());
    EXPECT_FALSE(sir->canPerformRoyalRivalry());
}

// An override that returns 7 is used as is. One that returns −1 falls back to the built-in range,
// whose top end is 160 s with a unit of 1.0.
TEST(SpringLoadedGrumpModel, DelayOverridesWinOnlyWhenUsable) {
    SpringLoadedGrumpDelays good, bad;
    good.tailBetrayal = [] { return 7.0; };
    bad.tailBetrayal = [] { return -1.0; };
    Fixture withGood(Identity::crankles, good, 0.0), withBad(Identity::crankles, bad, 1.0);
    EXPECT_DOUBLE_EQ(*withGood->nextTailBetrayalAt(), withGood.time + 7);
    EXPECT_DOUBLE_EQ(*withBad->nextTailBetrayalAt(), withBad.time + 160);
    // A poke pushes the next gag on.
    withGood.time += 3;
    withGood->receiveClick();
    withGood.run(0.5);
    EXPECT_NEAR(*withGood->nextTailBetrayalAt(), withGood.time - 0.05 + 7, 0.02);
}

// Sir Hissington can join the royal rivalry and the great yawn but not the other two gags. Any
// pose, or a pending click, blocks the yawn. Pausing motion blocks the rivalry. Booster can join
// neither.
TEST(SpringLoadedGrumpModel, EligibilityForTheMultiCatGags) {
    Fixture sir(Identity::sirHissington);
    EXPECT_TRUE(sir->canPerformRoyalRivalry());
    EXPECT_TRUE(sir->canPerformGreatYawn());
    EXPECT_FALSE(sir->canPerformSilentAgreement());
    EXPECT_FALSE(sir->canPerformHissBattle());
    sir->setRivalryPose(RoyalRivalryPose{});
    EXPECT_TRUE(sir->canPerformRoyalRivalry());  // its own pose does not block it
    EXPECT_FALSE(sir->canPerformGreatYawn());
    sir->setRivalryPose(std::nullopt);
    sir->receiveClick();
    EXPECT_FALSE(sir->canPerformGreatYawn());  // a click is pending
    sir.run(3);
    EXPECT_TRUE(sir->canPerformGreatYawn());
    sir->setMotionPaused(true);
    EXPECT_FALSE(sir->canPerformRoyalRivalry());

    Fixture booster(Identity::booster);
    EXPECT_FALSE(booster->canPerformGreatYawn());
    EXPECT_FALSE(booster->canPerformRoyalRivalry());
}

// Springing out of the yawn pose clears the pose and kicks the head up faster than 400 with a spin
// of 2.2.
TEST(SpringLoadedGrumpModel, SpringingFromTheGreatYawnDropsThePoseAndKicksUp) {
    Fixture cat(Identity::tinyFury);
    cat->setYawnPose(GreatYawnPose{{0, -12}, 0, Expression::yawn});
    cat.step();
    cat->springFromGreatYawn();
    EXPECT_FALSE(cat->yawnPose());
    EXPECT_GT(cat->rig().velocityY(), 400);
    EXPECT_NEAR(cat->rig().angularVelocity(), 2.2, 1e-9);
}

// Booster ignores standstill while an edge is chosen and walks 4 pt per frame toward it, right or
// left. Hitting the side boundary switches it to the edge chill pose, after which it stops moving.
// Turning standstill on clears the chosen edge.
TEST(SpringLoadedGrumpModel, RirarezWalksToItsEdgeThenTakesItsPose) {
    Fixture spring(Identity::booster);
    EXPECT_TRUE(spring->isBoosterSpring());
    EXPECT_FALSE(spring->wantsGroundMotion());
    spring->setStandStillEnabled(true);
    spring->setEdgeChill(GlimmetEdgeSide::right);
    EXPECT_FALSE(spring->isStandStillEnabled());
    EXPECT_TRUE(spring->wantsGroundMotion());
    const DesktopPoint move = spring.step(frame);
    EXPECT_NEAR(move.x, 4, 1e-12);
    EXPECT_DOUBLE_EQ(move.y, 0);
    EXPECT_EQ(spring->simulationActivityClass(), GlimmetActivityClass::realtime);
    spring->setEdgeChill(GlimmetEdgeSide::left);
    EXPECT_NEAR(spring.step(frame).x, -4, 1e-12);
    spring->hitHorizontalBoundary();
    EXPECT_TRUE(spring->isBoosterEdgeChillPose());
    EXPECT_FALSE(spring->wantsGroundMotion());
    EXPECT_EQ(spring.step(frame), DesktopPoint{});
    spring->setStandStillEnabled(true);
    EXPECT_FALSE(spring->chosenEdgeChill());

    // The cats ignore both.
    Fixture cat(Identity::crankles);
    // For a cat both switches are ignored: no edge is stored, standstill stays off, and steps
    // never move the window.
    EXPECT_FALSE(cat->isBoosterSpring());
    cat->setEdgeChill(GlimmetEdgeSide::right);
    cat->setStandStillEnabled(true);
    EXPECT_FALSE(cat->chosenEdgeChill());
    EXPECT_FALSE(cat->isStandStillEnabled());
    EXPECT_EQ(cat.step(), DesktopPoint{});
}

// While motion is paused the rig stays exactly as it was for 30 s. On resume, each timed gag moves
// later by the paused time.
TEST(SpringLoadedGrumpModel, PausingHoldsTheSpringAndShiftsTheTimedGagsOnResume) {
    Fixture sir(Identity::sirHissington);
    const double scheduled = *sir->nextRoyalCatastropheAt();
    sir->receiveClick();
    sir.run(0.5);
    sir->setMotionPaused(true);
    const BobbleheadRig held = sir->rig();
    sir.run(30);
    EXPECT_EQ(sir->rig(), held);
    sir->setMotionPaused(false);
    EXPECT_NEAR(*sir->nextRoyalCatastropheAt(), scheduled + 0.45 + 30, 0.05);  // the poke rescheduled, then +30

    // A pull's end while paused resets the spring.
    sir->setMotionPaused(true);
    sir->beginSpringDrag();
    sir->updateSpringDrag({30, 30});
    sir->endSpringDrag({});
    EXPECT_TRUE(sir->rig().isAsleep());
    EXPECT_EQ(sir->offset(), DesktopPoint{});
}

// Resetting orientation clears the poked face and the pending second click, and puts the rig to
// sleep at rest, leaving the cat quiet.
TEST(SpringLoadedGrumpModel, ResetOrientationRestsTheHeadAndEndsThePokedFace) {
    Fixture cat(Identity::lordVoid);
    cat->receiveClick();
    cat.run(0.5);
    ASSERT_TRUE(cat->isPoked());
    cat->receiveClick();
    cat->resetOrientation();
    EXPECT_FALSE(cat->isPoked());
    EXPECT_FALSE(cat->awaitsClickResolution());
    EXPECT_TRUE(cat->rig().isAsleep());
    EXPECT_EQ(cat->offset(), DesktopPoint{});
    EXPECT_TRUE(cat->isQuiet());
}

}  // namespace
