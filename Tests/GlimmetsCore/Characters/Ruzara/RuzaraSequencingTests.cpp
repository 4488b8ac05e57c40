// How Ruzara fills his personality state: one-shot and ambient poses, conjurations with their phase
// times (the banana's scripted spawn too), dance phrases with their magic bridges, and his half of a
// teleport with the request the host consumes.

#include "RuzaraTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using ruzara_test::RuzaraRig;
using ruzara_test::bridgeEveryPhrase;
using ruzara_test::danceIntoTeleport;

namespace {

using S = RuzaraState;
using A = RuzaraAction;
using Phase = RuzaraConjurationPhase;
using Object = RuzaraConjurationObject;
using TP = RuzaraTeleportPhase;

using ruzara_test::isIdle;

// Counts as a bridge only between phrases: personality state, no active dance phrase, and a
// magic-family action. A beat inside a phrase fails the phrase check.
bool isBridge(const RuzaraModel& m) {
    return m.state() == S::personality && !m.activeDancePhrase() && family(m.activeAction()) == RuzaraActionFamily::magic;
}

}  // namespace

// Scripts the three draws for the gesture pair and the reaction. It then follows the conjuration
// from its gestures through strain, reveal, react and dismiss back to idle.
TEST(RuzaraSequencing, ACactusRunsThroughEveryPhaseOnTime) {
    RuzaraRig rig;
    rig.units.push({0, 0.15, 0.5});  // gestures powerCharge and crossBodyGroove (scale 1), then confused
    ASSERT_TRUE(rig->startConjuration(Object::cactus));
    const auto gestures = rig->activeConjurationGestures();
    ASSERT_EQ(std::vector<A>(gestures.begin(), gestures.end()), (std::vector<A>{A::powerCharge, A::crossBodyGroove}));
    EXPECT_EQ(rig->conjurationPresentation().effect, RuzaraConjurationFX::chargeGlow);
    EXPECT_FALSE(rig->conjurationPresentation().objectVisible);

    // A named milestone, the predicate that marks it, and the model time expected since the
    // previous milestone.
    struct Step {
        const char* name;
        std::function<bool(const RuzaraModel&)> reached;
        double after;
    };
    // Each time is counted from the previous milestone, because runUntil restarts its clock at
    // zero on every call. The cactus therefore takes 0.68 + 0.68 + 0.6 + 0.72 + 1.3 + 0.68 = 4.66
    // s from start to idle.
    const Step steps[] = {
        {"second gesture", [](const RuzaraModel& m) { return m.activeAction() == A::crossBodyGroove; }, 0.68},
        {"strain", [](const RuzaraModel& m) { return m.conjurationPhase() == Phase::strain; }, 0.68},
        {"reveal", [](const RuzaraModel& m) { return m.conjurationPhase() == Phase::reveal; }, 0.6},
        {"react", [](const RuzaraModel& m) { return m.conjurationPhase() == Phase::react; }, 0.72},
        {"dismiss", [](const RuzaraModel& m) { return m.conjurationPhase() == Phase::dismiss; }, 1.3},
        {"end", isIdle, 0.68},
    };
    for (const Step& step : steps) {
        // The 5 s limit makes a stuck phase fail with -1 instead of looping forever. The 0.0025
        // tolerance allows about two of runUntil's 1 ms steps.
        EXPECT_NEAR(rig.runUntil(step.reached, 5), step.after, 0.0025) << step.name;
        // The name is a const char*, so it is wrapped in a string_view to compare characters
        // rather than pointers.
        if (step.name == std::string_view("reveal")) {
            const auto shown = rig->conjurationPresentation();
            EXPECT_EQ(shown.effect, RuzaraConjurationFX::groundPortal);
            EXPECT_EQ(shown.reaction, RuzaraConjurationReaction::expectantWaiting);
            EXPECT_TRUE(shown.objectVisible);
            EXPECT_EQ(rig->activeAction(), A::crossBodyGroove) << "the last gesture stays";
        }
        if (step.name == std::string_view("react")) {
            EXPECT_EQ(rig->activeConjurationReaction(), RuzaraConjurationReaction::confusedAtResult);
        }
    }
    // Once he is idle, the whole presentation is back to the inactive value, so no effect,
    // reaction or object is left showing.
    EXPECT_EQ(rig->conjurationPresentation(), RuzaraConjurationPresentation::inactive());
}

// Runs the banana both ways. The full spawn sequence reaches dismiss after its 5.76 s of frames;
// with reduced motion it reaches dismiss after 1.2 s, passing through three body stems.
TEST(RuzaraSequencing, TheBananaPlaysItsScriptedFramesThenDismisses) {
    struct Case {
        bool reducedMotion;
        std::vector<std::string_view> bodies;
        double frames;
    };
    // Only the reduced-motion case lists body stems; an empty list skips that comparison.
    const Case cases[] = {
        {false, {}, 5.76},
        {true, {"ruzara-spawn-banana-orb", "ruzara-squat-bounce", "ruzara-shrug"}, 1.2},
    };
    for (const Case& c : cases) {
        RuzaraRig rig;
        rig->setReducedMotionEnabled(c.reducedMotion);
        ASSERT_TRUE(rig->startConjuration(Object::banana));
        std::vector<std::string_view> bodies;
        std::optional<double> objectShownAt;
        double elapsed = 0;
        // Steps in 1 ms increments until dismiss begins. The 10 s bound ends the loop even if the
        // sequence never dismisses.
        while (rig->conjurationPhase() != Phase::dismiss && elapsed < 10) {
            const auto shown = rig->conjurationPresentation();
            // The first presentation is always recorded, as "" when it has no body stem. A later
            // stem is recorded only when it differs from the last one recorded and the count so
            // far does not exceed the current spawn frame index.
            if (bodies.empty() || (shown.bodyAssetStem && bodies.back() != *shown.bodyAssetStem &&
                                   static_cast<int>(bodies.size()) <= *rig->bananaSpawnFrameIndex())) {
                bodies.push_back(shown.bodyAssetStem.value_or(""));
            }
            if (shown.objectVisible && !objectShownAt) objectShownAt = elapsed;
            // Clap stays the active action through every scripted frame.
            EXPECT_EQ(rig->activeAction(), A::clap);
            rig->step(0.001);
            elapsed += 0.001;
        }
        EXPECT_NEAR(elapsed, c.frames, 0.025) << c.reducedMotion;
        ASSERT_TRUE(objectShownAt.has_value());
        // In both modes the object appears 0.8 s before dismiss: at 4.96 s in the full sequence
        // and at 0.4 s with reduced motion.
        EXPECT_NEAR(*objectShownAt, c.frames - 0.8, 0.025) << "the object appears with the reveal frame";
        if (!c.bodies.empty()) {
            EXPECT_EQ(bodies, c.bodies);
        }
        // Dismissal drops the body stem but keeps the object showing while the shoo-away reaction
        // plays. Idle follows 0.68 s later.
        const auto dismissing = rig->conjurationPresentation();
        EXPECT_EQ(dismissing.reaction, RuzaraConjurationReaction::dismissShooAway);
        EXPECT_EQ(dismissing.bodyAssetStem, std::nullopt);
        EXPECT_TRUE(dismissing.objectVisible);
        EXPECT_NEAR(rig.runUntil(isIdle, 5), 0.68, 0.0025);
    }
}

TEST(RuzaraSequencing, StartsAreRefusedOnlyWhileHeldFlyingOrPeeking) {
    RuzaraRig rig;
    rig->grab();
    EXPECT_FALSE(rig->startAction(A::clap));
    // The draw count is taken first so the next check can show that a refused random conjuration
    // still consumes one draw.
    const int draws = rig.units.draws;
    EXPECT_FALSE(rig->startRandomConjuration());
    EXPECT_EQ(rig.units.draws, draws + 1) << "the draw is taken all the same";
    EXPECT_EQ(rig->state(), S::grabbed);

    // After release, and before he lands, a conjuration is still refused. In landing state a start
    // is accepted and switches him to personality.
    rig->release({0, 0});
    EXPECT_FALSE(rig->startConjuration(Object::boot));
    rig->land();
    ASSERT_EQ(rig->state(), S::landing);
    EXPECT_TRUE(rig->startAction(A::clap));
    EXPECT_EQ(rig->activeAction(), A::clap);
    EXPECT_EQ(rig->state(), S::personality);

    // The peek reports idle state, yet starts are refused, so refusal depends on the peek and not
    // on the state value alone.
    rig->stickWindowPeek(WindowPeekPose::side, 1);
    EXPECT_EQ(rig->state(), S::idle);
    EXPECT_FALSE(rig->startAction(A::clap));
}

// Vortex's duration scale of 1.25 stretches its 1.4 s pose time to 1.75 s before he returns to
// idle.
TEST(RuzaraSequencing, AOneShotPoseEndsAfterItsScaledPoseTime) {
    RuzaraRig rig;
    ASSERT_TRUE(rig->startAction(A::vortex));
    EXPECT_NEAR(rig.runUntil(isIdle, 5), 1.4 * 1.25, 0.0025);
}

// Every draw returns 0 here. The second conjuration differs from the first only because the last
// object and the last gesture pair are excluded: rubberDuck gives way to chicken.
TEST(RuzaraSequencing, RandomConjurationsNeverRepeatTheLastObject) {
    RuzaraRig rig{RuzaraTuning(), 0};
    ASSERT_TRUE(rig->startRandomConjuration());
    EXPECT_EQ(rig->activeConjurationObject(), Object::rubberDuck);
    ASSERT_TRUE(rig->startRandomConjuration());
    EXPECT_EQ(rig->activeConjurationObject(), Object::chicken);
    const auto gestures = rig->activeConjurationGestures();
    EXPECT_EQ(std::vector<A>(gestures.begin(), gestures.end()), (std::vector<A>{A::fistsUp, A::crossBodyGroove}))
        << "the previous pair is avoided";
}

// With no personality cooldown and the lively class, 30 s of 10 ms steps yields several ambient
// flourishes. One is recorded on each entry into personality; each must be magic and must differ
// from the one before it.
TEST(RuzaraSequencing, AmbientFlourishesNeverRepeatTheLastMagic) {
    RuzaraTuning::Config config;
    config.personalityCooldown = 0;
    RuzaraRig rig{RuzaraTuning(config), 0.1};
    rig.policy.ambientFrequencyClass = GlimmetActivityFrequencyClass::lively;
    std::vector<A> flourishes;
    S before = rig->state();
    for (int i = 0; i < 3000; ++i) {
        rig->step(0.01);
        if (before != S::personality && rig->state() == S::personality) flourishes.push_back(rig->activeAction());
        before = rig->state();
    }
    ASSERT_GE(flourishes.size(), 4u);
    for (std::size_t i = 0; i < flourishes.size(); ++i) {
        EXPECT_EQ(family(flourishes[i]), RuzaraActionFamily::magic);
        if (i > 0) {
            EXPECT_NE(flourishes[i], flourishes[i - 1]) << i;
        }
    }
}

// Each case gives the unit, the minimum, the maximum and the expected phrase count. Unit 0 bridges
// after the minimum of 3 phrases, 0.99 after the maximum of 6, and 0.3 after 4. An equal range of
// 4 gives 4.
TEST(RuzaraSequencing, AMagicBridgeFollowsTheThirdToSixthPhrase) {
    struct Case {
        double unit;
        int minimum, maximum, phrases;
    };
    for (const Case& c : {Case{0, 3, 6, 3}, Case{0.99, 3, 6, 6}, Case{0.3, 3, 6, 4}, Case{0.7, 4, 4, 4}}) {
        RuzaraTuning::Config config;
        config.danceMagicBridgeMinimumPhrases = c.minimum;
        config.danceMagicBridgeMaximumPhrases = c.maximum;
        RuzaraRig rig{RuzaraTuning(config), c.unit};
        rig->setDanceModeEnabled(true);
        EXPECT_EQ(rig->state(), S::personality) << "a phrase begins at once";
        int phrases = 0;
        bool inPhrase = false;
        // A phrase is counted on each rising edge of activeDancePhrase. The loop stops as soon as
        // a bridge pose shows, or after 50 s of 10 ms steps.
        for (int i = 0; i < 5000 && !isBridge(*rig); ++i) {
            const bool phraseNow = rig->activeDancePhrase().has_value();
            if (phraseNow && !inPhrase) ++phrases;
            inPhrase = phraseNow;
            rig->step(0.01);
        }
        ASSERT_TRUE(isBridge(*rig)) << c.unit;
        EXPECT_EQ(phrases, c.phrases) << c.unit;
        // The bridges reached with these units start no teleport.
        EXPECT_FALSE(rig->teleportPhase().isActive());
    }
}

TEST(RuzaraSequencing, TheTeleportRequestIsHandedOutOnceWhileAwaiting) {
    RuzaraRig rig{bridgeEveryPhrase()};
    danceIntoTeleport(rig);
    // The bridge here is the phase blink, chosen under reduced motion with draws of 0.99.
    EXPECT_EQ(rig->activeAction(), A::phase);
    // While he is disappearing, the request is withheld and relocation cannot be completed yet.
    EXPECT_EQ(rig->consumeTeleportRequest(), std::nullopt) << "not while vanishing";
    EXPECT_FALSE(rig->completeTeleportRelocation());

    // Disappearing lasts 0.16 s, the first time that bridgeEveryPhrase passes to
    // RuzaraTeleportTuning.
    EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; }),
                0.16, 0.0025);
    const auto request = rig->consumeTeleportRequest();
    ASSERT_TRUE(request.has_value());
    // Direction 1 means a hop to the right. The distance is capped at 8 because reduced motion is
    // on.
    EXPECT_EQ(*request, RuzaraTeleportRequest(RuzaraTeleportReason::danceBridge, 1, 8)) << "reduced motion: 8 at most";
    // Consuming clears the request, so a second call gets nothing even though the phase is still
    // awaiting.
    EXPECT_EQ(rig->consumeTeleportRequest(), std::nullopt);

    ASSERT_TRUE(rig->completeTeleportRelocation());
    EXPECT_EQ(rig->teleportPhase(), TP::appearing(RuzaraTeleportReason::danceBridge));
    EXPECT_EQ(rig->activeAction(), A::smokePoof);
    // Appearing lasts 0.22 s, the second time given to the tuning.
    EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return !m.teleportPhase().isActive(); }), 0.22, 0.0025);
    EXPECT_EQ(rig->state(), S::idle) << "resting before the next phrase";
}

// Without a completed relocation, awaiting ends by itself 0.16 s later. No cooldown starts, and
// the unconsumed request is dropped.
TEST(RuzaraSequencing, AnUnplacedVanishingEndsWhereHeStood) {
    RuzaraRig rig{bridgeEveryPhrase()};
    danceIntoTeleport(rig);
    rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; });
    EXPECT_NEAR(rig.runUntil([](const RuzaraModel& m) { return !m.teleportPhase().isActive(); }), 0.16, 0.0025);
    EXPECT_EQ(rig->state(), S::idle);
    EXPECT_EQ(rig->teleportCooldownRemaining(), 0);
    EXPECT_EQ(rig->consumeTeleportRequest(), std::nullopt);
}

TEST(RuzaraSequencing, AThrowDuringATeleportLeavesNothingToPlace) {
    RuzaraRig rig{bridgeEveryPhrase()};
    danceIntoTeleport(rig);
    rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; });
    // A throw while awaiting puts him in flight and clears both the teleport and its request, so a
    // late completion call fails.
    rig->release({50, 0});
    EXPECT_FALSE(rig->completeTeleportRelocation());
    EXPECT_EQ(rig->state(), S::flying);
    EXPECT_FALSE(rig->teleportPhase().isActive());
    EXPECT_EQ(rig->consumeTeleportRequest(), std::nullopt);
}

TEST(RuzaraSequencing, StartsCancelATeleport) {
    struct Case {
        const char* name;
        std::function<bool(RuzaraModel&)> start;
        Phase conjuration;
    };
    // startAction leaves the conjuration inactive, while startConjuration enters its gesture
    // phase. Either start made while awaiting relocation must end the teleport without a cooldown
    // and drop the request and any phrase.
    const Case cases[] = {
        {"startAction", [](RuzaraModel& m) { return m.startAction(A::clap); }, Phase::inactive},
        {"startConjuration", [](RuzaraModel& m) { return m.startConjuration(Object::fish); }, Phase::gesture},
    };
    for (const Case& c : cases) {
        RuzaraRig rig{bridgeEveryPhrase()};
        danceIntoTeleport(rig);
        rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; });
        ASSERT_TRUE(c.start(*rig)) << c.name;
        EXPECT_EQ(rig->teleportPhase(), TP::inactive()) << c.name;
        EXPECT_EQ(rig->teleportCooldownRemaining(), 0) << c.name;
        EXPECT_EQ(rig->consumeTeleportRequest(), std::nullopt) << c.name;
        EXPECT_EQ(rig->state(), S::personality) << c.name;
        EXPECT_EQ(rig->conjurationPhase(), c.conjuration) << c.name;
        EXPECT_EQ(rig->activeDancePhrase(), std::nullopt) << c.name;
    }
}

// The 100 s cooldown outlasts the test, so phase bridges after the first teleport play as poses in
// place. Because a repeat is avoided, the bridges alternate between orbChannel and phase.
TEST(RuzaraSequencing, APhaseBridgeInTheTeleportCooldownPlaysInPlace) {
    RuzaraRig rig{bridgeEveryPhrase(100)};
    danceIntoTeleport(rig);
    rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; });
    ASSERT_TRUE(rig->completeTeleportRelocation());
    std::vector<A> bridges;
    while (bridges.size() < 2) {
        // The first wait accepts 0, since he may already be outside a bridge. The second wait must
        // take time, because the next bridge starts later.
        ASSERT_GT(rig.runUntil([](const RuzaraModel& m) { return !isBridge(m); }, 10), -1);
        ASSERT_GT(rig.runUntil(isBridge, 10), 0);
        bridges.push_back(rig->activeAction());
    }
    EXPECT_EQ(bridges, (std::vector<A>{A::orbChannel, A::phase}));
    EXPECT_FALSE(rig->teleportPhase().isActive()) << "the cooldown still runs";
    EXPECT_GT(rig->teleportCooldownRemaining(), 0);

    // A cancelled teleport clears the cooldown: the next phase bridge blinks again.
    rig->cancelTeleport();
    EXPECT_EQ(rig->state(), S::personality) << "a bridge pose is not a teleport pose";
    EXPECT_GT(rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().isActive(); }, 20), 0);
}

// Reduced motion switched on after a 40-point hop was planned still caps the handed-out request to
// 8 points.
TEST(RuzaraSequencing, ReducedMotionShortensAPendingHop) {
    RuzaraRig rig{bridgeEveryPhrase(), 0.5};  // phrase, then a phase bridge to the right, 40 points
    rig->setDanceModeEnabled(true);
    // Waits for the disappearing phase, while reduced motion is still off.
    ASSERT_GT(rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().isActive(); }, 10), 0);
    rig->setReducedMotionEnabled(true);
    rig.runUntil([](const RuzaraModel& m) { return m.teleportPhase().kind() == TP::Kind::awaitingRelocation; });
    EXPECT_EQ(rig->consumeTeleportRequest(), RuzaraTeleportRequest(RuzaraTeleportReason::danceBridge, 1, 8));
}

// Turning dance mode off clears the phrase at once but lets the current beat pose run to idle. The
// extra second shows that no new beat starts.
TEST(RuzaraSequencing, DanceModeOffLetsTheBeatFinish) {
    RuzaraRig rig;
    rig->setDanceModeEnabled(true);
    rig.run(0.1);
    ASSERT_EQ(rig->state(), S::personality);
    // toggleDanceMode returns true here while it switches the mode off.
    EXPECT_TRUE(rig->toggleDanceMode());
    EXPECT_FALSE(rig->isDanceModeEnabled());
    EXPECT_EQ(rig->activeDancePhrase(), std::nullopt);
    EXPECT_EQ(rig->state(), S::personality);
    EXPECT_GT(rig.runUntil(isIdle, 2), 0);
    rig.run(1);
    EXPECT_EQ(rig->state(), S::idle) << "no further beat";
}

// A grab and a top window peek must each end a running teleport and dance phrase while keeping the
// dance mode flag. Each must also clear a conjuration's presentation.
TEST(RuzaraSequencing, GrabAndPeekEndEverythingRunning) {
    using Stop = std::function<void(RuzaraModel&)>;
    for (const Stop& stop : {Stop([](RuzaraModel& m) { m.grab(); }),
                             Stop([](RuzaraModel& m) { m.stickWindowPeek(WindowPeekPose::top, std::nullopt); })}) {
        RuzaraRig rig{bridgeEveryPhrase()};
        danceIntoTeleport(rig);
        stop(*rig);
        EXPECT_FALSE(rig->teleportPhase().isActive());
        EXPECT_EQ(rig->activeDancePhrase(), std::nullopt);
        EXPECT_TRUE(rig->isDanceModeEnabled()) << "the mode itself stays";

        // A fresh rig with default tuning; its conjuration is stopped right after it starts.
        RuzaraRig conjuring;
        conjuring->startConjuration(Object::stool);
        stop(*conjuring);
        EXPECT_EQ(conjuring->conjurationPresentation(), RuzaraConjurationPresentation::inactive());
    }
}
