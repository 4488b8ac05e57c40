// Ruzara and the pointer: soft and hard contacts with the throw, one answer per threat, the eyes and
// the near-field casts, what keeps him from reacting, and the ways a rivalry ends.

#include "RuzaraTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace glimmets;
using ruzara_test::RuzaraRig;

namespace {

using S = RuzaraState;
using P = RuzaraPointerRivalryPhase;
using R = GlimmetPointerRelation;
using Gaze = GlimmetInteractiveEyeGaze;

// A swipe through his body at the given velocity, the pointer 40 points to his right.
RuzaraPointerRivalryInput swipe(DesktopPoint velocity, bool continuous = true, bool crossed = true) {
    // Fields in order: relation, horizontal and vertical offsets to the pointer, pointer velocity,
    // whether the motion was continuous and whether it crossed his body. Continuous false stands
    // for a pointer that jumped; crossed false stands for one passing beside him.
    return {R::contact, 40, 0, velocity, continuous, crossed};
}
// A pointer resting at an offset from his centre.
RuzaraPointerRivalryInput resting(double horizontal, double vertical, R relation = R::near) {
    // Zero velocity, continuous and not crossing, so only the offset and the relation matter.
    return {relation, horizontal, vertical, {}, true, false};
}
RuzaraPointerRivalryInput gone() { return resting(500, 0, R::outside); }

// Opt-in setting under which a nearby pointer draws a conjuration without any contact.
RuzaraTuning nearFieldFight() {
    RuzaraTuning::Config config;
    config.pointerRivalry.nearFieldFightEnabled = true;
    return RuzaraTuning(config);
}

using ruzara_test::isIdle;
bool isClear(const RuzaraModel& m) { return m.pointerRivalryPhase() == P::clear; }

}  // namespace

// Speed decides the answer whatever its direction: 2300 is ignored, 2500 and 3000 make him reel,
// 4300 and 5000 throw him. Both answers play the dizzy pose with a 0.72 s cooldown. A reel ends
// idle after 0.34 s, while a hard hit throws him at 0.16 s, 420 sideways in the swipe's direction
// and 300 upward. A jump or a swipe beside him is no contact, yet every input here still reports a
// change.
TEST(RuzaraPointerRivalry, SwipesAreAnsweredByTheirSpeed) {
    struct Case {
        std::string name;
        RuzaraPointerRivalryInput input;
        P phase;
        std::optional<DesktopPoint> thrown;  // the release after the hit; none: he settles without one
    };
    const Case cases[] = {
        {"too slow", swipe({2300, 0}), P::clear, {}},
        {"2500 reels", swipe({2500, 0}), P::softContact, {}},
        {"3000 reels", swipe({0, -3000}), P::softContact, {}},
        {"5000 throws right", swipe({5000, 0}), P::hardContact, DesktopPoint{420, 300}},
        {"4300 throws left", swipe({-4300, 0}), P::hardContact, DesktopPoint{-420, 300}},
        {"a jump is no contact", swipe({5000, 0}, false), P::clear, {}},
        {"passing beside him", swipe({5000, 0}, true, false), P::clear, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuzaraRig rig;
        EXPECT_TRUE(rig->updatePointerRivalry(c.input)) << "the pointer came in";
        EXPECT_EQ(rig->pointerRivalryPhase(), c.phase);
        if (c.phase == P::clear) {
            EXPECT_EQ(rig->state(), S::idle);
            continue;
        }
        EXPECT_EQ(rig->state(), S::personality);
        EXPECT_EQ(rig->activeAction(), RuzaraAction::dizzy);
        EXPECT_EQ(rig->pointerReactionCooldownRemaining(), 0.72);
        if (c.phase == P::hardContact) {
            // The step that throws him already moves him by the throw: with no movement he would still
            // stand on the floor, and the host lands an airborne creature it finds there.
            double elapsed = 0;
            // Steps of 0.001 s time the throw finely, hence the 0.0025 tolerance. The throwing
            // step is expected to move him by exactly the throw velocity times dt and to leave his
            // velocity equal to the throw, with no gravity taken off in that step.
            DesktopPoint lift;
            while (rig->state() != S::flying && elapsed < 1) {
                lift = rig->step(0.001);
                elapsed += 0.001;
            }
            EXPECT_NEAR(elapsed, 0.16, 0.0025);
            EXPECT_NEAR(lift.x, c.thrown->x * 0.001, 1e-9);
            EXPECT_NEAR(lift.y, c.thrown->y * 0.001, 1e-9) << "off the floor";
            EXPECT_EQ(rig->velocity(), *c.thrown);
            EXPECT_EQ(rig->facing(), c.thrown->x > 0 ? 1 : -1);
            EXPECT_EQ(rig->pointerRivalryPhase(), P::waitingForClear);
        } else {
            EXPECT_NEAR(rig.runUntil(isIdle, 1), 0.34, 0.0025);
        }
    }
}

// In both cases the reel pose ends at 0.34 s. With the pointer staying near, the 0.28 s between
// casts ends at 0.62 s, before the 0.72 s cooldown; the later gone update therefore clears him at
// once, because the cooldown has run out by then.
TEST(RuzaraPointerRivalry, AReelingClearsOnlyAfterTheCooldownAndOnceThePointerIsOut) {
    // The pointer leaves at once: the rivalry clears 0.72 s after the contact.
    RuzaraRig left;
    left->updatePointerRivalry(swipe({3000, 0}));
    EXPECT_TRUE(left->updatePointerRivalry(gone()));
    EXPECT_NEAR(left.runUntil(isIdle, 1), 0.34, 0.0025);
    EXPECT_EQ(left->pointerRivalryPhase(), P::waitingForClear);
    EXPECT_EQ(left->simulationActivityClass(), GlimmetActivityClass::active);
    // The 0.34 s already spent plus the time to clear should add up to the 0.72 s cooldown.
    EXPECT_NEAR(0.34 + left.runUntil(isClear, 2), 0.72, 0.005);
    EXPECT_EQ(left->gaze(), Gaze::center);

    // The pointer lingers: on guard between casts, then waiting, until it has gone.
    RuzaraRig stays;
    stays->updatePointerRivalry(swipe({3000, 0}));
    stays->updatePointerRivalry(resting(60, 0));
    EXPECT_NEAR(stays.runUntil(isIdle, 1), 0.34, 0.0025);
    EXPECT_EQ(stays->pointerRivalryPhase(), P::betweenCasts);
    EXPECT_NEAR(stays.runUntil([](const RuzaraModel& m) { return m.pointerRivalryPhase() == P::waitingForClear; }, 1),
                0.28, 0.0025);
    stays.run(3);
    EXPECT_EQ(stays->pointerRivalryPhase(), P::waitingForClear) << "the pointer is still near";
    EXPECT_TRUE(stays->updatePointerRivalry(gone()));
    EXPECT_EQ(stays->pointerRivalryPhase(), P::clear);
}

// Only the last argument of the reduced-motion tuning matters here. The throw is held back only
// when reduced motion is on and launch suppression is set, and in every case the hit ends the pose
// at 0.16 s and leaves the rivalry waiting for clear.
TEST(RuzaraPointerRivalry, ReducedMotionKeepsTheHitButMayHoldBackTheThrow) {
    struct Case {
        bool reducedMotion;
        bool suppressLaunch;
        S after;
    };
    for (const Case& c : {Case{true, true, S::idle}, Case{true, false, S::flying}, Case{false, true, S::flying}}) {
        SCOPED_TRACE(testing::Message() << c.reducedMotion << c.suppressLaunch);
        RuzaraTuning::Config config;
        config.reducedMotion = RuzaraReducedMotionTuning(8, 1.35, 1.2, c.suppressLaunch);
        RuzaraRig rig{RuzaraTuning(config)};
        rig->setReducedMotionEnabled(c.reducedMotion);
        rig->updatePointerRivalry(swipe({5000, 0}));
        EXPECT_EQ(rig->activeAction(), RuzaraAction::dizzy);
        EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return m.state() != S::personality; }, 1), 0.16, 0.0025);
        EXPECT_EQ(rig->state(), c.after);
        EXPECT_EQ(rig->pointerRivalryPhase(), P::waitingForClear);
    }
}

// One threat allows one reel and one throw. A second soft swipe during the reel is refused without
// restarting it, and a hard one after the reel is taken. Swipes during the hard pose are refused,
// and once he has landed even a 5000 swipe is refused while the rivalry waits for the pointer to
// clear.
TEST(RuzaraPointerRivalry, EachThreatGetsOneSoftAnswerAndOneHardOne) {
    RuzaraRig rig;
    ASSERT_TRUE(rig->updatePointerRivalry(swipe({3000, 0})));
    rig.run(0.2);
    EXPECT_FALSE(rig->updatePointerRivalry(swipe({3000, 0}))) << "a second soft swipe is ignored";
    EXPECT_NEAR(0.2 + rig.runUntil(isIdle, 1), 0.34, 0.0025) << "the first pose was not restarted";
    EXPECT_EQ(rig->pointerRivalryPhase(), P::betweenCasts);

    EXPECT_TRUE(rig->updatePointerRivalry(swipe({4500, 0})));
    EXPECT_EQ(rig->pointerRivalryPhase(), P::hardContact);
    rig.run(0.05);
    EXPECT_FALSE(rig->updatePointerRivalry(swipe({4500, 0})));
    EXPECT_FALSE(rig->updatePointerRivalry(swipe({3000, 0})));
    // The 0.05 s already run plus the remainder should put the throw 0.16 s after the hard hit.
    EXPECT_NEAR(0.05 + rig.runUntil([](const RuzaraModel& m) { return m.state() == S::flying; }, 1), 0.16, 0.0025);
    rig->land();
    rig.runUntil(isIdle);
    EXPECT_FALSE(rig->updatePointerRivalry(swipe({5000, 0}))) << "the threat already took its hit";
    EXPECT_EQ(rig->pointerRivalryPhase(), P::waitingForClear);
}

// Between casts, a resting pointer turns him by the sign of its horizontal offset.
TEST(RuzaraPointerRivalry, BetweenCastsHeFacesThePointer) {
    RuzaraRig rig;
    rig->updatePointerRivalry(swipe({3000, 0}));
    rig.runUntil(isIdle);
    ASSERT_EQ(rig->pointerRivalryPhase(), P::betweenCasts);
    rig->updatePointerRivalry(resting(-60, 0));
    EXPECT_EQ(rig->facing(), -1);
    rig->updatePointerRivalry(resting(60, 0));
    EXPECT_EQ(rig->facing(), 1);
}

// Neither lively ambience nor dance mode can move him while a rivalry is open. Ten seconds of
// steps give no motion, no state other than idle and no dance phrase, and he stays in the active
// class.
TEST(RuzaraPointerRivalry, AnOpenRivalryHoldsHimStillAndActive) {
    RuzaraRig rig;
    rig.policy.ambientFrequencyClass = GlimmetActivityFrequencyClass::lively;
    rig->updatePointerRivalry(swipe({3000, 0}));
    rig->updatePointerRivalry(resting(60, 0));
    rig.runUntil(isIdle);
    rig->setDanceModeEnabled(true);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(rig->step(0.01), (DesktopPoint{}));
        ASSERT_EQ(rig->state(), S::idle) << "no walk, dance or pose at step " << i;
    }
    EXPECT_NE(rig->pointerRivalryPhase(), P::clear);
    EXPECT_EQ(rig->simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(rig->activeDancePhrase());
}

// Without the near-field fight, a pointer that crosses nothing only sets the gaze. Clearly to one
// side gives left or right, clearly above or below gives up or down, a diagonal (20, -20) stays
// centre, and outside centres it. The update reports a change exactly when the gaze or the
// relation differs from before.
TEST(RuzaraPointerRivalry, ByDefaultALingeringPointerOnlyMovesHisEyes) {
    struct Case {
        RuzaraPointerRivalryInput input;
        Gaze gaze;
    };
    RuzaraRig rig;
    R lastRelation = R::outside;
    for (const Case& c : {Case{resting(60, 10), Gaze::right}, Case{resting(-60, 10), Gaze::left},
                          Case{resting(10, 50), Gaze::up}, Case{resting(5, -50), Gaze::down},
                          Case{resting(20, -20), Gaze::center}, Case{resting(60, 0, R::contact), Gaze::right},
                          Case{resting(60, 0, R::outside), Gaze::center}}) {
        SCOPED_TRACE(testing::Message() << c.input.horizontalDirectionToPointer << ", " << c.input.verticalDirectionToPointer);
        // Computed before the update; lastRelation starts as outside to match a fresh rig.
        const bool news = rig->gaze() != c.gaze || lastRelation != c.input.relation;
        lastRelation = c.input.relation;
        EXPECT_EQ(rig->updatePointerRivalry(c.input), news);
        EXPECT_EQ(rig->gaze(), c.gaze);
        rig.run(1);
        EXPECT_EQ(rig->pointerRivalryPhase(), P::clear);
        EXPECT_EQ(rig->conjurationPhase(), RuzaraConjurationPhase::inactive);
    }
}

// With the near-field fight on, a resting pointer starts a defence at once: a conjuring pose
// facing the pointer. Contacts during it only turn his eyes, and when the cast ends the rivalry
// waits for clear. If the pointer left during the cast, it clears 0.72 s after the cast ended;
// otherwise it clears only when an update reports the pointer gone.
TEST(RuzaraPointerRivalry, TheNearFieldFightCastsAtOnceAndClearsAfterThePointerLeft) {
    struct Case {
        std::string name;
        bool leavesDuringTheCast;
    };
    for (const Case& c : {Case{"pointer stays", false}, Case{"pointer leaves early", true}}) {
        SCOPED_TRACE(c.name);
        RuzaraRig rig{nearFieldFight()};
        ASSERT_TRUE(rig->updatePointerRivalry(resting(-60, 0)));
        EXPECT_EQ(rig->pointerRivalryPhase(), P::defending);
        EXPECT_EQ(rig->state(), S::personality);
        EXPECT_NE(rig->conjurationPhase(), RuzaraConjurationPhase::inactive);
        EXPECT_EQ(rig->facing(), -1);
        rig->updatePointerRivalry(swipe({5000, 0}));
        EXPECT_EQ(rig->pointerRivalryPhase(), P::defending) << "contacts wait while he conjures";
        EXPECT_EQ(rig->gaze(), Gaze::right);
        if (c.leavesDuringTheCast) rig->updatePointerRivalry(gone());
        ASSERT_GT(rig.runUntil([](const RuzaraModel& m) { return m.conjurationPhase() == RuzaraConjurationPhase::inactive; }), 0);
        EXPECT_EQ(rig->pointerRivalryPhase(), P::waitingForClear) << "not at the cast's end";
        if (c.leavesDuringTheCast) {
            EXPECT_NEAR(rig.runUntil(isClear, 2), 0.72, 0.0025);
        } else {
            rig.run(2);
            EXPECT_EQ(rig->pointerRivalryPhase(), P::waitingForClear);
            EXPECT_TRUE(rig->updatePointerRivalry(gone()));
            EXPECT_EQ(rig->pointerRivalryPhase(), P::clear);
        }
    }
}

// After a reel with the pointer resting near, the 0.28 s between casts ends in a fresh defence and
// a new conjuration.
TEST(RuzaraPointerRivalry, ARestingPointerDrawsAnotherCastAfterTheRest) {
    RuzaraRig rig{nearFieldFight()};
    rig->updatePointerRivalry(swipe({3000, 0}));
    rig->updatePointerRivalry(resting(60, 0));
    rig.runUntil(isIdle);
    ASSERT_EQ(rig->pointerRivalryPhase(), P::betweenCasts);
    EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return m.pointerRivalryPhase() == P::defending; }), 0.28, 0.0025);
    EXPECT_NE(rig->conjurationPhase(), RuzaraConjurationPhase::inactive);
}

// Held, airborne, landing, teleporting, posing or conjuring, he meets even a 5000 swipe only with
// his eyes. The update reports the gaze change, the rivalry stays clear, and his state and action
// are untouched. Every case uses the same tuning so that the teleport can be reached.
TEST(RuzaraPointerRivalry, BusyHeOnlyWatchesThePointer) {
    struct Case {
        std::string name;
        std::function<void(RuzaraRig&)> busy;
    };
    const Case cases[] = {
        {"grabbed", [](RuzaraRig& r) { r->grab(); }},
        {"flying", [](RuzaraRig& r) { r->release({100, 200}); }},
        {"landing",
         [](RuzaraRig& r) {
             r->release({100, 200});
             r->land();
         }},
        {"teleporting", [](RuzaraRig& r) { ruzara_test::danceIntoTeleport(r); }},
        {"one-shot pose", [](RuzaraRig& r) { r->startAction(RuzaraAction::clap); }},
        {"conjuring", [](RuzaraRig& r) { r->startConjuration(RuzaraConjurationObject::cactus); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuzaraRig rig{ruzara_test::bridgeEveryPhrase()};
        c.busy(rig);
        const S state = rig->state();
        const RuzaraAction action = rig->activeAction();
        EXPECT_TRUE(rig->updatePointerRivalry(swipe({5000, 0}))) << "the eyes turn";
        EXPECT_EQ(rig->gaze(), Gaze::right);
        EXPECT_EQ(rig->pointerRivalryPhase(), P::clear);
        EXPECT_EQ(rig->state(), state);
        EXPECT_EQ(rig->activeAction(), action);
    }
}

// A peek with no rivalry running refuses a swipe and changes nothing. A peek during a reel makes
// the next update end the reel, returning him to idle with his eyes centred.
TEST(RuzaraPointerRivalry, AWindowPeekEndsARivalryAtTheNextUpdate) {
    RuzaraRig rig;
    rig->presentWindowPeek(WindowPeekPose::top, 1);
    EXPECT_FALSE(rig->updatePointerRivalry(swipe({3000, 0}))) << "nothing runs: nothing to end";

    RuzaraRig reeling;
    reeling->updatePointerRivalry(swipe({3000, 0}));
    reeling->presentWindowPeek(WindowPeekPose::top, 1);
    EXPECT_TRUE(reeling->updatePointerRivalry(swipe({3000, 0})));
    EXPECT_EQ(reeling->pointerRivalryPhase(), P::clear);
    EXPECT_EQ(reeling->state(), S::idle);
    EXPECT_EQ(reeling->gaze(), Gaze::center);
}

// Cancel works from every phase. It leaves him clear, centred and idle with no cooldown or
// conjuration, drops a pending throw, and lets the next threat be answered at once. The waiting
// case runs 0.7 s, which is past 0.62 s (the 0.34 s pose plus 0.28 s between casts) but short of
// the 0.72 s cooldown.
TEST(RuzaraPointerRivalry, CancelEndsEveryPhase) {
    struct Case {
        std::string name;
        bool nearField;
        std::function<void(RuzaraRig&)> reach;
        P phase;
    };
    const Case cases[] = {
        {"soft contact", false, [](RuzaraRig& r) { r->updatePointerRivalry(swipe({3000, 0})); }, P::softContact},
        {"hard contact", false, [](RuzaraRig& r) { r->updatePointerRivalry(swipe({5000, 0})); }, P::hardContact},
        {"between casts", false,
         [](RuzaraRig& r) {
             r->updatePointerRivalry(swipe({3000, 0}));
             r.runUntil(isIdle);
         },
         P::betweenCasts},
        {"waiting for clear", false,
         [](RuzaraRig& r) {
             r->updatePointerRivalry(swipe({3000, 0}));
             r.run(0.7);
         },
         P::waitingForClear},
        {"defending", true, [](RuzaraRig& r) { r->updatePointerRivalry(resting(60, 0)); }, P::defending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RuzaraRig rig{c.nearField ? nearFieldFight() : RuzaraTuning()};
        c.reach(rig);
        ASSERT_EQ(rig->pointerRivalryPhase(), c.phase);
        rig->cancelPointerRivalry();
        EXPECT_EQ(rig->pointerRivalryPhase(), P::clear);
        EXPECT_EQ(rig->gaze(), Gaze::center);
        EXPECT_EQ(rig->state(), S::idle);
        EXPECT_EQ(rig->pointerReactionCooldownRemaining(), 0);
        EXPECT_EQ(rig->conjurationPhase(), RuzaraConjurationPhase::inactive);
        rig.run(0.5);
        EXPECT_NE(rig->state(), S::flying) << "a cancelled hit throws nobody";
        EXPECT_TRUE(rig->updatePointerRivalry(swipe({3000, 0}))) << "a new threat is answered at once";
    }
}

// Cancelling a rivalry leaves a dance teleport alone: the disappearance and the phase action carry
// on.
TEST(RuzaraPointerRivalry, CancelLeavesADanceTeleportRunning) {
    RuzaraRig rig{ruzara_test::bridgeEveryPhrase()};
    ruzara_test::danceIntoTeleport(rig);
    rig->cancelPointerRivalry();
    EXPECT_EQ(rig->teleportPhase(), RuzaraTeleportPhase::disappearing(RuzaraTeleportReason::danceBridge));
    EXPECT_EQ(rig->activeAction(), RuzaraAction::phase);
}
