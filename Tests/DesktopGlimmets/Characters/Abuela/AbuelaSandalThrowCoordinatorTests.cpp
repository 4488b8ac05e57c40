// The sandal throw with fake hosts and frames: a throw at Grandson beat by beat (wind-up, near miss,
// bonk, catch, hug, cooldown), a throw at nobody, reduced motion, the interrupts and their cues, the hug's
// silent end, Grandson's mischief as a trigger, and the guards (a refused claim, re-entry, another
// Abuela's frames).

#include "AbuelaSandalThrowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace glimmets {
namespace {

using namespace sandaltest;
using Phase = GlimmetReturningPropSessionPhase;
using Reason = GlimmetReturningPropTeardownReason;

// One tick's length, and also the tolerance on every timed wait below.
constexpr double frame = Scene::frame;

// Counts exact matches, so a test can require that a cue fired just once.
std::size_t countOf(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), item));
}

TEST(AbuelaSandalThrow, AThrowAtGrandsonWindsUpSailsPastBonksHimComesHomeAndEndsInAHugThenACooldown) {
    Scene s;
    // With the default Scene the throw has a Grandson to aim at, so the targeted wind-up text is
    // expected.
    ASSERT_TRUE(s.request());
    EXPECT_EQ(s.announcements, (std::vector<std::string>{"Abuela notices. Sandal wind-up!"}));
    EXPECT_EQ(s.cues, (std::vector<std::string>{"abuela-sandal-wind-up"}));
    EXPECT_EQ(s.abuelaModel().state(), AbuelaState::attention);
    EXPECT_TRUE(s.abuelaModel().isWindUpPresentation());
    EXPECT_EQ(s.abuelaModel().facing(), 1) << "toward him";
    EXPECT_EQ(s.grandsonModel().state(), GrandsonState::attention);
    EXPECT_EQ(s.grandsonModel().facing(), -1) << "he looks at her";
    EXPECT_EQ(s.coordinator->target(), s.grandson);
    ASSERT_TRUE(s.coordinator->sessionId());
    EXPECT_TRUE(s.coordinator->sessionId()->starts_with("sandal-"));
    EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 1u);
    // The playfield is frozen at the screen's visible frame when the throw starts; the screen-move
    // cases later compare against it.
    EXPECT_EQ(s.coordinator->frozenPlayfield()->rect, Scene::screen().visibleFrame);
    // A second request while this throw is busy is refused.
    EXPECT_FALSE(s.request()) << "one throw at a time";

    // 0.62 s of wind-up, then the sandal leaves her hand at 55 % of her height.
    EXPECT_NEAR(s.until([&] { return s.coordinator->isFlying(); }), 0.62, frame);
    const auto& session = *s.coordinator->presentation().session();
    // The 0.28 matches the outbound wait below, and the 0.16 matches the last leg into her hand.
    EXPECT_EQ(session.inputs().tuning, (GlimmetReturningPropSessionTuning{0.28, 0, 0.36, 0, 0.16}));
    EXPECT_TRUE(session.inputs().contactEnabled);
    EXPECT_EQ(session.inputs().path->launch, (DesktopPoint{352, 44}));
    EXPECT_EQ(session.inputs().path->targetCenter, (DesktopPoint{552, 40}));
    EXPECT_EQ(session.inputs().returnAnchorPolicy, GlimmetReturningPropReturnAnchorPolicy::followLiveOwner);
    EXPECT_EQ(session.inputs().authoredArcAmplitude, 20);
    EXPECT_EQ(s.coordinator->presentation().driver().spinRadiansPerSecond(), 4.5);

    // Out 0.28 s to the near miss: he turns to her, pleased.
    s.grandsonModel().setFacing(1);
    EXPECT_NEAR(s.until([&] { return s.phase() != Phase::outbound; }), 0.28, frame);
    EXPECT_EQ(s.phase(), Phase::nearMiss);
    EXPECT_EQ(s.grandsonModel().facing(), -1);
    EXPECT_EQ(s.announcements.back(), "Sandal sails past. Grandson looks pleased.");
    EXPECT_EQ(s.cues.back(), "abuela-sandal-near-miss");

    // Back past him: one bonk; then 0.16 s into her hand.
    s.until([&] { return s.phase() == Phase::ownerReturn || !s.coordinator->isFlying(); });
    EXPECT_EQ(countOf(s.cues, "abuela-sandal-cartoon-impact"), 1u);
    EXPECT_EQ(countOf(s.announcements, "Cartoon sandal bonk!"), 1u);
    EXPECT_EQ(s.grandsonModel().state(), GrandsonState::surprised);
    EXPECT_EQ(s.grandsonModel().sandalHitExpression(), GrandsonSandalHitExpression::scorpion);
    EXPECT_EQ(s.abuelaModel().state(), AbuelaState::gesture);
    EXPECT_TRUE(s.abuelaModel().isCatchPresentation());
    EXPECT_EQ(s.announcements.back(), "Abuela catches the sandal.");
    EXPECT_EQ(s.cues.back(), "abuela-sandal-catch");
    // Two frames of slack, because the wait above may end partway through a frame.
    EXPECT_NEAR(s.until([&] { return !s.coordinator->isFlying(); }), 0.16, 2 * frame);

    // The hug: 0.6 s, facing each other; the sandal's panel is gone and its claim released.
    ASSERT_TRUE(s.coordinator->isHugging());
    EXPECT_FALSE(s.coordinator->presentation().session());
    EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 0u);
    // Both are set facing the wrong way, so the first hug step has to turn them toward each other.
    s.abuelaModel().faceToward(-1);
    s.grandsonModel().setFacing(1);
    EXPECT_TRUE(s.step());
    EXPECT_TRUE(s.abuelaModel().isReconcilePresentation());
    EXPECT_EQ(s.abuelaModel().facing(), 1);
    EXPECT_EQ(s.grandsonModel().facing(), -1);
    EXPECT_EQ(s.grandsonModel().state(), GrandsonState::surprised) << "still seeing stars: no pleased beat";
    EXPECT_EQ(s.announcements.back(), "Hug and all good again.");
    // One frame is added back because the step above already spent one frame of the 0.6 s hug.
    EXPECT_NEAR(s.until([&] { return !s.coordinator->isHugging(); }) + frame, 0.6, frame);
    EXPECT_EQ(countOf(s.cues, "abuela-sandal-cancel"), 0u);
    // Wind-up, near miss, impact and catch; the hug itself plays no cue.
    EXPECT_EQ(s.cues.size(), 4u);

    // 4 s of cooldown, counted once per pass and only in passes that tick her.
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4);
    EXPECT_FALSE(s.step());
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4 - frame);
    // A second tick of her frames with no new pass in between must not count the cooldown again.
    EXPECT_FALSE(s.coordinator->tick({*s.abuela, s.participants}, frame));
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4 - frame) << "no second count in the same pass";
    // Passes with no tick of her frames count nothing either.
    for (int i = 0; i < 10; ++i) s.coordinator->beginWorldInteractionPass(s.participants);
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4 - frame) << "passes without her tick count nothing";
    EXPECT_FALSE(s.request());
    s.until([&] { return s.coordinator->cooldownRemaining() <= 0; });
    EXPECT_TRUE(s.request());
}

TEST(AbuelaSandalThrow, AloneTheSandalFliesAtAnEmptySpotAheadOfHerAndBackWithoutABonkOrAHug) {
    // A Scene with no Grandson, so the throw has no one to aim at.
    Scene s(false);
    // She faces left, so the empty spot is mirrored to her left: 352 - 220 = 132 and 44 + 36 = 80.
    s.abuelaModel().faceToward(-1);
    ASSERT_TRUE(s.request());
    EXPECT_EQ(s.coordinator->target(), nullptr);
    EXPECT_EQ(s.announcements, (std::vector<std::string>{"Abuela winds up for a playful sandal toss."}));
    // Without a target the wind-up is 0.24 s instead of 0.62 s.
    EXPECT_DOUBLE_EQ(s.coordinator->windUpRemaining(), 0.24);
    EXPECT_EQ(s.abuelaModel().facing(), -1);
    EXPECT_NEAR(s.until([&] { return s.coordinator->isFlying(); }), 0.24, frame);
    const auto& inputs = s.coordinator->presentation().session()->inputs();
    EXPECT_EQ(inputs.path->targetCenter, (DesktopPoint{352 - 220, 44 + 36})) << "220 points ahead, 36 up";
    // With contact off, nothing can be bonked, and no target id is recorded.
    EXPECT_FALSE(inputs.contactEnabled);
    EXPECT_FALSE(inputs.identity.targetId);
    EXPECT_EQ(inputs.tuning.nearMissDuration, 0.06);

    // The flag is sticky, so a hug lasting only a single frame between checks would still be
    // caught.
    bool hugged = false;
    s.until([&] {
        hugged = hugged || s.coordinator->isHugging();
        return !s.coordinator->isBusy();
    });
    EXPECT_FALSE(hugged);
    EXPECT_EQ(s.cues, (std::vector<std::string>{"abuela-sandal-wind-up", "abuela-sandal-catch"}));
    EXPECT_EQ(s.announcements,
              (std::vector<std::string>{"Abuela winds up for a playful sandal toss.", "Abuela catches the sandal."}));
    EXPECT_TRUE(s.abuelaModel().isCatchPresentation());
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4);
    EXPECT_EQ(s.coordinator->owner(), nullptr);
    EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 0u);
}

TEST(AbuelaSandalThrow, WithReducedMotionTheSandalNeitherSpinsNorArcsAndMissesByTwentySixAndFourteen) {
    Scene s;
    s.reduced = true;
    ASSERT_TRUE(s.request());
    EXPECT_EQ(s.coordinator->presentationProfile(), AbuelaSandalThrowPresentationProfile::reducedMotion);
    // The reduced-motion wind-up lasts 0.34 s.
    EXPECT_DOUBLE_EQ(s.coordinator->windUpRemaining(), 0.34);
    s.until([&] { return s.coordinator->isFlying(); });
    const auto& session = *s.coordinator->presentation().session();
    EXPECT_EQ(s.coordinator->presentation().driver().spinRadiansPerSecond(), 0);
    EXPECT_EQ(session.arcAmplitude(), 0);
    const DesktopPoint launch{352, 44}, target{552, 40};
    // d is the line of flight from her hand to his centre, here (200, -4), and u is d made unit
    // length.
    const DesktopPoint d = target - launch;
    const DesktopPoint u = d / std::hypot(d.x, d.y);
    const DesktopPoint miss = session.inputs().path->nearMiss - target;
    // The dot product with u gives how far the miss point lies past his centre along the flight.
    EXPECT_NEAR(miss.x * u.x + miss.y * u.y, 14, 1e-9) << "beyond him";
    // The 2D cross product gives the sideways offset from the line of flight.
    EXPECT_NEAR(-miss.x * u.y + miss.y * u.x, 26, 1e-9) << "on the left of the line of flight";
}

// Each interrupt, during the wind-up and during the flight: the cancel cue, the reason, the cooldown,
// the claim released and the sandal gone.
TEST(AbuelaSandalThrow, EveryInterruptCancelsWithItsReasonACueAndTheCooldown) {
    // Each case pairs an interrupt with the teardown reason it must produce.
    struct Case {
        const char* name;
        std::function<void(Scene&)> interrupt;
        Reason reason;
    };
    const std::vector<Case> cases{
        {"owner dragged", [](Scene& s) { s.abuela->dragging = true; }, Reason::userGrabbedOwner},
        {"owner dragged out of sight",
         [](Scene& s) {
             s.abuela->dragging = true;
             s.abuela->visible = false;
         },
         Reason::userGrabbedOwner},
        {"Grandson dragged", [](Scene& s) { s.grandson->dragging = true; }, Reason::userGrabbedTarget},
        {"owner put away", [](Scene& s) { s.abuela->visible = false; }, Reason::putAwayOrGone},
        {"Grandson put away", [](Scene& s) { s.grandson->visible = false; }, Reason::putAwayOrGone},
        {"owner removed", [](Scene& s) { s.coordinator->participantRemoved(*s.abuela); }, Reason::putAwayOrGone},
        {"magnet on her", [](Scene& s) { s.abuela->magnet = true; }, Reason::magnetPreempt},
        {"magnet on him", [](Scene& s) { s.grandson->magnet = true; }, Reason::magnetPreempt},
        {"screens moved",
         [](Scene& s) {
             GlimmetScreen moved = Scene::screen();
             // A shift of 1.5 points is more than the one-point slack the screen-nudge test
             // allows, so the frozen playfield no longer matches.
             moved.visibleFrame.y += 1.5;
             s.screens.setScreens({moved});
         },
         Reason::displayDiscontinuity},
        {"dismissed", [](Scene& s) { s.coordinator->dismiss(); }, Reason::higherPriorityTakeover},
    };
    // Every interrupt is run twice, once during the wind-up and once in flight.
    for (bool inFlight : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inFlight ? " in flight" : " winding up"));
            Scene s;
            ASSERT_TRUE(s.request());
            if (inFlight) s.until([&] { return s.coordinator->isFlying(); });
            // One step first, so the interrupt lands on a throw that is already running.
            s.step();
            ASSERT_TRUE(s.coordinator->isBusy());
            c.interrupt(s);
            // Some interrupts are flags the coordinator only reads on its next pass, so a step is
            // needed to apply them.
            s.step();
            EXPECT_EQ(s.coordinator->lastFinishReason(), c.reason);
            EXPECT_EQ(countOf(s.cues, "abuela-sandal-cancel"), 1u);
            EXPECT_FALSE(s.coordinator->isBusy());
            // In every case, exactly one frame of cooldown has been counted by the step that
            // follows the interrupt.
            EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4 - frame) << "counted from the next tick";
            EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 0u);
            EXPECT_FALSE(s.coordinator->presentation().session());
            EXPECT_FALSE(s.coordinator->sessionId());
            EXPECT_EQ(s.coordinator->owner(), nullptr);
        }
    }
}

// Moving the frame by one point and shrinking its height by one stay within the slack, so the
// throw is not cancelled.
TEST(AbuelaSandalThrow, ScreensThatMoveByAPointOrLessAndSoundOffCancelNothingAndPlayNothing) {
    Scene s;
    s.sound = false;
    GlimmetScreen nudged = Scene::screen();
    nudged.visibleFrame.x += 1;
    // Both changes are under the cancel threshold, so the throw runs to its end even though the
    // frame changed.
    nudged.visibleFrame.height -= 1;
    ASSERT_TRUE(s.request());
    s.screens.setScreens({nudged});
    s.until([&] { return !s.coordinator->isBusy(); });
    EXPECT_FALSE(s.coordinator->lastFinishReason()) << "the throw ran to its end";
    EXPECT_TRUE(s.cues.empty());
    // Turning sound off stops the cues but leaves the spoken announcements.
    EXPECT_EQ(s.announcements.size(), 5u) << "wind-up, near miss, bonk, catch and hug are still announced";
}

TEST(AbuelaSandalThrow, TheHugEndsSilentlyWhenGrandsonIsPutAwayOrEitherIsTakenHold) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> end;
    };
    const std::vector<Case> cases{
        {"Grandson put away", [](Scene& s) { s.coordinator->participantRemoved(*s.grandson); }},
        {"Grandson hidden", [](Scene& s) { s.grandson->visible = false; }},
        {"Abuela grabbed",
         [](Scene& s) {
             s.abuela->dragging = true;
             // Taking hold of her goes through the model's grab and the coordinator's manipulation
             // callback, as the real drag does.
             s.abuelaModel().grab();
             s.coordinator->participantBeganDirectManipulation(*s.abuela);
         }},
        {"Grandson on a magnet", [](Scene& s) { s.grandson->magnet = true; }},
        {"dismissed", [](Scene& s) { s.coordinator->dismiss(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.request());
        s.until([&] { return s.coordinator->isHugging(); });
        // One more step makes sure the hug is under way and not on its last frame.
        s.step();
        ASSERT_TRUE(s.coordinator->isHugging());
        c.end(s);
        // A pass with no tick ends the hug, so the cooldown is still the full 4 s.
        s.coordinator->beginWorldInteractionPass(s.participants);
        EXPECT_FALSE(s.coordinator->isHugging());
        // A hug that ends early is not a cancel: it plays no cue and leaves no finish reason.
        EXPECT_EQ(countOf(s.cues, "abuela-sandal-cancel"), 0u);
        EXPECT_FALSE(s.coordinator->lastFinishReason());
        EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 4);
        EXPECT_EQ(s.coordinator->owner(), nullptr);
    }
}

TEST(AbuelaSandalThrow, GrandsonsMischiefStartsOneThrowPerBatchAndIsDroppedWhileBusy) {
    Scene s;
    const Uuid him = s.grandsonModel().instanceID();
    // Two records in one batch start just one throw.
    s.record(him);
    s.record(him);
    s.step();
    EXPECT_TRUE(s.coordinator->isWindingUp());
    EXPECT_EQ(s.coordinator->target(), s.grandson);
    EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 1u);
    EXPECT_EQ(countOf(s.announcements, "Abuela notices. Sandal wind-up!"), 1u);

    s.until([&] { return s.coordinator->isFlying(); });
    s.record(him);
    s.step();
    // The log is still drained while she is busy, so this mischief is dropped rather than saved
    // for later.
    EXPECT_TRUE(HarmlessMischiefLog::consumeNew().empty()) << "drained";
    s.until([&] { return !s.coordinator->isBusy(); });
    s.record(him);
    s.step();
    EXPECT_FALSE(s.coordinator->isBusy()) << "mischief during the cooldown is dropped too";
    s.until([&] { return s.coordinator->cooldownRemaining() <= 0; });
    // Two steps after the cooldown are enough to show that nothing was queued and now fires.
    s.step();
    s.step();
    EXPECT_FALSE(s.coordinator->isBusy()) << "nothing was queued";
    EXPECT_EQ(countOf(s.announcements, "Abuela notices. Sandal wind-up!"), 1u);
}

TEST(AbuelaSandalThrow, MischiefFarFromEveryAbuelaStartsNothingAndTheNamedGrandsonIsPreferred) {
    {
        Scene s;
        // He is placed at 1300, well beyond the 920-point reach of the Abuela at 300.
        s.grandson->frame.x = 300 + 1000;
        s.record(s.grandsonModel().instanceID());
        s.step();
        EXPECT_FALSE(s.coordinator->isBusy()) << "no Abuela within 920 points of him";
        // A request from the menu goes around the distance rule but aims at nobody.
        ASSERT_TRUE(s.request()) << "her menu still throws";
        EXPECT_EQ(s.coordinator->target(), nullptr) << "at nobody: he is too far";
        EXPECT_EQ(s.announcements.back(), "Abuela winds up for a playful sandal toss.");
    }
    {
        Scene s;
        s.grandson->frame.x = 800;
        // This Grandson is closer to her than the one at 800 who made the mischief.
        Creature& nearer = s.add("grandson", calmGrandson(), {430, 0, 104, 80});
        s.record(s.grandsonModel().instanceID());
        s.step();
        EXPECT_EQ(s.coordinator->target(), s.grandson) << "the one who did it, not the nearer one";
        EXPECT_NE(s.coordinator->target(), &nearer);
    }
    {
        // Mischief by a Grandson the user is dragging starts nothing.
        Scene s;
        // While the user is dragging him, his mischief starts nothing.
        s.grandson->dragging = true;
        s.record(s.grandsonModel().instanceID());
        s.step();
        EXPECT_FALSE(s.coordinator->isBusy());
    }
}

TEST(AbuelaSandalThrow, ARefusedRequestChangesNothing) {
    Scene s;
    // An empty identifier cannot be used for the sandal's ownership claim, so the request fails.
    Creature& nameless = s.add("", calmAbuela(), {100, 0, 104, 80});
    EXPECT_FALSE(s.request(&nameless)) << "the sandal's claim needs the thrower's id";
    Creature& hidden = s.add("abuela", calmAbuela(), {700, 0, 104, 80});
    hidden.visible = false;
    EXPECT_FALSE(s.request(&hidden));
    EXPECT_FALSE(s.request(s.grandson)) << "only an Abuela throws";
    EXPECT_FALSE(s.coordinator->isBusy());
    EXPECT_FALSE(s.coordinator->sessionId());
    EXPECT_EQ(s.coordinator->ownership().activeSessionCount(), 0u);
    // None of the refused requests started the cooldown.
    EXPECT_DOUBLE_EQ(s.coordinator->cooldownRemaining(), 0);
    EXPECT_TRUE(s.cues.empty());
    EXPECT_TRUE(s.announcements.empty());
    // The nameless Abuela's model was never moved to attention.
    EXPECT_EQ(static_cast<AbuelaModel&>(nameless.behavior()).state(), AbuelaState::idle);
    EXPECT_EQ(s.grandsonModel().state(), GrandsonState::idle);
}

TEST(AbuelaSandalThrow, ATeardownIsNotReenteredAndAnotherAbuelasFramesMoveNothing) {
    Scene s;
    Creature& other = s.add("abuela", calmAbuela(), {900, 0, 104, 80});
    ASSERT_TRUE(s.request());
    const double windUp = s.coordinator->windUpRemaining();
    // Thirty frames ticked with the other Abuela's context leave this throw's wind-up where it
    // was.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(s.coordinator->tick({other, s.participants}, frame));
    EXPECT_DOUBLE_EQ(s.coordinator->windUpRemaining(), windUp) << "the throw runs on its thrower's frames";

    int nested = 0;
    // Dismissing from inside the cancel cue tries to re-enter the teardown while it is still
    // running.
    s.onCue = [&](const std::string& stem) {
        if (stem != "abuela-sandal-cancel") return;
        ++nested;
        s.coordinator->dismiss();  // while the first teardown runs
    };
    s.coordinator->dismiss();
    // The nested dismiss ran once and is ignored, so only one cancel cue plays and the first
    // reason is kept.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(countOf(s.cues, "abuela-sandal-cancel"), 1u);
    EXPECT_FALSE(s.coordinator->isBusy());
    EXPECT_EQ(s.coordinator->lastFinishReason(), Reason::higherPriorityTakeover);
}

}  // namespace
}  // namespace glimmets
