// The stone gargoyles' life in the grumpy-cat model, on a clock the test moves: ambient scenes, living-stone
// micro acts and their dust, click reactions, the spring-loaded shimmy, Shimmy's secret dance and the
// shared stare while any statue is hovered.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Characters/OverlyGrumpyCats/SpringLoadedGargoyleStatueWatch.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpAmbientAnimations.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "SpringLoadedGrumpTestValues.h"

using namespace glimmets;

namespace {

using Identity = SpringLoadedGrumpIdentity;
using Expression = SpringLoadedGrumpExpression;

using springloadedgrumptest::frame;

// Gives a delay source that returns the same number on every call, so each time the model
// schedules that event it falls due exactly that many seconds later.
std::function<double()> always(double seconds) {
    return [seconds] { return seconds; };
}

// Everything due far beyond the test unless a case brings it closer.
SpringLoadedGrumpDelays quiet() {
    // One 10000 s function is assigned to all five delay fields through a chained assignment, so a
    // case replaces only the field it exercises and every other timer stays out of reach for runs
    // of a few minutes.
    SpringLoadedGrumpDelays delays;
    delays.springLoadedShimmy = delays.grumbleAmbient = delays.munchAmbient = delays.scratchAmbient =
        delays.livingStoneMicro = always(10000);
    return delays;
}

// Pairs a model with a clock the test owns: the model reads the current time through a lambda that
// captures this, so each Gargoyle has to stay where it was built for as long as its model lives.
struct Gargoyle {
    // The test clock in seconds. Every due time the model reports is an absolute time on this
    // clock, which is why the tests compare against time plus a delay.
    double time = 1000;
    std::unique_ptr<SpringLoadedGrumpModel> model;

    // The last constructor argument is the model's random source, which always returns unit. The
    // tests use 0 and 1 to reach the two ends of a drawn range: with unit 0 Grumble's scene pause
    // is 70 s, and with unit 1 it is 120 s.
    explicit Gargoyle(Identity identity, SpringLoadedGrumpDelays delays = quiet(), double unit = 0.5) {
        model = std::make_unique<SpringLoadedGrumpModel>(
            identity, [this] { return time; }, std::move(delays), [unit] { return unit; });
    }
    // Withdraws this model's hover report from the shared statue watch, so a test that stops
    // partway cannot leave hoverCount raised for TearDown. The null check covers tests that reset
    // model early.
    ~Gargoyle() {
        if (model) model->setStoneEyesObservationHovering(false);
    }
    // Lets a test call model methods as grumble->... while still reaching time, step and run
    // through the dot.
    SpringLoadedGrumpModel* operator->() { return model.get(); }

    // The clock moves before the model steps, so during model->step the time lambda already
    // returns the new time.
    void step(double dt = frame) {
        time += dt;
        model->step(dt);
    }
    // The 1e-9 keeps floating-point drift from adding an extra step. For example, run(0.2) from
    // 1000 with dt 0.05 stops after four steps even if the summed time lands a hair under 1000.2.
    void run(double seconds, double dt = frame) {
        const double end = time + seconds - 1e-9;
        while (time < end) step(dt);
    }
    // The condition is checked before each step, so the call returns true at once if it already
    // holds, and otherwise it stops on the first step where it holds. It returns false only once
    // the clock has reached end with the condition still false, and the clock may pass end by less
    // than one dt. A measured start or end is therefore accurate to one step, which is where the
    // 0.051 and frame tolerances come from.
    bool runUntil(const std::function<bool()>& condition, double seconds, double dt = frame) {
        const double end = time + seconds;
        while (!condition()) {
            if (time >= end) return false;
            step(dt);
        }
        return true;
    }
};

// hoverCount is state shared by every model, so SetUp refuses to start from a count left over by
// another test. The test body's Gargoyles are destroyed before TearDown runs, so their destructors
// have already withdrawn their hovers.
class SpringLoadedGargoyleLife : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0); }
    void TearDown() override { EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0) << "a stare left stuck"; }
};

// With grumbleAmbient set to null, the model draws its own pause from the unit source. Each of the
// four scenes is expected after that pause, measured from the end of the scene before, and the
// order wraps from sideEyeSulk back to reader.
TEST_F(SpringLoadedGargoyleLife, GrumblePlaysItsScenesInTurnWithAPauseBetween) {
    for (double unit : {0.0, 1.0}) {
        SpringLoadedGrumpDelays delays = quiet();
        delays.grumbleAmbient = nullptr;  // drawn from 70 to 120 s
        Gargoyle grumble(Identity::grumble, delays, unit);
        const double pause = unit == 0 ? 70 : 120;
        EXPECT_DOUBLE_EQ(*grumble->nextGrumbleAmbientAt(), grumble.time + pause);
        double endedAt = grumble.time;
        for (GrumbleAmbientAnimation scene :
             {GrumbleAmbientAnimation::readerScene, GrumbleAmbientAnimation::caughtInTheActScene,
              GrumbleAmbientAnimation::sideEyeSulkScene, GrumbleAmbientAnimation::readerScene}) {
            // A 0.05 s step keeps waits of up to 130 s affordable, and the 0.051 tolerance below
            // is one such step plus slack.
            ASSERT_TRUE(grumble.runUntil([&] { return grumble->isGrumbleAmbientPlaying(); }, 130, 0.05));
            EXPECT_NEAR(grumble.time - endedAt, pause, 0.051);
            EXPECT_EQ(grumble->grumbleAmbientAnimation(), scene);
            // While a scene plays, the shared ambient stem is the stem of that scene's first frame
            // at its first step. After the scene the stem is empty.
            EXPECT_EQ(grumble->springLoadedAmbientStem(), GrumbleAmbient::frames(scene).front().stem);
            EXPECT_EQ(grumble->simulationActivityClass(), GlimmetActivityClass::realtime);
            const double started = grumble.time;
            ASSERT_TRUE(grumble.runUntil([&] { return !grumble->isGrumbleAmbientPlaying(); }, 90, 0.05));
            EXPECT_NEAR(grumble.time - started, GrumbleAmbient::duration(scene), 0.051);
            EXPECT_FALSE(grumble->springLoadedAmbientStem());
            endedAt = grumble.time;
        }
    }
}

// The other identities get no ambient schedules at all, even with 1 s delays. Munch, due at 1 s,
// is into its bug-devotion scene by 1.5 s, with its notice-bug stem and the bug buzzing, while its
// scratch routine stays off.
TEST_F(SpringLoadedGargoyleLife, OnlyTheirOwnersPlayTheAmbientScenes) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.grumbleAmbient = delays.munchAmbient = delays.scratchAmbient = always(1);
    for (Identity identity : {Identity::stretch, Identity::roamer, Identity::shimmy, Identity::crankles,
                              Identity::booster}) {
        Gargoyle other(identity, delays);
        other.run(3);
        EXPECT_FALSE(other->springLoadedAmbientStem()) << speciesID(identity);
        EXPECT_FALSE(other->nextGrumbleAmbientAt());
        EXPECT_FALSE(other->nextMunchAmbientAt());
        EXPECT_FALSE(other->nextScratchAmbientAt());
    }
    Gargoyle munch(Identity::munch, delays);
    munch.run(1.5);
    ASSERT_TRUE(munch->isMunchAmbientPlaying());
    EXPECT_EQ(munch->munchAmbientStem(), "munch-bug-devotion-notice-bug");
    ASSERT_TRUE(munch->munchBugDevotionPresentation());
    EXPECT_TRUE(munch->munchBugDevotionPresentation()->bugBuzz);
    EXPECT_FALSE(munch->isScratchAmbientPlaying());
}

// The first scratch routine is itchMagnet, due after 1 s; five seconds later it shows its
// head-scratch frame. A click ends the routine, moves the next one on to scratchCascade, shows
// Scratch's angry click face and raises dust. The next routine still comes on its own schedule.
TEST_F(SpringLoadedGargoyleLife, AClickEndsAScratchRoutineAndTheNextOneFollows) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.scratchAmbient = always(1);
    Gargoyle scratch(Identity::scratch, delays);
    ASSERT_TRUE(scratch.runUntil([&] { return scratch->isScratchAmbientPlaying(); }, 2));
    EXPECT_EQ(scratch->scratchAmbientAnimation(), ScratchAmbientAnimation::itchMagnet);
    scratch.run(5);
    EXPECT_EQ(scratch->springLoadedAmbientStem(), "scratch-itch-03-head-scratch");

    scratch->receiveClick();
    EXPECT_FALSE(scratch->isScratchAmbientPlaying());
    EXPECT_EQ(scratch->nextScratchAmbient(), ScratchAmbientAnimation::scratchCascade);
    EXPECT_EQ(scratch->displayedExpression(), Expression::angry) << "scratch's click face";
    EXPECT_TRUE(scratch->isLivingStoneDustActive());
    ASSERT_TRUE(scratch.runUntil([&] { return scratch->isScratchAmbientPlaying(); }, 10));
    EXPECT_EQ(scratch->scratchAmbientAnimation(), ScratchAmbientAnimation::scratchCascade);
}

// Switching devotion off clears the playing scene, its presentation and its due time together, and
// nothing restarts while it is off. Switching it back on schedules afresh from now, so the due
// time is now + 1 with the 1 s delay.
TEST_F(SpringLoadedGargoyleLife, BugDevotionSwitchedOffStopsAtOnceAndDropsItsSchedule) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.munchAmbient = always(1);
    Gargoyle munch(Identity::munch, delays);
    ASSERT_TRUE(munch.runUntil([&] { return munch->isMunchAmbientPlaying(); }, 2));
    munch->setMunchBugDevotionEnabled(false);
    EXPECT_FALSE(munch->isMunchAmbientPlaying());
    EXPECT_FALSE(munch->munchBugDevotionPresentation());
    EXPECT_FALSE(munch->nextMunchAmbientAt());
    munch.run(5);
    EXPECT_FALSE(munch->isMunchAmbientPlaying());
    munch->setMunchBugDevotionEnabled(true);
    EXPECT_DOUBLE_EQ(*munch->nextMunchAmbientAt(), munch.time + 1);
}

// A grab holds the scene back even after its due time has passed; the scene can start only after
// release and land. A spring drag ends a playing scene, and the next scene is then caughtInTheAct,
// so the interrupted reader scene counts as played. Reduced motion and disabling ambient each drop
// the schedule, and leaving reduced motion restores it.
TEST_F(SpringLoadedGargoyleLife, AnAmbientSceneWaitsWhileTheGargoyleIsDisturbed) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.grumbleAmbient = always(1);
    Gargoyle grumble(Identity::grumble, delays);
    grumble->grab();
    grumble.run(3);
    EXPECT_FALSE(grumble->isGrumbleAmbientPlaying()) << "held";
    grumble->release({});
    grumble->land();
    ASSERT_TRUE(grumble.runUntil([&] { return grumble->isGrumbleAmbientPlaying(); }, 10));
    grumble->beginSpringDrag();
    EXPECT_FALSE(grumble->isGrumbleAmbientPlaying()) << "a pull ends it";
    EXPECT_EQ(grumble->nextGrumbleAmbient(), GrumbleAmbientAnimation::caughtInTheActScene);
    grumble->endSpringDrag({});
    ASSERT_TRUE(grumble.runUntil([&] { return grumble->isGrumbleAmbientPlaying(); }, 10));
    grumble->setReducedMotionEnabled(true);
    EXPECT_FALSE(grumble->isGrumbleAmbientPlaying());
    EXPECT_FALSE(grumble->nextGrumbleAmbientAt()) << "reduced motion drops the schedule";
    grumble->setReducedMotionEnabled(false);
    EXPECT_TRUE(grumble->nextGrumbleAmbientAt());
    grumble->setAmbientEnabled(false);
    EXPECT_FALSE(grumble->nextGrumbleAmbientAt());
}

// Each identity's micro act falls due 2 s after creation, has variation 1 and has no next due time
// while it plays. Only Stretch and Scratch shed dust, at strength 0.35. After the act its start
// time clears, and the next act is due 2 s from that moment.
TEST_F(SpringLoadedGargoyleLife, MicroActsComeEveryFewSecondsAndStretchAndScratchShedDust) {
    struct Case {
        Identity identity;
        bool dust;
    };
    for (const Case c : {Case{Identity::stretch, true}, Case{Identity::scratch, true}, Case{Identity::grumble, false},
                         Case{Identity::munch, false}, Case{Identity::roamer, false}, Case{Identity::shimmy, false}}) {
        SpringLoadedGrumpDelays delays = quiet();
        delays.livingStoneMicro = always(2);
        Gargoyle gargoyle(c.identity, delays);
        EXPECT_DOUBLE_EQ(*gargoyle->nextLivingStoneMicroAt(), gargoyle.time + 2);
        ASSERT_TRUE(gargoyle.runUntil([&] { return gargoyle->isLivingStoneMicroActPlaying(); }, 3));
        const double started = gargoyle.time;
        EXPECT_EQ(gargoyle->livingStoneMicroVariation(), 1);
        EXPECT_FALSE(gargoyle->nextLivingStoneMicroAt());
        EXPECT_EQ(gargoyle->simulationActivityClass(), GlimmetActivityClass::realtime);
        if (c.dust) {
            ASSERT_TRUE(gargoyle->livingStoneDustMoment()) << speciesID(c.identity);
            EXPECT_DOUBLE_EQ(gargoyle->livingStoneDustMoment()->strength, 0.35);
            // 0.68 s and then 0.72 s after the act starts bracket the 0.7 s that a puff lasts.
            gargoyle.run(0.68);
            EXPECT_TRUE(gargoyle->isLivingStoneDustActive());
            gargoyle.run(0.04);
            EXPECT_FALSE(gargoyle->isLivingStoneDustActive()) << "a puff lasts 0.7 s";
        } else {
            EXPECT_FALSE(gargoyle->isLivingStoneDustActive()) << speciesID(c.identity);
        }
        const double length = BoredGargoyleMicroAct::duration(c.identity);
        ASSERT_TRUE(gargoyle.runUntil([&] { return !gargoyle->livingStoneMicroStartedAt(); }, length + 1));
        // The act length comes from BoredGargoyleMicroAct::duration for each identity. It is
        // matched to within one frame because runUntil stops on the first step after the start
        // time clears.
        EXPECT_NEAR(gargoyle.time - started, length, frame + 1e-9);
        EXPECT_DOUBLE_EQ(*gargoyle->nextLivingStoneMicroAt(), gargoyle.time + 2);
    }
}

// Munch's first click kicks to the right with the surprised face. Its micro act then plays with
// the curious face, and the act also advances the click count, so the next click kicks to the
// left. That click keeps the surprised face, stops the act and leaves a next act scheduled.
TEST_F(SpringLoadedGargoyleLife, AMicroActShowsItsFaceAndAdvancesTheClickDirection) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.livingStoneMicro = always(1);
    Gargoyle munch(Identity::munch, delays);
    munch->receiveClick();
    EXPECT_GT(munch->rig().velocityX(), 0) << "an even count kicks to the right";
    EXPECT_EQ(munch->displayedExpression(), Expression::surprised);
    EXPECT_FALSE(munch->livingStoneMicroStartedAt()) << "the click stops the act";

    ASSERT_TRUE(munch.runUntil([&] { return munch->isLivingStoneMicroActPlaying(); }, 10));
    EXPECT_EQ(munch->displayedExpression(), Expression::curious);
    EXPECT_EQ(munch->livingStoneMicroVariation(), 1);
    munch.run(0.5);
    munch->receiveClick();
    EXPECT_LT(munch->rig().velocityX(), 0) << "after a micro act the count is odd";
    EXPECT_EQ(munch->displayedExpression(), Expression::surprised) << "the face is the one toward the right";
    EXPECT_FALSE(munch->isLivingStoneMicroActPlaying());
    EXPECT_TRUE(munch->nextLivingStoneMicroAt());
}

// Each of the three stops is tried on a fresh Stretch in the middle of a dusty micro act. Each
// stop clears the act, its start time, its next due time, the quiet puff and the shimmy schedule,
// and nothing is rescheduled over the next 3 s. Undoing the stop reschedules both, and the act
// comes back within its 1 s delay.
TEST_F(SpringLoadedGargoyleLife, ReducedMotionPauseAndHoverStopAndUnscheduleTheMicroActAndShimmy) {
    enum class Stop { reducedMotion, pause, hover };
    for (Stop stop : {Stop::reducedMotion, Stop::pause, Stop::hover}) {
        SpringLoadedGrumpDelays delays = quiet();
        delays.livingStoneMicro = always(1);
        Gargoyle stretch(Identity::stretch, delays);
        ASSERT_TRUE(stretch.runUntil([&] { return stretch->isLivingStoneMicroActPlaying(); }, 2));
        ASSERT_TRUE(stretch->isLivingStoneDustActive());
        ASSERT_TRUE(stretch->nextSpringLoadedShimmyAt());
        switch (stop) {
        case Stop::reducedMotion:
            stretch->setReducedMotionEnabled(true);
            break;
        case Stop::pause:
            stretch->setMotionPaused(true);
            break;
        case Stop::hover:
            stretch->setStoneEyesObservationHovering(true);
            break;
        }
        EXPECT_FALSE(stretch->isLivingStoneMicroActPlaying());
        EXPECT_FALSE(stretch->livingStoneMicroStartedAt());
        EXPECT_FALSE(stretch->nextLivingStoneMicroAt());
        EXPECT_FALSE(stretch->isLivingStoneDustActive()) << "the quiet puff is dropped or hidden";
        EXPECT_FALSE(stretch->nextSpringLoadedShimmyAt());
        stretch.run(3);
        EXPECT_FALSE(stretch->livingStoneMicroStartedAt());
        EXPECT_FALSE(stretch->nextLivingStoneMicroAt());
        switch (stop) {
        case Stop::reducedMotion:
            stretch->setReducedMotionEnabled(false);
            break;
        case Stop::pause:
            stretch->setMotionPaused(false);
            break;
        case Stop::hover:
            stretch->setStoneEyesObservationHovering(false);
            break;
        }
        EXPECT_TRUE(stretch->nextLivingStoneMicroAt());
        EXPECT_TRUE(stretch->nextSpringLoadedShimmyAt());
        ASSERT_TRUE(stretch.runUntil([&] { return stretch->isLivingStoneMicroActPlaying(); }, 2));
    }
}

// With springLoadedShimmy set to null, Roamer's pause is drawn as 75 s for unit 0 and 120 s for
// unit 1. The shimmy moves the head offset by more than 1 in x within 0.2 s and lasts 1.6 s. It
// ends with the offset back at zero, and the next shimmy is due one pause after the end.
TEST_F(SpringLoadedGargoyleLife, TheShimmyWigglesForItsLengthAndComesBackMuchLater) {
    for (double unit : {0.0, 1.0}) {
        SpringLoadedGrumpDelays delays = quiet();
        delays.springLoadedShimmy = nullptr;  // drawn from 75 to 120 s
        Gargoyle roamer(Identity::roamer, delays, unit);
        const double pause = unit == 0 ? 75 : 120;
        EXPECT_DOUBLE_EQ(*roamer->nextSpringLoadedShimmyAt(), roamer.time + pause);
        ASSERT_TRUE(roamer.runUntil([&] { return roamer->isSpringLoadedShimmyPlaying(); }, 130, 0.05));
        const double started = roamer.time;
        roamer.run(0.2);
        EXPECT_GT(std::abs(roamer->offset().x), 1) << "it wiggles on its spring";
        EXPECT_EQ(roamer->simulationActivityClass(), GlimmetActivityClass::realtime);
        EXPECT_FALSE(roamer->shimmyAmbientStem()) << "only Shimmy dances";
        ASSERT_TRUE(roamer.runUntil([&] { return !roamer->isSpringLoadedShimmyPlaying(); }, 2));
        EXPECT_NEAR(roamer.time - started, 1.6, frame + 1e-9);
        EXPECT_EQ(roamer->offset(), DesktopPoint{}) << "the spring is back at rest";
        EXPECT_DOUBLE_EQ(*roamer->nextSpringLoadedShimmyAt(), roamer.time + pause);
    }
}

// The shimmy is due 5 s after creation. A click at 1 s leaves that due time unchanged, and only
// switching the shimmy off clears it.
TEST_F(SpringLoadedGargoyleLife, APokeKeepsAPendingShimmyWhereItIs) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.springLoadedShimmy = always(5);
    Gargoyle roamer(Identity::roamer, delays);
    const double due = *roamer->nextSpringLoadedShimmyAt();
    roamer.run(1);
    roamer->receiveClick();
    EXPECT_DOUBLE_EQ(*roamer->nextSpringLoadedShimmyAt(), due);
    roamer->setSpringLoadedShimmyEnabled(false);
    EXPECT_FALSE(roamer->nextSpringLoadedShimmyAt());
}

// The first dance comes 3 s (unit 0) or 6 s (unit 1) after creation, although the shimmy delay is
// set to null, and it moves no head offset. Hovering shows the surprised face without stopping the
// dance, which is on its third frame 4 s in and lasts 10 s. After the hover ends, the next dance
// is due 35 s or 55 s later.
TEST_F(SpringLoadedGargoyleLife, ShimmyDancesSoonAfterItAppearsThenEveryHalfMinuteOrSo) {
    for (double unit : {0.0, 1.0}) {
        SpringLoadedGrumpDelays delays = quiet();
        delays.springLoadedShimmy = nullptr;
        Gargoyle shimmy(Identity::shimmy, delays, unit);
        const double created = shimmy.time;
        ASSERT_TRUE(shimmy.runUntil([&] { return shimmy->isShimmyAmbientPlaying(); }, 7));
        EXPECT_NEAR(shimmy.time - created, unit == 0 ? 3 : 6, frame + 1e-9);
        EXPECT_EQ(shimmy->springLoadedAmbientStem(), "shimmy-secret-01-happy-kick");
        EXPECT_EQ(shimmy->offset(), DesktopPoint{}) << "the dance writes no head pose";
        const double started = shimmy.time;

        // Hovering makes it stare but does not stop the dance.
        shimmy->setStoneEyesObservationHovering(true);
        EXPECT_EQ(shimmy->displayedExpression(), Expression::surprised);
        shimmy.run(4);
        EXPECT_TRUE(shimmy->isShimmyAmbientPlaying());
        EXPECT_EQ(shimmy->shimmyAmbientStem(), "shimmy-secret-03-high-kick-notes");

        ASSERT_TRUE(shimmy.runUntil([&] { return !shimmy->isShimmyAmbientPlaying(); }, 7));
        EXPECT_NEAR(shimmy.time - started, 10, frame + 1e-9);
        shimmy->setStoneEyesObservationHovering(false);
        const double gap = unit == 0 ? 35 : 55;
        EXPECT_DOUBLE_EQ(*shimmy->nextSpringLoadedShimmyAt(), shimmy.time + gap);
        const double ended = shimmy.time;
        ASSERT_TRUE(shimmy.runUntil([&] { return shimmy->isShimmyAmbientPlaying(); }, 60, 0.05));
        EXPECT_NEAR(shimmy.time - ended, gap, 0.051);
        shimmy->receiveClick();
        EXPECT_FALSE(shimmy->isShimmyAmbientPlaying()) << "a click stops the dance";
    }
}

// The watch counts hovering models, not reports: a repeated true counts once, a lordVoid cat adds
// nothing, and a false from a model that is not hovering, or a second false, does not push the
// count below zero. While the count is above zero every gargoyle, including Stretch, which was
// never hovered, shows surprise, runs in realtime and plays no micro act. Before that Grumble's
// activity class is idle.
TEST_F(SpringLoadedGargoyleLife, HoveringOneStatueMakesEveryGargoyleStare) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.livingStoneMicro = always(1);
    Gargoyle grumble(Identity::grumble, delays);
    Gargoyle stretch(Identity::stretch, delays);
    Gargoyle cat(Identity::lordVoid, delays);
    grumble.run(0.1);
    stretch.run(0.1);
    ASSERT_NE(stretch->displayedExpression(), Expression::surprised);
    EXPECT_EQ(grumble->simulationActivityClass(), GlimmetActivityClass::idle);

    grumble->setStoneEyesObservationHovering(true);
    EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 1);
    grumble->setStoneEyesObservationHovering(true);
    EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 1) << "a repeated report changes nothing";
    for (SpringLoadedGrumpModel* model : {grumble.model.get(), stretch.model.get()}) {
        EXPECT_TRUE(model->isStoneEyesObservationActive());
        EXPECT_EQ(model->displayedExpression(), Expression::surprised);
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    }
    EXPECT_FALSE(cat->isStoneEyesObservationActive()) << "the cats take no part";
    cat->setStoneEyesObservationHovering(true);
    EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 1);
    stretch.run(3);
    EXPECT_FALSE(stretch->isLivingStoneMicroActPlaying()) << "no micro act while watched";

    grumble->setStoneEyesObservationHovering(false);
    grumble->setStoneEyesObservationHovering(false);
    stretch->setStoneEyesObservationHovering(false);
    EXPECT_EQ(SpringLoadedGargoyleStatueWatch::hoverCount(), 0) << "never below 0";
    EXPECT_NE(grumble->displayedExpression(), Expression::surprised);
    EXPECT_NE(stretch->displayedExpression(), Expression::surprised);
    ASSERT_TRUE(stretch.runUntil([&] { return stretch->isLivingStoneMicroActPlaying(); }, 3));
}

// Destroying the hovered model withdraws its hover, so the other gargoyles stop staring. With
// model reset, the Gargoyle destructor then skips its own call.
TEST_F(SpringLoadedGargoyleLife, AGargoyleDroppedWhileHoveredLetsTheOthersGo) {
    Gargoyle stretch(Identity::stretch);
    {
        Gargoyle scratch(Identity::scratch);
        scratch->setStoneEyesObservationHovering(true);
        EXPECT_TRUE(stretch->isStoneEyesObservationActive());
        scratch.model.reset();
    }
    EXPECT_FALSE(stretch->isStoneEyesObservationActive());
}

// Roamer's click dust, at strength 0.65, stays visible after the stare begins, while Stretch's
// micro-act puff hides. Releasing the hover at the end brings the shared count back to zero before
// TearDown checks it.
TEST_F(SpringLoadedGargoyleLife, AClickDuringTheStareKeepsItsDustWhileTheQuietPuffHides) {
    SpringLoadedGrumpDelays delays = quiet();
    delays.livingStoneMicro = always(1);
    Gargoyle stretch(Identity::stretch, delays);
    Gargoyle roamer(Identity::roamer, delays);
    roamer->receiveClick();
    ASSERT_TRUE(stretch.runUntil([&] { return stretch->isLivingStoneDustActive(); }, 2));
    roamer->setStoneEyesObservationHovering(true);
    EXPECT_FALSE(stretch->isLivingStoneDustActive());
    ASSERT_TRUE(roamer->livingStoneDustMoment());
    EXPECT_DOUBLE_EQ(roamer->livingStoneDustMoment()->strength, 0.65);
    roamer->setStoneEyesObservationHovering(false);
}

}  // namespace
