/*
 * Tests Zuvudo's model: a state machine of idle, walking, petting, grabbed, flying and landing,
 * with a window peek, a phased bone fetch and first-run guide prompts layered on top. The fixture
 * owns one model whose random draw is fixed at 0.75, and a preferences suite that guideAt seeds
 * with current progress before enabling the guide. advance feeds step exact ticks of 1/128 s, so
 * timers end on a predictable tick. During a fetch the coordinator drives her through
 * advanceFetchWalk, advancePickup and advancePresent while step returns no motion. Guide lessons
 * are read straight from the suite's mask.
 */
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Characters/Zuvudo/ZuvudoTipCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// A step that adds up exactly, so a timer ends on the first step at or after its time.
constexpr double dt = 1.0 / 128;

// Returns the bubble text, or (none) when nothing shows, so failures print a readable value.
std::string said(const ZuvudoModel& model) { return model.speechBubble().text().value_or("(none)"); }

class ZuvudoModelTest : public ::testing::Test {
protected:
    static inline const std::string prefix = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";

    // Facing right (the draw is above one half).
    ZuvudoModel model{ZuvudoTuning{}, {}, [] { return 0.75; }};
    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>("standard");

    // Seeds seen version 2 so the store treats the progress as current and prepares nothing, then
    // hands that store to the model.
    std::shared_ptr<ZuvudoGuideProgressStore> guideAt(ZuvudoGuideStep step, std::int64_t mask = 0) {
        suite->seed(prefix + "guideVersionSeen", 2);
        suite->seed(prefix + "guideStep", ZuvudoGuideSteps::rawValue(step));
        suite->seed(prefix + "guideAchievements", mask);
        auto store = std::make_shared<ZuvudoGuideProgressStore>(suite);
        model.enableFirstRunGuide(store);
        return store;
    }

    std::int64_t lessons() const {
        return suite->integerValue(prefix + "guideAchievements");
    }

    // The 1e-12 slack keeps rounding from adding an extra tick; the displacements of all ticks are
    // summed.
    DesktopPoint advance(double seconds) {
        DesktopPoint moved;
        for (double t = 0; t < seconds - 1e-12; t += dt) {
            const DesktopPoint d = model.step(dt);
            moved.x += d.x;
            moved.y += d.y;
        }
        return moved;
    }

    // Waiting out idleDuration from a fresh model starts the first walk.
    void walk() {
        advance(model.tuning().idleDuration);
        ASSERT_EQ(model.state(), ZuvudoState::walking);
    }
    void fly() {
        model.release({120, 300});
        ASSERT_EQ(model.state(), ZuvudoState::flying);
    }
    void landNow() {
        fly();
        model.land();
        ASSERT_EQ(model.state(), ZuvudoState::landing);
    }
};

TEST_F(ZuvudoModelTest, TheFacingAtCreationIsAFairDraw) {
    // A draw of 0.5 or more faces right; a draw below 0.5, and NaN, face left.
    EXPECT_EQ(ZuvudoModel(ZuvudoTuning{}, {}, [] { return 0.5; }).facing(), 1);
    EXPECT_EQ(ZuvudoModel(ZuvudoTuning{}, {}, [] { return 0.49; }).facing(), -1);
    EXPECT_EQ(ZuvudoModel(ZuvudoTuning{}, {}, [] { return std::nan(""); }).facing(), -1);
}

TEST_F(ZuvudoModelTest, StepsCountAtMostFiftyMillisecondsAndNothingForZeroNegativeOrNaN) {
    for (double bad : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(bad);
        // Zero, negative and NaN steps move nothing and add no idle time.
        EXPECT_EQ(model.step(bad), (DesktopPoint{}));
        EXPECT_EQ(model.idleElapsed(), 0);
    }
    // 0.2 counts as 0.05 and so does infinity, so the two steps add up to 0.1.
    model.step(0.2);
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.05);
    model.step(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.1);
}

TEST_F(ZuvudoModelTest, SheIdlesThenWandersOneWalkAtHerSpeedAndRestsAgain) {
    // The walk starts on the tick that reaches 1.6 s of idling, not before.
    advance(1.6 - dt);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    model.step(dt);
    ASSERT_EQ(model.state(), ZuvudoState::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);

    const DesktopPoint moved = advance(3.0 - dt);
    // Facing right, she walks at 48 pt/s horizontally and never moves vertically.
    EXPECT_NEAR(moved.x, 48 * (3.0 - dt), 1e-6) << "a walk keeps its direction";
    EXPECT_EQ(moved.y, 0);
    EXPECT_EQ(model.step(dt), (DesktopPoint{})) << "the walk ends on the step that reaches its time";
    EXPECT_EQ(model.state(), ZuvudoState::idle);
}

TEST_F(ZuvudoModelTest, TheWalkFrameCyclesThroughSixFrames) {
    walk();
    std::vector<int> frames;
    // Between samples, four steps of 0.03 s add up to 0.12 s and advance one frame; after frame 5
    // the cycle wraps to 0.
    for (int i = 0; i < 8; ++i) {
        frames.push_back(model.walkFrame());
        model.step(0.03);
        model.step(0.03);
        model.step(0.03);
        model.step(0.03);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));

    ZuvudoTuning still;
    still.walkFrameDuration = 0;
    ZuvudoModel frozen(still, {}, [] { return 1.0; });
    // Forty steps of 0.05 s cover the 1.6 s of idling, so frozen is walking with its frame held at
    // 0.
    for (int i = 0; i < 40; ++i) frozen.step(0.05);
    ASSERT_EQ(frozen.state(), ZuvudoState::walking);
    EXPECT_EQ(frozen.walkFrame(), 0);
    // landNow uses the fixture model, which never walked.
    landNow();
    EXPECT_EQ(model.walkFrame(), 0) << "only a walk animates";
}

TEST_F(ZuvudoModelTest, AClickPetsHerWithAWoofThatEndsAfterThePettingAndRestartsWhenPettedAgain) {
    walk();
    ASSERT_TRUE(model.beginPet());
    EXPECT_EQ(model.state(), ZuvudoState::petting);
    EXPECT_EQ(said(model), "Woof!");
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(model.wantsGroundMotion());
    // Petting holds her in place.
    EXPECT_EQ(model.step(dt), (DesktopPoint{}));

    // 0.3 s into the petting, a second beginPet resets its clock to 0.
    advance(0.3);
    ASSERT_TRUE(model.beginPet()) << "petting again starts the reaction over";
    EXPECT_EQ(model.petElapsed(), 0);
    // A petting lasts 0.48 s; on the tick that reaches it she idles and the woof goes away.
    advance(0.48 - dt);
    EXPECT_EQ(model.state(), ZuvudoState::petting);
    model.step(dt);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_EQ(said(model), "(none)");
}

TEST_F(ZuvudoModelTest, AClickIsRefusedWhileFlyingLandingHeldPeekingOrFetching) {
    struct Case {
        const char* name;
        std::function<void(ZuvudoModel&)> arrange;
    };
    // Each arrangement puts a fresh model into one of the states where a click must change
    // nothing.
    const std::vector<Case> cases{
        {"flying", [](ZuvudoModel& m) { m.release({50, 50}); }},
        {"landing", [](ZuvudoModel& m) { m.release({50, 50}); m.land(); }},
        {"held", [](ZuvudoModel& m) { m.grab(); }},
        {"peeking", [](ZuvudoModel& m) { m.stickWindowPeek(WindowPeekPose::top, std::nullopt); }},
        {"fetching", [](ZuvudoModel& m) { m.beginSeekingBone("bone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZuvudoModel m(ZuvudoTuning{}, {}, [] { return 0.9; });
        c.arrange(m);
        const ZuvudoState before = m.state();
        const DesktopPoint velocity = m.velocity();
        EXPECT_FALSE(m.beginPet());
        EXPECT_FALSE(m.reactToClick());
        EXPECT_EQ(m.state(), before);
        EXPECT_EQ(m.velocity(), velocity);
        EXPECT_FALSE(m.speechBubble().shows("Woof!"));
    }
}

TEST_F(ZuvudoModelTest, AWeakImpulseIsIgnoredAndAStrongOneThrowsHerAndCountsAsATossInTheGuide) {
    guideAt(ZuvudoGuideStep::toss, ZuvudoGuideLessonMask::pickUp);
    walk();
    // 15.9 is below the length of 16 that launches her.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), ZuvudoState::walking);
    EXPECT_EQ(lessons() & ZuvudoGuideLessonMask::toss, 0);

    // A length of exactly 16 throws her and sets the toss lesson bit.
    model.applyContactImpulse({0, -16});
    EXPECT_EQ(model.state(), ZuvudoState::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, -16}));
    EXPECT_NE(lessons() & ZuvudoGuideLessonMask::toss, 0);

    model.applyContactImpulse({3, 4});
    EXPECT_EQ(model.velocity(), (DesktopPoint{3, 4})) << "in the air any impulse replaces the velocity";
}

TEST_F(ZuvudoModelTest, AThrowFliesUnderGravityWithAirDragOnlyOnTheHorizontal) {
    // The throw's negative x turns her to face left.
    model.release({-100, 200});
    EXPECT_EQ(model.facing(), -1);
    const DesktopPoint d = model.step(0.05);
    // Over 0.05 s gravity takes 85 from the rise, drag keeps 0.98^0.05 of the sideways speed, and
    // the move uses the updated velocity.
    const double vy = 200 - 1700 * 0.05;
    const double vx = -100 * std::pow(0.98, 0.05);
    EXPECT_NEAR(model.velocity().y, vy, 1e-9);
    EXPECT_NEAR(model.velocity().x, vx, 1e-9);
    EXPECT_NEAR(d.x, vx * 0.05, 1e-9);
    EXPECT_NEAR(d.y, vy * 0.05, 1e-9);

    // A non-finite estimate gives a zero velocity and leaves her facing as it was.
    model.release({std::nan(""), std::numeric_limits<double>::infinity()});
    EXPECT_EQ(model.velocity(), (DesktopPoint{})) << "a broken estimate throws nowhere";
    EXPECT_EQ(model.facing(), -1);
}

TEST_F(ZuvudoModelTest, WallsTurnAWalkBounceAFlightAndAreLeftToTheFetch) {
    walk();
    // A wall turns a walking Zuvudo around.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), -1);

    model.release({200, 0});
    // A flight reverses at 0.3 of its sideways speed, so 200 becomes -60, and she turns to face
    // the new direction.
    model.hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model.velocity().x, -60);
    EXPECT_EQ(model.facing(), -1);

    // Landing lasts 0.22 s, so 0.3 s later she is idle again and may seek.
    model.land();
    advance(0.3);
    ASSERT_EQ(model.state(), ZuvudoState::idle);
    model.beginSeekingBone("bone");
    const double facing = model.facing();
    // While she is fetching, walls change neither her facing nor her state.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), facing);
    EXPECT_EQ(model.state(), ZuvudoState::walking);
}

TEST_F(ZuvudoModelTest, TheCeilingStopsOnlyARise) {
    model.release({0, 300});
    // An upward speed stops at the ceiling instead of bouncing.
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    model.release({0, -300});
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, -300);
}

TEST_F(ZuvudoModelTest, ALandingSettlesIntoIdle) {
    fly();
    advance(0.1);
    model.land();
    // Landing zeroes the velocity and shows the landing pose.
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_TRUE(model.presentation().landing);
    advance(0.22 - dt);
    EXPECT_EQ(model.state(), ZuvudoState::landing);
    model.step(dt);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    model.land();
    EXPECT_EQ(model.state(), ZuvudoState::idle) << "only a flight lands";
}

TEST_F(ZuvudoModelTest, PresentationAndActivityClassFollowTheStateAndEveryFetchIsRealtime) {
    struct Case {
        const char* name;
        std::function<void(ZuvudoModel&)> arrange;
        ZuvudoState state;
        GlimmetActivityClass activity;
        bool landing;
    };
    // Picking up and presenting leave the state idle but run in realtime. The presentation's third
    // value is 1 wherever the landing flag is set and 0 otherwise.
    const std::vector<Case> cases{
        {"idle", [](ZuvudoModel&) {}, ZuvudoState::idle, GlimmetActivityClass::idle, true},
        {"walking", [](ZuvudoModel& m) { for (int i = 0; i < 40; ++i) m.step(0.05); }, ZuvudoState::walking,
         GlimmetActivityClass::active, true},
        {"petting", [](ZuvudoModel& m) { m.beginPet(); }, ZuvudoState::petting, GlimmetActivityClass::active, true},
        {"grabbed", [](ZuvudoModel& m) { m.grab(); }, ZuvudoState::grabbed, GlimmetActivityClass::realtime, false},
        {"flying", [](ZuvudoModel& m) { m.leaveSupport(); }, ZuvudoState::flying, GlimmetActivityClass::realtime, false},
        {"landing", [](ZuvudoModel& m) { m.dropFromMagnet(); m.land(); }, ZuvudoState::landing,
         GlimmetActivityClass::realtime, true},
        {"picking up", [](ZuvudoModel& m) { m.beginPickingUp("bone"); }, ZuvudoState::idle,
         GlimmetActivityClass::realtime, true},
        {"presenting", [](ZuvudoModel& m) { m.beginPresenting("bone"); }, ZuvudoState::idle,
         GlimmetActivityClass::realtime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZuvudoModel m(ZuvudoTuning{}, {}, [] { return 0.9; });
        c.arrange(m);
        EXPECT_EQ(m.state(), c.state);
        EXPECT_EQ(m.simulationActivityClass(), c.activity);
        EXPECT_EQ(m.presentation(), (GlimmetPresentation{false, c.landing, c.landing ? 1.0 : 0.0}));
        EXPECT_FALSE(m.isParachuteVisible());
        EXPECT_FALSE(m.usesPointerMicroPhysics());
        EXPECT_EQ(m.isAirborne(), c.state == ZuvudoState::flying);
        EXPECT_EQ(m.isHeld(), c.state == ZuvudoState::grabbed);
    }
}

TEST_F(ZuvudoModelTest, StandStillStopsAWalkAndCancelsAFetch) {
    walk();
    // Stand-still ends the walk at once and holds the idle clock at 0.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    advance(5);
    EXPECT_EQ(model.state(), ZuvudoState::idle) << "the idle clock stands still";
    EXPECT_EQ(model.idleElapsed(), 0);

    model.setStandStillEnabled(false);
    model.beginSeekingBone("bone");
    ASSERT_TRUE(model.isFetching());
    // Turning stand-still on in the middle of a fetch cancels the fetch.
    model.setStandStillEnabled(true);
    EXPECT_FALSE(model.isFetching());
    EXPECT_EQ(model.state(), ZuvudoState::idle);
}

TEST_F(ZuvudoModelTest, APeekStopsHerWhereSheIsAndAGrabTakesHerOff) {
    walk();
    model.beginSeekingBone("bone");
    // The peek cancels both the fetch and the walk and takes her facing from the given -1.
    model.stickWindowPeek(WindowPeekPose::side, -1.0);
    EXPECT_EQ(model.windowPeek(), WindowPeekPose::side);
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_FALSE(model.isFetching());
    EXPECT_FALSE(model.wantsGroundMotion());
    advance(5);
    EXPECT_EQ(model.state(), ZuvudoState::idle) << "a peeking Zuvudo never sets off";

    // presentWindowPeek with a facing of 0 keeps her current facing.
    model.presentWindowPeek(WindowPeekPose::top, 0.0);
    EXPECT_EQ(model.windowPeek(), WindowPeekPose::top);
    EXPECT_EQ(model.facing(), -1) << "a zero facing keeps hers";
    // A grab clears the peek.
    model.grab();
    EXPECT_FALSE(model.windowPeek());
    // clearWindowPeek removes a peek that was presented without a facing.
    model.presentWindowPeek(WindowPeekPose::bottom, std::nullopt);
    model.clearWindowPeek();
    EXPECT_FALSE(model.windowPeek());
}

TEST_F(ZuvudoModelTest, DragFacingTurnsHerOnlyForARealDirection) {
    // Only the sign of a direction turns her; 0 and NaN leave her as she was.
    model.faceToward(-0.2);
    EXPECT_EQ(model.facing(), -1);
    for (double none : {0.0, std::nan("")}) {
        model.faceToward(none);
        EXPECT_EQ(model.facing(), -1);
    }
    model.faceToward(3);
    EXPECT_EQ(model.facing(), 1);
}

// MARK: The fetch

TEST_F(ZuvudoModelTest, SeekingTheBoneIsIgnoredWhileHeldFlyingLandingOrPeeking) {
    // Being held, flying, landing and peeking each refuse both seeking the bone and walking to it.
    const std::vector<std::function<void(ZuvudoModel&)>> busy{
        [](ZuvudoModel& m) { m.grab(); },
        [](ZuvudoModel& m) { m.release({10, 10}); },
        [](ZuvudoModel& m) { m.release({10, 10}); m.land(); },
        [](ZuvudoModel& m) { m.presentWindowPeek(WindowPeekPose::top, std::nullopt); },
    };
    for (std::size_t i = 0; i < busy.size(); ++i) {
        SCOPED_TRACE(i);
        ZuvudoModel m(ZuvudoTuning{}, {}, [] { return 0.9; });
        busy[i](m);
        const ZuvudoState before = m.state();
        m.beginSeekingBone("bone");
        EXPECT_FALSE(m.isFetching());
        m.beginWalkingToBone("bone");
        EXPECT_FALSE(m.isFetching()) << "walking to the bone seeks it first, with the same guards";
        EXPECT_EQ(m.state(), before);
    }
}

TEST_F(ZuvudoModelTest, SeekingWhilePettedEndsThePettingAndSetsOffAndRecordsTheThrow) {
    guideAt(ZuvudoGuideStep::bone, 1 | 2 | 4);
    model.beginPet();
    ASSERT_EQ(said(model), "Woof!");
    // Seeking ends the petting, clears the woof, starts a walk and sets the bone lesson bit.
    model.beginSeekingBone("bone-1");
    EXPECT_EQ(model.fetchPhase(), ZuvudoFetchPhase::seekingBone("bone-1"));
    EXPECT_EQ(model.state(), ZuvudoState::walking);
    EXPECT_EQ(model.petElapsed(), 0);
    EXPECT_TRUE(model.speechBubble().isNone());
    EXPECT_NE(lessons() & ZuvudoGuideLessonMask::bone, 0);
    EXPECT_FALSE(model.wantsGroundMotion()) << "the coordinator moves her";
    // The model moves nothing during a fetch; the coordinator positions her.
    EXPECT_EQ(model.step(0.05), (DesktopPoint{}));
}

TEST_F(ZuvudoModelTest, TheFetchRunsThroughItsPhasesWithTheBoneInHerMouthOnlyWhilePickingUpAndReturning) {
    guideAt(ZuvudoGuideStep::fetching, 1 | 2 | 4 | 8);
    model.beginSeekingBone("bone");
    // walkElapsed is read here so it can be checked unchanged after the move to walkingToBone.
    const double walked = model.walkElapsed();
    model.beginWalkingToBone("bone");
    EXPECT_EQ(model.fetchPhase(), ZuvudoFetchPhase::walkingToBone("bone")) << "the seek of that bone only moves on";
    EXPECT_EQ(model.walkElapsed(), walked);
    // The coordinator's tick adds 0.05 s to the walk clock.
    model.advanceFetchWalk(0.05);
    model.beginWalkingToBone("bone");
    EXPECT_EQ(model.walkElapsed(), 0.05) << "walking to the same bone again changes nothing";
    EXPECT_FALSE(model.isMouthHoldingBone());

    // Picking up stands her still with the bone in her mouth.
    model.beginPickingUp("bone");
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_TRUE(model.isMouthHoldingBone());
    // 0.45 s to take the bone: 58 steps of 1/128 s.
    for (int i = 0; i < 57; ++i) ASSERT_FALSE(model.advancePickup(dt)) << i;
    // 57 ticks reach about 0.445 s and the 58th about 0.453 s, the first tick past 0.45.
    EXPECT_TRUE(model.advancePickup(dt));

    // Returning walks her with the bone still in her mouth; the 640 is carried in the phase.
    model.beginReturning("bone", 640);
    EXPECT_EQ(model.fetchPhase(), ZuvudoFetchPhase::returning("bone", 640));
    EXPECT_EQ(model.state(), ZuvudoState::walking);
    EXPECT_TRUE(model.isMouthHoldingBone());
    for (int i = 0; i < 3; ++i) model.advanceFetchWalk(0.05);
    // Three ticks of 0.05 s make 0.15 s, which is one walk frame.
    EXPECT_EQ(model.walkFrame(), 1) << "the coordinator's ticks run the walk cycle";
    EXPECT_FALSE(model.advancePickup(0.05)) << "not picking up";

    model.beginPresenting("bone");
    // Presenting puts the bone down and stands her still.
    EXPECT_FALSE(model.isMouthHoldingBone());
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    // 0.55 s of presenting: 71 steps of 1/128 s.
    for (int i = 0; i < 70; ++i) ASSERT_FALSE(model.advancePresent(dt)) << i;
    EXPECT_EQ(lessons() & ZuvudoGuideLessonMask::fetching, 0);
    // The 71st tick, at about 0.555 s, ends the presentation and sets the fetching lesson bit.
    EXPECT_TRUE(model.advancePresent(dt));
    EXPECT_NE(lessons() & ZuvudoGuideLessonMask::fetching, 0);
    EXPECT_TRUE(model.advancePresent(0.05)) << "again, until the fetch is cancelled";

    model.cancelFetch();
    EXPECT_FALSE(model.isFetching());
    EXPECT_FALSE(model.advancePresent(0.05));
}

TEST_F(ZuvudoModelTest, WalkingToAnotherBoneSeeksItFirst) {
    model.beginSeekingBone("old");
    // Walking to a different bone seeks that bone first and then walks.
    model.beginWalkingToBone("new");
    EXPECT_EQ(model.fetchPhase(), ZuvudoFetchPhase::walkingToBone("new"));
    EXPECT_EQ(model.state(), ZuvudoState::walking);
}

TEST_F(ZuvudoModelTest, CancellingAFetchStopsAWalkButLeavesAHeldZuvudoHeld) {
    model.beginSeekingBone("bone");
    model.beginWalkingToBone("bone");
    // Cancelling a walk to the bone stops her where she is.
    model.cancelFetch();
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));

    model.beginSeekingBone("bone");
    model.grab();
    EXPECT_FALSE(model.isFetching()) << "a grab cancels the fetch";
    model.beginPickingUp("bone");
    model.grab();
    model.beginPresenting("bone");
    // The presentation puts her down; a fetch cancelled while she is held leaves her held.
    model.grab();
    EXPECT_EQ(model.state(), ZuvudoState::grabbed);
    // Cancelling while she is grabbed leaves the grab in place.
    model.cancelFetch();
    EXPECT_EQ(model.state(), ZuvudoState::grabbed);
}

TEST_F(ZuvudoModelTest, AThrowInTheMiddleOfAFetchFliesOnTheModelsOwnPhysics) {
    model.beginSeekingBone("bone");
    // A throw cancels the fetch, so her own physics move her again.
    model.release({0, 100});
    EXPECT_FALSE(model.isFetching());
    EXPECT_NE(model.step(0.05), (DesktopPoint{}));
}

// MARK: The guide

TEST_F(ZuvudoModelTest, GrabbingAndTossingAreLessonsAndTheNextPromptComesSoon) {
    auto store = guideAt(ZuvudoGuideStep::pickUp);
    // Grabbing her at pickUp completes that lesson and moves the guide to toss.
    model.grab();
    EXPECT_EQ(store->step(), ZuvudoGuideStep::toss);
    EXPECT_EQ(model.firstRunGuideStep(), ZuvudoGuideStep::toss);
    // The toss prompt appears after one tick while she is held.
    model.step(dt);
    EXPECT_EQ(said(model), "Great! Now toss me!") << "the toss prompt shows while she is held";

    // The toss sets its bit and moves the step on to contextMenu.
    model.release({100, 100});
    EXPECT_EQ(store->step(), ZuvudoGuideStep::contextMenu);
    EXPECT_TRUE(model.speechBubble().isNone()) << "nothing is said in the air";
    model.land();
    // After 0.3 s the 0.22 s landing is over; within 1.4 s more the context-menu prompt shows.
    advance(0.3);
    EXPECT_EQ(model.state(), ZuvudoState::idle);
    advance(1.4 + dt);
    EXPECT_EQ(said(model), std::string(ZuvudoTipCopy::guideContextMenu)) << "once she stands again";

    // Opening the menu completes contextMenu and moves the guide to bone; the guide stays active.
    model.recordGuideContextMenuOpened();
    EXPECT_EQ(store->step(), ZuvudoGuideStep::bone);
    EXPECT_TRUE(model.isFirstRunGuideActive());
}

TEST_F(ZuvudoModelTest, AFallFromASupportIsNoTossButTheMagnetsDropIs) {
    auto store = guideAt(ZuvudoGuideStep::pickUp);
    // Falling from a support starts a flight at zero speed without setting any lesson bit or
    // changing the step.
    model.leaveSupport();
    EXPECT_EQ(model.state(), ZuvudoState::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_EQ(lessons(), 0) << "nobody tossed her";
    EXPECT_EQ(store->step(), ZuvudoGuideStep::pickUp);
    model.land();
    // A magnet drop counts as both a grab and a toss and sets both bits.
    model.dropFromMagnet();
    EXPECT_EQ(model.state(), ZuvudoState::flying);
    EXPECT_EQ(lessons(), ZuvudoGuideLessonMask::pickUp | ZuvudoGuideLessonMask::toss);
}

TEST_F(ZuvudoModelTest, EnablingTheHeldStoreAgainKeepsThePromptCadenceAndRestartingGoesBackToTheWelcome) {
    auto store = guideAt(ZuvudoGuideStep::pickUp);
    // 1.0 s of the 1.4 s prompt delay passes before the same store is enabled again.
    advance(1.0);
    model.enableFirstRunGuide(store);
    // 0.4 s more completes the first 1.4 s, so enabling the store again did not restart the delay.
    advance(0.4 + dt);
    EXPECT_EQ(said(model), std::string(ZuvudoTipCopy::guidePickUp)) << "the first delay ran on";

    // Restarting returns to welcome, clears the bubble and waits the full delay before the welcome
    // prompt.
    model.restartFirstRunGuide();
    EXPECT_EQ(store->step(), ZuvudoGuideStep::welcome);
    EXPECT_TRUE(model.speechBubble().isNone());
    advance(1.4 + dt);
    EXPECT_EQ(said(model), std::string(ZuvudoTipCopy::guideWelcome));

    // Without a store, restarting and recording the context menu change nothing, and there is no
    // step.
    ZuvudoModel alone(ZuvudoTuning{}, {}, [] { return 0.9; });
    alone.restartFirstRunGuide();
    alone.recordGuideContextMenuOpened();
    EXPECT_FALSE(alone.isFirstRunGuideActive());
    EXPECT_FALSE(alone.firstRunGuideStep());
}

TEST_F(ZuvudoModelTest, AfterThePettingTheGuidePromptReturnsAtOnce) {
    guideAt(ZuvudoGuideStep::pickUp);
    model.beginPet();
    // After the 0.48 s petting she idles, and the next tick shows the pending prompt without the
    // 1.4 s wait.
    advance(0.48);
    ASSERT_EQ(model.state(), ZuvudoState::idle);
    model.step(dt);
    EXPECT_EQ(said(model), std::string(ZuvudoTipCopy::guidePickUp));
}

}  // namespace
