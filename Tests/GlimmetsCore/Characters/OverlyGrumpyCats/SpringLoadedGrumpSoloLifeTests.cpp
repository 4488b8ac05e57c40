// The grumpy-cat model's timed solo life: the five solo gags, the idle surprise and Grumbleton's fish
// treat, on a clock the test moves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"
#include "SpringLoadedGrumpTestValues.h"

using namespace glimmets;

namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

using springloadedgrumptest::frame;

// Test harness that owns one model. The model's clock lambda reads this object's time field, so
// the model sees whatever step() or a direct assignment puts there. Because the lambda captures
// this, a Cat has to stay where it was built. Time starts at 1000, so scheduled instants sit well
// clear of zero.
struct Cat {
    double time = 1000;
    std::unique_ptr<SpringLoadedGrumpModel> model;

    // The last argument becomes the model's unit source. The expectations below give the first
    // royal catastrophe at 100 + 60 × unit seconds after creation: 100 for unit 0, 130 for the
    // default 0.5 and 160 for unit 1.
    explicit Cat(Identity identity, SpringLoadedGrumpDelays delays = {}, double unit = 0.5) {
        model = std::make_unique<SpringLoadedGrumpModel>(
            identity, [this] { return time; }, std::move(delays), [unit] { return unit; });
    }
    SpringLoadedGrumpModel* operator->() { return model.get(); }

    // The clock advances before the model steps, so during step() the model reads the time at the
    // end of the frame.
    void step(double dt = frame) {
        time += dt;
        model->step(dt);
    }
    void run(double seconds, double dt = frame) {
        // Subtracting 1e-9 keeps summed float rounding from adding a step, so run(1) at 1/60 takes
        // exactly 60 steps.
        const double end = time + seconds - 1e-9;
        while (time < end) step(dt);
    }
    // Steps until the condition holds; false when it did not within the time.
    bool runUntil(const std::function<bool()>& condition, double seconds, double dt = frame) {
        // The condition is checked before every step, so a condition that already holds returns
        // true without stepping. The limit is tested only before a step, so the last step can
        // carry time up to one dt past it.
        const double end = time + seconds;
        while (!condition()) {
            if (time >= end) return false;
            step(dt);
        }
        return true;
    }
};

// Every solo gag due one second from now.
SpringLoadedGrumpDelays soon() {
    // The same lambda is copied into all six delays by the chained assignment. Each gag and the
    // idle surprise therefore come due one second after they are scheduled or rescheduled, which
    // the time + 1 checks below rely on.
    SpringLoadedGrumpDelays delays;
    delays.royalCatastrophe = delays.beautyEmergency = delays.tailBetrayal = delays.unblinkingMenace =
        delays.mightyRoar = delays.idleSurprise = [] { return 1.0; };
    return delays;
}

TEST(SpringLoadedGrumpSoloGags, SirPlaysHisFirstCatastropheWhenDueAndAtRest) {
    // Each unit gets a freshly built Sir, so the two passes share no schedule.
    for (double unit : {0.0, 1.0}) {
        Cat sir(Identity::sirHissington, {}, unit);
        const double created = sir.time;
        const double due = created + (unit == 0 ? 100 : 160);
        EXPECT_DOUBLE_EQ(*sir->nextRoyalCatastropheAt(), due);
        // Steps of 0.05 s keep the 200 s search short. The start must fall within one such step of
        // the due time, hence the 0.051 tolerance.
        ASSERT_TRUE(sir.runUntil([&] { return sir->isRoyalCatastrophePlaying(); }, 200, 0.05));
        EXPECT_NEAR(sir.time, due, 0.051);
        EXPECT_EQ(sir->royalCatastrophePhase(), RoyalCatastrophePhase::poise);
        EXPECT_EQ(sir->displayedExpression(), Expression::happy);
        EXPECT_FALSE(sir->royalCrown()) << "the crown is the cat's own art";
        // While a gag plays, the model asks for realtime simulation.
        EXPECT_EQ(sir->simulationActivityClass(), GlimmetActivityClass::realtime);
    }
}

TEST(SpringLoadedGrumpSoloGags, AGagStartsOnlyUndisturbedAndAtRest) {
    Cat sir(Identity::sirHissington, soon());
    // A coordinator pose holds the gag back for three seconds, even though the one-second delay
    // has long passed.
    sir->setHissPose(SilentAgreementPose{{0, -10}, 0.1, Expression::angry});
    sir.run(3);
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying()) << "a coordinator pose keeps it waiting";
    sir->setHissPose(std::nullopt);
    sir.step();
    // One step after the pose clears, the rig is still moving, so the due gag keeps waiting until
    // the head comes to rest.
    EXPECT_FALSE(sir->rig().isAsleep());
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying()) << "the head still springs back";
    ASSERT_TRUE(sir.runUntil([&] { return sir->isRoyalCatastrophePlaying(); }, 10));

    // Disturbed while playing: cleared and scheduled again.
    sir.run(0.5);
    // A yawn pose that arrives mid-gag clears the gag on the next step and restarts its schedule
    // from that step.
    sir->setYawnPose(GreatYawnPose{{0, -6}, 0, Expression::yawn});
    sir.step();
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying());
    EXPECT_NEAR(*sir->nextRoyalCatastropheAt(), sir.time + 1, 1e-9);
}

TEST(SpringLoadedGrumpSoloGags, NonOwnersNeverPlayAGagWhateverTheirSwitch) {
    // With every switch forced on and every delay one second, twenty seconds pass for these
    // identities without any gag and without a scheduled start.
    for (Identity identity : {Identity::grumbleton, Identity::grumble, Identity::booster, Identity::lordVoid}) {
        Cat cat(identity, soon());
        cat->setRoyalCatastropheEnabled(true);
        cat->setTailBetrayalEnabled(true);
        cat->setBeautyEmergencyEnabled(true);
        cat->setMightyRoarEnabled(true);
        cat.run(20, 0.05);
        EXPECT_FALSE(cat->isRoyalCatastrophePlaying() || cat->isTailBetrayalPlaying() ||
                     cat->isBeautyEmergencyPlaying() || cat->isMightyRoarPlaying())
            << toString(identity);
        // An empty optional means no start is scheduled at all.
        EXPECT_FALSE(cat->nextRoyalCatastropheAt());
        EXPECT_FALSE(cat->nextMightyRoarAt());
    }
}

TEST(SpringLoadedGrumpSoloGags, APokeDuringTheBowEndsItAndSchedulesTheNext) {
    Cat sir(Identity::sirHissington, {}, 0.5);
    // Jumping the clock straight to the due instant skips 130 s of stepping; the next step starts
    // the gag.
    sir.time = *sir->nextRoyalCatastropheAt();
    sir.step();
    ASSERT_TRUE(sir.runUntil([&] { return sir->royalCatastrophePhase() == RoyalCatastrophePhase::bow; }, 2));
    // The test allows up to a second before the poked state appears.
    sir->receiveClick();
    ASSERT_TRUE(sir.runUntil([&] { return sir->isPoked(); }, 1));
    // A poke reschedules with the full delay rather than the disturbance delay of one second. Here
    // that is 130 s, measured from the step where the poke took hold.
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying());
    EXPECT_NEAR(*sir->nextRoyalCatastropheAt(), sir.time + 130, 0.02);  // 100 + 60 × 0.5

    // Switching it off clears without a next start; on again schedules one.
    sir.time = *sir->nextRoyalCatastropheAt();
    ASSERT_TRUE(sir.runUntil([&] { return sir->isRoyalCatastrophePlaying(); }, 10));
    // Switching off acts without a step: the gag stops at once and no next start remains.
    sir->setRoyalCatastropheEnabled(false);
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying());
    EXPECT_FALSE(sir->nextRoyalCatastropheAt());
    // 200 s, longer than the 130 s delay, show that nothing restarts while the gag is switched
    // off.
    sir.run(200, 0.05);
    EXPECT_FALSE(sir->isRoyalCatastrophePlaying());
    sir->setRoyalCatastropheEnabled(true);
    // Switching on again schedules from the current time, exactly 130 s ahead.
    EXPECT_NEAR(*sir->nextRoyalCatastropheAt(), sir.time + 130, 1e-9);
}

TEST(SpringLoadedGrumpSoloGags, TheCatastropheWritesItsPoseAndEndsWithTheRestingFace) {
    Cat sir(Identity::sirHissington, soon());
    ASSERT_TRUE(sir.runUntil([&] { return sir->isRoyalCatastrophePlaying(); }, 3));
    const double start = sir.time;
    // Half a frame short of 2 s. With the harness's 1e-9 margin the run ends on the step at 2.0 s,
    // and rounding cannot push it one step further.
    sir.run(2.0 - frame / 2);  // into the slip
    EXPECT_EQ(sir->royalCatastrophePhase(), RoyalCatastrophePhase::slip);
    // In the slip the pose is written directly: a fixed offset and tilt with zero velocity.
    EXPECT_NEAR(sir->offset().y, -18, 1e-9);
    EXPECT_NEAR(sir->angle(), -0.22, 1e-9);
    EXPECT_EQ(sir->velocity(), DesktopPoint{});
    EXPECT_EQ(sir->displayedExpression(), Expression::crownSlip);
    // At 2.0 + 1.2 = 3.2 s the catastrophe has moved on to the recoil phase.
    sir.run(1.2);
    EXPECT_EQ(sir->royalCatastrophePhase(), RoyalCatastrophePhase::recoil);
    EXPECT_EQ(sir->displayedExpression(), Expression::crownNudge);
    ASSERT_TRUE(sir.runUntil([&] { return !sir->isRoyalCatastrophePlaying(); }, 3));
    // The whole catastrophe lasts 5 s, within a frame and a half of stepping slack, and it ends on
    // the idle resting face.
    EXPECT_NEAR(sir.time - start, 5.0, 1.5 * frame);
    EXPECT_NEAR(*sir->nextRoyalCatastropheAt(), sir.time + 1, 1e-9);
    EXPECT_EQ(sir->displayedExpression(), Expression::idle);
}

TEST(SpringLoadedGrumpSoloGags, ReducedMotionPlaysEachGagsHeldPhaseWithTheHeadStill) {
    // One gag per owning identity: its held duration under reduced motion, the face shown during
    // the hold, and a probe for whether that gag is playing.
    struct Row {
        Identity identity;
        double hold;
        Expression face;
        std::function<bool(SpringLoadedGrumpModel&)> playing;
    };
    const Row rows[] = {
        {Identity::sirHissington, 1.6, Expression::crownNudge, [](auto& m) { return m.isRoyalCatastrophePlaying(); }},
        {Identity::princessDispleasure, 1.6, Expression::angry, [](auto& m) { return m.isBeautyEmergencyPlaying(); }},
        {Identity::crankles, 1.4, Expression::tailBonk, [](auto& m) { return m.isTailBetrayalPlaying(); }},
        {Identity::lordVoid, 1.4, Expression::stare, [](auto& m) { return m.isUnblinkingMenacePlaying(); }},
        {Identity::tinyFury, 1.6, Expression::yawn, [](auto& m) { return m.isMightyRoarPlaying(); }},
    };
    for (const Row& row : rows) {
        Cat cat(row.identity, soon());
        cat->setReducedMotionEnabled(true);
        ASSERT_TRUE(cat.runUntil([&] { return row.playing(*cat.model); }, 3)) << toString(row.identity);
        const double start = cat.time;
        // Halfway through the hold the row's face is shown while offset and angle stay zero.
        cat.run(row.hold / 2);
        EXPECT_EQ(cat->displayedExpression(), row.face) << toString(row.identity);
        EXPECT_EQ(cat->offset(), DesktopPoint{}) << toString(row.identity);
        EXPECT_EQ(cat->angle(), 0);
        ASSERT_TRUE(cat.runUntil([&] { return !row.playing(*cat.model); }, 3));
        // Under reduced motion the whole gag is only the hold, for example 1.6 s for Sir and 1.4 s
        // for Crankles.
        EXPECT_NEAR(cat.time - start, row.hold, 1.5 * frame) << toString(row.identity);
    }
    // A separate Tiny Fury checks the roar one second into its 1.6 s hold: squeak phase with a
    // fixed feather.
    Cat fury(Identity::tinyFury, soon());
    fury->setReducedMotionEnabled(true);
    ASSERT_TRUE(fury.runUntil([&] { return fury->isMightyRoarPlaying(); }, 3));
    fury.run(1);
    EXPECT_EQ(fury->mightyRoarPhase(), MightyRoarPhase::squeak);
    EXPECT_EQ(fury->mightyRoarFeather(), (MightyRoarFeather{{4, 14}, true, true}));
}

TEST(SpringLoadedGrumpSoloGags, CranklesRestingHappySwipesAtHalfWidthWithoutTheHiss) {
    // Returns the most negative x offset seen during the swipe; starting from 0 with std::min
    // keeps only leftward reach. It reports through hissed whether the tail ever showed its hiss.
    const auto widest = [](Expression resting, bool& hissed) {
        Cat crankles(Identity::crankles, soon());
        crankles->setDefaultExpression(resting);
        EXPECT_TRUE(crankles.runUntil([&] { return crankles->isTailBetrayalPlaying(); }, 3));
        double widest = 0;
        // Reset on every call because both runs share one flag.
        hissed = false;
        while (crankles->isTailBetrayalPlaying()) {
            if (crankles->tailBetrayalPhase() == TailBetrayalPhase::swipe) widest = std::min(widest, crankles->offset().x);
            if (crankles->betrayalTail() && crankles->betrayalTail()->showsHiss) hissed = true;
            crankles.step();
        }
        return widest;
    };
    bool hissed = false;
    const double grumpy = widest(Expression::idle, hissed);
    EXPECT_TRUE(hissed);
    const double playful = widest(Expression::happy, hissed);
    EXPECT_FALSE(hissed);
    // The grumpy swipe reaches about −28 × 1.15 = −32.2 and the happy one about −16.1, each within
    // half a point.
    EXPECT_NEAR(grumpy, -28 * 1.15, 0.5);
    EXPECT_NEAR(playful, grumpy / 2, 0.5);
}

TEST(SpringLoadedGrumpSoloGags, ConsecutiveMenacesSwayToOppositeSides) {
    Cat lord(Identity::lordVoid, soon());
    double sides[2] = {0, 0};
    for (double& side : sides) {
        // Each pass waits for a dip, samples the sideways offset and waits for the menace to end;
        // soon() brings the next menace a second later.
        ASSERT_TRUE(lord.runUntil([&] { return lord->unblinkingMenacePhase() == UnblinkingMenacePhase::dip; }, 10));
        side = lord->offset().x;
        ASSERT_TRUE(lord.runUntil([&] { return !lord->isUnblinkingMenacePlaying(); }, 4));
        EXPECT_FALSE(lord->unblinkingMoth());
    }
    // The first dip sways right past +20 and the second left past −20.
    EXPECT_GT(sides[0], 20);
    EXPECT_LT(sides[1], -20);
}

TEST(SpringLoadedGrumpSoloGags, TheTuftJumpsAtTwoPointEightSeconds) {
    Cat princess(Identity::princessDispleasure, soon());
    ASSERT_TRUE(princess.runUntil([&] { return princess->isBeautyEmergencyPlaying(); }, 3));
    const double start = princess.time;
    // Ends on the step at about 2.783 s, the last frame before the jump at 2.8 s. The runUntil
    // below stops at the first step at or after 2.805 s, about 2.817 s.
    princess.run(2.79 - frame / 2);
    EXPECT_EQ(princess->displayedExpression(), Expression::surprised);
    ASSERT_TRUE(princess->beautyEmergencyProps());
    EXPECT_EQ(princess->beautyEmergencyProps()->tuftOffset, (DesktopPoint{2, 30}));
    princess.runUntil([&] { return princess.time - start >= 2.805; }, 1);
    EXPECT_EQ(princess->beautyEmergencyProps()->tuftOffset, (DesktopPoint{-16, 28}));
    EXPECT_TRUE(princess->beautyEmergencyProps()->ridesWithSeat);
}

TEST(SpringLoadedGrumpSoloGags, APauseResumesTheCatastropheButEndsTheMenace) {
    Cat sir(Identity::sirHissington, soon());
    ASSERT_TRUE(sir.runUntil([&] { return sir->isRoyalCatastrophePlaying(); }, 3));
    // Two seconds in, the catastrophe is in its slip phase, as traced in the previous test.
    sir.run(2.0);
    const DesktopPoint posed = sir->offset();
    sir->setMotionPaused(true);
    sir.run(30);
    EXPECT_EQ(sir->royalCatastrophePhase(), RoyalCatastrophePhase::slip);
    EXPECT_EQ(sir->displayedExpression(), Expression::crownSlip) << "a paused face keeps its moment";
    EXPECT_EQ(sir->offset(), posed);
    sir->setMotionPaused(false);
    sir.step();
    // The slip continues after unpausing, so the 30 paused seconds did not count toward its
    // phases.
    EXPECT_EQ(sir->royalCatastrophePhase(), RoyalCatastrophePhase::slip) << "it goes on where it stopped";

    Cat lord(Identity::lordVoid, soon());
    ASSERT_TRUE(lord.runUntil([&] { return lord->isUnblinkingMenacePlaying(); }, 3));
    // The menace differs: it keeps playing while paused, its next start does not move, and the
    // first step after unpausing ends it.
    lord.run(2.0);
    const double next = *lord->nextUnblinkingMenaceAt();
    lord->setMotionPaused(true);
    lord.run(30);
    EXPECT_TRUE(lord->isUnblinkingMenacePlaying());
    lord->setMotionPaused(false);
    EXPECT_DOUBLE_EQ(*lord->nextUnblinkingMenaceAt(), next) << "its times are not shifted";
    lord.step();
    EXPECT_FALSE(lord->isUnblinkingMenacePlaying());
    EXPECT_NEAR(*lord->nextUnblinkingMenaceAt(), lord.time + 1, 1e-9);
}

TEST(SpringLoadedGrumpIdleSurprise, DroopsSnapsAwakeAndSettles) {
    Cat cat(Identity::crankles, soon());
    // Tail betrayal is switched off so only the idle surprise uses the one-second slot.
    cat->setTailBetrayalEnabled(false);
    EXPECT_FALSE(cat->nextIdleSurpriseAt()) << "off until switched on";
    cat->setIdleSurpriseEnabled(true);
    const auto scheduled = cat->nextIdleSurpriseAt();
    EXPECT_DOUBLE_EQ(*scheduled, cat.time + 1);
    cat->setIdleSurpriseEnabled(true);
    EXPECT_EQ(cat->nextIdleSurpriseAt(), scheduled) << "turning it on twice schedules once";

    ASSERT_TRUE(cat.runUntil([&] { return cat->displayedExpression() == Expression::sleepy; }, 3));
    const double start = cat.time;
    // Expected droop depth is the seat's floor nod drop, capped at 64 points. It must exceed 5 for
    // the checks below to tell the positions apart.
    const double travel = std::min(
        64.0, SpringLoadedGrumpPlacement::floorNodDrop("crankles", SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn("crankles")));
    ASSERT_GT(travel, 5);
    cat.run(3);
    // After 3 s the head has dropped half the travel and tilted by half of −0.314 rad; the
    // tolerance allows one frame of droop.
    EXPECT_NEAR(cat->offset().y, -travel * 3 / 6, travel * frame);
    EXPECT_NEAR(cat->angle(), -0.3141592653589793 / 2, 0.01);
    cat.run(3.2);
    // By 6.2 s the full travel is reached while the sleepy face still shows.
    EXPECT_NEAR(cat->offset().y, -travel, 1e-9);
    EXPECT_EQ(cat->displayedExpression(), Expression::sleepy);

    ASSERT_TRUE(cat.runUntil([&] { return cat->displayedExpression() == Expression::surprised; }, 1));
    // The snap comes 6.45 s after the sleepy face, with an upward velocity above 300, and the next
    // surprise is scheduled from that moment.
    EXPECT_NEAR(cat.time - start, 6.45, 1.5 * frame);
    EXPECT_GT(cat->rig().velocityY(), 300) << "snapped up";
    EXPECT_NEAR(*cat->nextIdleSurpriseAt(), cat.time + 1, 1e-9);
    const double snapped = cat.time;
    ASSERT_TRUE(cat.runUntil([&] { return cat->displayedExpression() != Expression::surprised; }, 2));
    // The surprised face lasts 0.6 s. The surprise counts as playing until the rig is asleep
    // again.
    EXPECT_NEAR(cat.time - snapped, 0.6, 1.5 * frame);
    ASSERT_TRUE(cat.runUntil([&] { return !cat->isIdleSurprisePlaying(); }, 10));
    EXPECT_TRUE(cat->rig().isAsleep());
}

TEST(SpringLoadedGrumpIdleSurprise, ReducedMotionShowsOnlyABriefSleepyFace) {
    Cat cat(Identity::lordVoid, soon());
    // The menace is switched off so only the idle surprise can claim the one-second slot.
    cat->setUnblinkingMenaceEnabled(false);
    cat->setReducedMotionEnabled(true);
    cat->setIdleSurpriseEnabled(true);
    ASSERT_TRUE(cat.runUntil([&] { return cat->displayedExpression() == Expression::sleepy; }, 3));
    const double start = cat.time;
    ASSERT_TRUE(cat.runUntil([&] {
        // The expectation runs inside the condition, so a still head is checked on every frame of
        // the sleepy face.
        EXPECT_EQ(cat->offset(), DesktopPoint{});
        return cat->displayedExpression() != Expression::sleepy;
    }, 2));
    // The reduced-motion surprise is only 0.35 s of sleepy face and goes straight to idle.
    EXPECT_NEAR(cat.time - start, 0.35, 1.5 * frame);
    EXPECT_EQ(cat->displayedExpression(), Expression::idle) << "no surprised face";
    EXPECT_FALSE(cat->isIdleSurprisePlaying());
    EXPECT_NEAR(*cat->nextIdleSurpriseAt(), cat.time + 1, 1e-9);
}

TEST(SpringLoadedGrumpIdleSurprise, AHoldPullOrThrowCancelsIt) {
    const std::function<void(SpringLoadedGrumpModel&)> interruptions[] = {
        [](SpringLoadedGrumpModel& m) { m.grab(); },
        [](SpringLoadedGrumpModel& m) { m.beginSpringDrag(); },
        [](SpringLoadedGrumpModel& m) { m.release({120, 80}); },
    };
    for (const auto& interrupt : interruptions) {
        Cat cat(Identity::tinyFury, soon());
        cat->setMightyRoarEnabled(false);
        cat->setIdleSurpriseEnabled(true);
        ASSERT_TRUE(cat.runUntil([&] { return cat->isIdleSurprisePlaying(); }, 3));
        // Two seconds into the surprise, partway through the droop.
        cat.run(2);
        interrupt(*cat.model);
        cat.step();
        EXPECT_FALSE(cat->isIdleSurprisePlaying());
        EXPECT_NE(cat->displayedExpression(), Expression::sleepy);
        // After each interruption a surprise is scheduled later than now.
        EXPECT_GT(*cat->nextIdleSurpriseAt(), cat.time);
    }
}

TEST(SpringLoadedGrumpFishTreat, GrumbletonReachesUntilThePlateFallsAndSprings) {
    Cat grumbleton(Identity::grumbleton, soon());
    grumbleton->setIdleSurpriseEnabled(true);
    // Grumbleton's idle surprise is the fish treat. The phases below are timed from the first step
    // that leaves waiting.
    ASSERT_TRUE(grumbleton.runUntil([&] { return grumbleton->fishTreatPhase() != GrumbletonFishTreatPhase::waiting; }, 3));
    const double start = grumbleton.time;
    // Advances until at least e seconds have passed since start. Its result is ignored, so a
    // missed time shows only in the phase checks.
    const auto at = [&](double e) { grumbleton.runUntil([&] { return grumbleton.time - start >= e; }, 10); };
    using P = GrumbletonFishTreatPhase;
    EXPECT_EQ(grumbleton->fishTreatPhase(), P::surprised);
    EXPECT_TRUE(grumbleton->showsFishPlate());
    EXPECT_EQ(grumbleton->displayedExpression(), Expression::surprised);
    at(0.72);
    EXPECT_EQ(grumbleton->fishTreatPhase(), P::curious);
    EXPECT_EQ(grumbleton->displayedExpression(), Expression::curious);
    at(2.35);
    EXPECT_EQ(grumbleton->fishTreatPhase(), P::reaching);
    EXPECT_EQ(grumbleton->displayedExpression(), Expression::reaching);
    // Reach progress runs from 1.55 s over 1.6 s. At 2.35 s, p = 0.5 gives offset (2, −5) and
    // angle −0.05, and p is taken from the actual step time.
    const double p = (grumbleton.time - start - 1.55) / 1.6;
    EXPECT_NEAR(grumbleton->offset().x, 4 * p, 1e-9);
    EXPECT_NEAR(grumbleton->offset().y, -10 * p, 1e-9);
    EXPECT_NEAR(grumbleton->angle(), -0.1 * p, 1e-9);
    EXPECT_EQ(grumbleton->fishPlateDrop(), 0);
    at(3.4);
    EXPECT_EQ(grumbleton->fishTreatPhase(), P::plateFalling);
    // The plate drops from 3.15 s, when the reach is complete at y −10, growing by 2 per second:
    // about 0.5 at 3.4 s.
    EXPECT_NEAR(grumbleton->fishPlateDrop(), (grumbleton.time - start - 3.15) * 2, 1e-9);
    EXPECT_NEAR(grumbleton->offset().y, -10, 1e-9);
    EXPECT_TRUE(grumbleton->showsFishPlate());
    at(3.67);
    // By 3.67 s the plate is gone and Grumbleton springs up faster than 300.
    EXPECT_EQ(grumbleton->fishTreatPhase(), P::springing);
    EXPECT_FALSE(grumbleton->showsFishPlate());
    EXPECT_GT(grumbleton->rig().velocityY(), 300);
    EXPECT_EQ(grumbleton->displayedExpression(), Expression::surprised);
    ASSERT_TRUE(grumbleton.runUntil([&] { return grumbleton->fishTreatPhase() == P::waiting; }, 3));
    // The treat is back to waiting by 4.85 s, and the next surprise is one second away.
    EXPECT_LE(grumbleton.time - start, 4.85 + 1.5 * frame);
    EXPECT_NEAR(*grumbleton->nextIdleSurpriseAt(), grumbleton.time + 1, 1e-9);
}

TEST(SpringLoadedGrumpFishTreat, AYawnFreezesTheReachAndARivalryCancelsIt) {
    Cat grumbleton(Identity::grumbleton, soon());
    grumbleton->setIdleSurpriseEnabled(true);
    ASSERT_TRUE(grumbleton.runUntil([&] { return grumbleton->fishTreatPhase() == GrumbletonFishTreatPhase::reaching; }, 5));
    grumbleton.run(0.5);
    const DesktopPoint reached = grumbleton->offset();
    // The yawn pose freezes the reach for three seconds: the phase is kept and the yawn face is
    // shown.
    grumbleton->setYawnPose(GreatYawnPose{{0, -12}, 0, Expression::yawn});
    grumbleton.run(3);
    EXPECT_EQ(grumbleton->fishTreatPhase(), GrumbletonFishTreatPhase::reaching) << "frozen";
    EXPECT_EQ(grumbleton->displayedExpression(), Expression::yawn);
    grumbleton->setYawnPose(std::nullopt);
    grumbleton.step();
    EXPECT_EQ(grumbleton->fishTreatPhase(), GrumbletonFishTreatPhase::reaching);
    // The tolerance is two frames of reach along x; 4 points over 1.6 s is 2.5 per second.
    EXPECT_NEAR(grumbleton->offset().x, reached.x, 4.0 / 1.6 * 2 * frame) << "the reach resumes where it was";

    // A rivalry pose cancels the treat immediately, before any step.
    grumbleton->setRivalryPose(RoyalRivalryPose{{0, 8}, 0});
    EXPECT_EQ(grumbleton->fishTreatPhase(), GrumbletonFishTreatPhase::waiting);
    EXPECT_FALSE(grumbleton->showsFishPlate());
    EXPECT_NEAR(*grumbleton->nextIdleSurpriseAt(), grumbleton.time + 1, 1e-9);
    grumbleton.run(3);
    // While the rivalry pose stays set, three seconds pass without a new treat, even though one
    // was due after one second.
    EXPECT_EQ(grumbleton->fishTreatPhase(), GrumbletonFishTreatPhase::waiting) << "not while the rivalry lasts";

    // Reduced motion: no treat at all.
    Cat calm(Identity::grumbleton, soon());
    calm->setReducedMotionEnabled(true);
    calm->setIdleSurpriseEnabled(true);
    // Under reduced motion, five seconds pass without the treat starting.
    calm.run(5);
    EXPECT_EQ(calm->fishTreatPhase(), GrumbletonFishTreatPhase::waiting);
}

}  // namespace
