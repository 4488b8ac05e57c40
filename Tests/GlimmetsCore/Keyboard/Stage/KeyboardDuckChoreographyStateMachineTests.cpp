/*
 * Exercises the duck choreography state machine through its public operations. Each test builds a
 * machine on generation 3 with an intensity hysteresis of 0.12, drives it with presentation
 * intents made from compact IntentSpec values, and checks the phase, the target key, the source
 * mode, the adopted intensity tier and the two ignore counters. machineIn puts a machine into any
 * phase before a case runs, so a case that starts in a phase also depends on the transitions that
 * reach it. The time argument of apply matters only to the hysteresis wait between one-step tier
 * changes.
 */
#include "Keyboard/Stage/KeyboardDuckChoreographyStateMachine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace glimmets;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Adaptation = KeyboardDuckCadenceAdaptationPolicy;

namespace {

// Every intent defaults to this generation, and the machine is built with it too. An intent that
// carries a lower generation is therefore counted as stale, as the behind{2} cases show.
const KeyboardSemanticInputGeneration current{3};

// The tier defaults to slow, so a keyed intent still reads as typing. pressed lists the keys held
// down, which lets an exact intent that has no key keep its target.
struct IntentSpec {
    IntentSpec(Mode mode, std::optional<const char*> key, Tier tier = Tier::slow, std::vector<const char*> pressed = {},
               bool noJumpRequired = false, KeyboardSemanticInputGeneration generation = current)
        : mode(mode),
          key(key),
          tier(tier),
          pressed(std::move(pressed)),
          noJumpRequired(noJumpRequired),
          generation(generation) {}

    Mode mode;
    std::optional<const char*> key;
    Tier tier;
    std::vector<const char*> pressed;
    bool noJumpRequired;
    KeyboardSemanticInputGeneration generation;
};

// The target key is set only when the spec has one, so std::nullopt models input that has no key
// identity. Each held key becomes an entry in pressedKeyIDs.
KeyboardInputPresentationIntent intent(const IntentSpec& spec) {
    KeyboardInputPresentationIntent made;
    for (const char* key : spec.pressed) made.pressedKeyIDs.insert(KeyboardKeyID(key));
    if (spec.key) made.latestExactTargetKeyID = KeyboardKeyID(*spec.key);
    made.intensityTier = spec.tier;
    made.generation = spec.generation;
    made.choreographyIntent.noJumpRequired = spec.noJumpRequired;
    made.sourceMode = spec.mode;
    return made;
}

// These are the same generation and hysteresis that StartsAtRest checks and that reset and resume
// must bring back.
KeyboardDuckChoreographyStateMachine machine() { return KeyboardDuckChoreographyStateMachine(current, 0.12); }

// A machine in `phase` with target "k", adopted intensity slow, reached through its own operations.
KeyboardDuckChoreographyStateMachine machineIn(Phase phase) {
    auto m = machine();
    // Every phase starts from here: targeting key k, with slow adopted at once because slow is two
    // steps from idle. Later cases check whether k survived.
    m.apply(intent({Mode::exact, "k", Tier::slow, {}}), 0);
    switch (phase) {
        // Idle is forced with setPhase. Unlike the other branches, it is not reached by an intent
        // or a transition.
        case Phase::idle: m.setPhase(Phase::idle); break;
        case Phase::targeting: break;
        case Phase::hopping: m.beginHopping(); break;
        case Phase::landing: m.beginLanding(); break;
        case Phase::recovering: m.beginRecovering(); break;
        case Phase::suspended: m.suspendForDirectManipulation(); break;
        // A synthetic keyed intent moves targeting to autoplay, which the synthetic table cases
        // also check.
        case Phase::autoplay: m.apply(intent({Mode::synthetic, "k", Tier::slow, {}}), 0); break;
        // enterRearTyping reports whether it switched. Targeting is one of the phases from which
        // it succeeds.
        case Phase::rearTyping: EXPECT_TRUE(m.enterRearTyping()); break;
    }
    // If a transition used to reach the phase stops working, this check fails inside the helper,
    // before the test body runs.
    EXPECT_EQ(m.phase(), phase);
    return m;
}

}  // namespace

TEST(KeyboardDuckChoreographyStateMachine, StartsAtRest) {
    const auto m = machine();
    EXPECT_EQ(m.intensityHysteresis(), 0.12);
    // At rest the machine is idle with the idle adaptation and no target, in synthetic source mode
    // and on its construction generation.
    EXPECT_EQ(m.snapshot(), (KeyboardDuckChoreographySnapshot{Phase::idle, Adaptation{true, false, false}, Tier::idle,
                                                              std::nullopt, Mode::synthetic, current}));
    EXPECT_EQ(m.ignoredStaleGenerationCount(), 0u);
    EXPECT_EQ(m.ignoredWhileSuspendedCount(), 0u);

    // These snapshot predicates combine the phase with the adaptation flags. Rear typing reached
    // from slow reads as one-to-one, with no skipping and no compression.
    const auto snapshot = machineIn(Phase::rearTyping).snapshot();
    EXPECT_TRUE(snapshot.isRearTyping());
    EXPECT_FALSE(snapshot.isSuspendedForDirectManipulation());
    EXPECT_TRUE(snapshot.preferOneToOne());
    EXPECT_FALSE(snapshot.allowSkipStaleTarget());
    EXPECT_FALSE(snapshot.compressMotion());
    EXPECT_TRUE(machineIn(Phase::suspended).snapshot().isSuspendedForDirectManipulation());
}

// The three quietest tiers share the idle adaptation. Medium clears the first flag and sets the
// third, and fast and frenzy also set the second.
TEST(KeyboardDuckChoreographyStateMachine, AdaptationPerTier) {
    EXPECT_EQ(Adaptation::idle, (Adaptation{true, false, false}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::idle), (Adaptation{true, false, false}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::singleTap), (Adaptation{true, false, false}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::slow), (Adaptation{true, false, false}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::medium), (Adaptation{false, false, true}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::fast), (Adaptation{false, true, true}));
    EXPECT_EQ(Adaptation::forIntensity(Tier::frenzy), (Adaptation{false, true, true}));
}

TEST(KeyboardDuckChoreographyStateMachine, StaleAndSuspendedIntentsAreCountedAndDropped) {
    auto m = machineIn(Phase::targeting);
    const auto before = m;
    const KeyboardSemanticInputGeneration behind{2};
    // Generation 2 is behind the current 3, so even a frenzy key is dropped whole and only the
    // stale counter moves.
    m.apply(intent({Mode::exact, "z", Tier::frenzy, {}, false, behind}), 1);
    EXPECT_EQ(m.ignoredStaleGenerationCount(), 1u);
    EXPECT_EQ(m.snapshot(), before.snapshot());

    // A stale intent is counted as stale even while suspended, and only there.
    m.suspendForDirectManipulation();
    m.apply(intent({Mode::exact, "z", Tier::frenzy, {}, false, behind}), 2);
    EXPECT_EQ(m.ignoredStaleGenerationCount(), 2u);
    // Staleness is checked before suspension, so the suspended counter stays at zero.
    EXPECT_EQ(m.ignoredWhileSuspendedCount(), 0u);

    const auto suspended = m;
    // A current-generation intent is refused while suspended. It is counted under
    // ignoredWhileSuspended and leaves the snapshot exactly as it was.
    m.apply(intent({Mode::exact, "z", Tier::frenzy, {}}), 3);
    EXPECT_EQ(m.ignoredWhileSuspendedCount(), 1u);
    EXPECT_EQ(m.ignoredStaleGenerationCount(), 2u);
    EXPECT_EQ(m.snapshot(), suspended.snapshot());
}

TEST(KeyboardDuckChoreographyStateMachine, OneStepTierChangeWaitsOutTheHysteresis) {
    auto m = machine();
    m.apply(intent({Mode::exact, "a", Tier::slow}), 0);  // two steps from idle: at once
    ASSERT_EQ(m.adaptedIntensity(), Tier::slow);

    const double base = 10.0;
    // Medium is one step from slow, so it only becomes pending here, with its wait starting at
    // 10.00.
    m.apply(intent({Mode::exact, "a", Tier::medium}), base + 0.00);
    EXPECT_EQ(m.adaptedIntensity(), Tier::slow);
    // Only 0.05 has passed since 10.00, which is short of the 0.12 hysteresis, so slow stays
    // adopted.
    m.apply(intent({Mode::exact, "a", Tier::medium}), base + 0.05);
    EXPECT_EQ(m.adaptedIntensity(), Tier::slow);
    EXPECT_EQ(m.adaptation(), (Adaptation{true, false, false}));
    m.apply(intent({Mode::exact, "a", Tier::medium}), base + 0.12);  // 0.12 − 0.00 ≥ 0.12 − 1e-9
    EXPECT_EQ(m.adaptedIntensity(), Tier::medium);
    EXPECT_EQ(m.adaptation(), (Adaptation{false, false, true}));
}

TEST(KeyboardDuckChoreographyStateMachine, TwoStepJumpIsAdoptedAtOnce) {
    auto m = machine();
    m.apply(intent({Mode::exact, "a", Tier::slow}), 0);
    // Slow to fast spans two steps, so fast is adopted after only 0.01, with no wait.
    m.apply(intent({Mode::exact, "a", Tier::fast}), 0.01);
    EXPECT_EQ(m.adaptedIntensity(), Tier::fast);
    EXPECT_EQ(m.adaptation(), (Adaptation{false, true, true}));

    // A jump also clears a one-step change that was waiting.
    m.apply(intent({Mode::exact, "a", Tier::frenzy}), 1.0);
    // Fast to idle is a multi-step jump and is adopted at once. The frenzy that had been pending
    // since 1.0 is discarded along with it.
    m.apply(intent({Mode::exact, "a", Tier::idle}), 1.05);
    EXPECT_EQ(m.adaptedIntensity(), Tier::idle);
    // singleTap is one step from idle, so its wait starts at 1.06. At 1.10 only 0.04 has passed.
    m.apply(intent({Mode::exact, "a", Tier::singleTap}), 1.06);
    m.apply(intent({Mode::exact, "a", Tier::singleTap}), 1.10);
    EXPECT_EQ(m.adaptedIntensity(), Tier::idle);  // a fresh wait from 1.06
}

TEST(KeyboardDuckChoreographyStateMachine, ReturningToTheAdoptedTierDropsThePendingOne) {
    auto m = machine();
    m.apply(intent({Mode::exact, "a", Tier::slow}), 0);
    m.apply(intent({Mode::exact, "a", Tier::medium}), 1.00);
    // Going back to the adopted slow drops the medium pending since 1.00. If it were kept, 1.13
    // would already be past its 0.12 wait.
    m.apply(intent({Mode::exact, "a", Tier::slow}), 1.05);
    m.apply(intent({Mode::exact, "a", Tier::medium}), 1.13);  // a new wait starts here
    EXPECT_EQ(m.adaptedIntensity(), Tier::slow);
    m.apply(intent({Mode::exact, "a", Tier::medium}), 1.20);
    EXPECT_EQ(m.adaptedIntensity(), Tier::slow);
    // 1.25 − 1.13 = 0.12, which meets the hysteresis, so medium is adopted.
    m.apply(intent({Mode::exact, "a", Tier::medium}), 1.25);
    EXPECT_EQ(m.adaptedIntensity(), Tier::medium);

    // A different one-step tier replaces the pending one and restarts the wait.
    m.apply(intent({Mode::exact, "a", Tier::fast}), 2.00);
    m.apply(intent({Mode::exact, "a", Tier::slow}), 2.05);
    // Fast replaces the pending slow from 2.05 and restarts its wait at 2.13. If fast's own 2.00
    // start had survived, 0.13 would have been enough to adopt it.
    m.apply(intent({Mode::exact, "a", Tier::fast}), 2.13);
    EXPECT_EQ(m.adaptedIntensity(), Tier::medium);
}

// Each case applies one intent at time 5 to a machine that holds target k, then checks the phase,
// the target and the mode. Rear typing keeps its phase for every mode and still tracks or clears
// the target. Exact intents with no key forget the target only when the tier is idle and no key is
// held. Activity intents never carry a target, even when the spec names one.
TEST(KeyboardDuckChoreographyStateMachine, ExactSyntheticAndActivityRulesPerPhase) {
    struct Case {
        const char* name;
        Phase from;
        IntentSpec input;
        Phase phase;
        std::optional<const char*> target;  // "k" is the target held before
    };
    const std::vector<Case> cases{
        // Exact, with a key.
        {"exact key from idle", Phase::idle, {Mode::exact, "b"}, Phase::targeting, "b"},
        {"exact key, no jump, from idle", Phase::idle, {Mode::exact, "b", Tier::slow, {}, true}, Phase::targeting,
         "b"},
        {"exact key, no jump, hopping", Phase::hopping, {Mode::exact, "b", Tier::slow, {}, true}, Phase::hopping, "b"},
        {"exact key, hopping", Phase::hopping, {Mode::exact, "b"}, Phase::targeting, "b"},
        {"exact key, rear typing", Phase::rearTyping, {Mode::exact, "b"}, Phase::rearTyping, "b"},
        // Exact, without a key.
        {"exact, no key, quiet, targeting", Phase::targeting, {Mode::exact, std::nullopt, Tier::idle}, Phase::idle,
         std::nullopt},
        {"exact, no key, one held", Phase::targeting, {Mode::exact, std::nullopt, Tier::idle, {"k"}},
         Phase::targeting, "k"},
        {"exact, no key, still typing", Phase::targeting, {Mode::exact, std::nullopt, Tier::slow}, Phase::targeting,
         "k"},
        {"exact, no key, quiet, autoplay", Phase::autoplay, {Mode::exact, std::nullopt, Tier::idle}, Phase::idle,
         std::nullopt},
        {"exact, no key, quiet, landing", Phase::landing, {Mode::exact, std::nullopt, Tier::idle}, Phase::landing,
         std::nullopt},
        {"exact, no key, quiet, rear typing", Phase::rearTyping, {Mode::exact, std::nullopt, Tier::idle},
         Phase::rearTyping, std::nullopt},
        {"exact, no key, held, rear typing", Phase::rearTyping, {Mode::exact, std::nullopt, Tier::idle, {"k"}},
         Phase::rearTyping, "k"},
        // Synthetic.
        {"synthetic key, recovering", Phase::recovering, {Mode::synthetic, "b"}, Phase::autoplay, "b"},
        {"synthetic key, idle", Phase::idle, {Mode::synthetic, "b"}, Phase::autoplay, "b"},
        {"synthetic, no key, typing, idle", Phase::idle, {Mode::synthetic, std::nullopt, Tier::slow}, Phase::autoplay,
         std::nullopt},
        {"synthetic, no key, quiet, targeting", Phase::targeting, {Mode::synthetic, std::nullopt, Tier::idle},
         Phase::idle, std::nullopt},
        {"synthetic, no key, quiet, hopping", Phase::hopping, {Mode::synthetic, std::nullopt, Tier::idle},
         Phase::hopping, std::nullopt},
        {"synthetic key, rear typing", Phase::rearTyping, {Mode::synthetic, "b"}, Phase::rearTyping, "b"},
        {"synthetic, no key, typing, rear typing", Phase::rearTyping, {Mode::synthetic, std::nullopt, Tier::slow},
         Phase::rearTyping, "k"},
        {"synthetic, no key, quiet, rear typing", Phase::rearTyping, {Mode::synthetic, std::nullopt, Tier::idle},
         Phase::rearTyping, std::nullopt},
        // Activity: no key identity, so no target.
        {"activity, targeting", Phase::targeting, {Mode::activity, "b"}, Phase::idle, std::nullopt},
        {"activity, autoplay", Phase::autoplay, {Mode::activity, std::nullopt}, Phase::idle, std::nullopt},
        {"activity, hopping", Phase::hopping, {Mode::activity, std::nullopt}, Phase::hopping, std::nullopt},
        {"activity, rear typing", Phase::rearTyping, {Mode::activity, std::nullopt}, Phase::rearTyping,
         std::nullopt},
    };
    // Every case starts from machineIn, so an expected "k" means the old target survived the
    // intent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = machineIn(c.from);
        m.apply(intent(c.input), 5);
        EXPECT_EQ(m.phase(), c.phase);
        const std::optional<KeyboardKeyID> target =
            c.target ? std::optional<KeyboardKeyID>(KeyboardKeyID(*c.target)) : std::nullopt;
        EXPECT_EQ(m.latestTargetKeyID(), target);
        // In every case the source mode follows the applied intent, including cases where the
        // phase and the target stay put.
        EXPECT_EQ(m.sourceMode(), c.input.mode);
    }
}

// Each phase operation acts only from the phase it expects. Called from any other phase, it leaves
// the phase unchanged.
TEST(KeyboardDuckChoreographyStateMachine, PhaseOperationsGuardTheirTransitions) {
    struct Case {
        const char* name;
        Phase from;
        void (*operation)(KeyboardDuckChoreographyStateMachine&);
        Phase phase;
    };
    const auto hop = [](KeyboardDuckChoreographyStateMachine& m) { m.beginHopping(); };
    const auto land = [](KeyboardDuckChoreographyStateMachine& m) { m.beginLanding(); };
    const auto recover = [](KeyboardDuckChoreographyStateMachine& m) { m.beginRecovering(); };
    const auto complete = [](KeyboardDuckChoreographyStateMachine& m) { m.completeRecovering(); };
    const auto exitRear = [](KeyboardDuckChoreographyStateMachine& m) { m.exitRearTyping(); };
    const auto resume = [](KeyboardDuckChoreographyStateMachine& m) { m.resumeAfterDirectManipulation(); };
    const std::vector<Case> cases{
        {"hop from targeting", Phase::targeting, hop, Phase::hopping},
        {"hop while suspended", Phase::suspended, hop, Phase::suspended},
        {"hop while rear typing", Phase::rearTyping, hop, Phase::rearTyping},
        {"land from hopping", Phase::hopping, land, Phase::landing},
        {"land while rear typing", Phase::rearTyping, land, Phase::rearTyping},
        {"recover from landing", Phase::landing, recover, Phase::recovering},
        {"recover while suspended", Phase::suspended, recover, Phase::suspended},
        {"complete from recovering", Phase::recovering, complete, Phase::idle},
        {"complete from hopping", Phase::hopping, complete, Phase::hopping},
        {"exit rear from hopping", Phase::hopping, exitRear, Phase::hopping},
        {"resume when not suspended", Phase::targeting, resume, Phase::targeting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = machineIn(c.from);
        c.operation(m);
        EXPECT_EQ(m.phase(), c.phase);
    }

    // From these five phases entering rear typing succeeds, and leaving it always lands in idle
    // with no target, even though each of them started on target k.
    for (const Phase phase : {Phase::idle, Phase::targeting, Phase::recovering, Phase::autoplay, Phase::rearTyping}) {
        auto m = machineIn(phase);
        EXPECT_TRUE(m.enterRearTyping());
        EXPECT_EQ(m.phase(), Phase::rearTyping);
        m.exitRearTyping();
        EXPECT_EQ(m.phase(), Phase::idle);
        EXPECT_EQ(m.latestTargetKeyID(), std::nullopt);
    }
    // From hopping, landing or suspended the call returns false, and the whole machine, counters
    // included, compares equal to its earlier copy.
    for (const Phase phase : {Phase::hopping, Phase::landing, Phase::suspended}) {
        auto m = machineIn(phase);
        const auto before = m;
        EXPECT_FALSE(m.enterRearTyping());
        EXPECT_EQ(m, before);
    }

    // Completing a recovery forgets the target only when typing has gone quiet.
    auto typing = machineIn(Phase::recovering);
    // The adopted tier is still slow, so k is kept.
    typing.completeRecovering();
    EXPECT_EQ(typing.latestTargetKeyID(), KeyboardKeyID("k"));
    auto quiet = machineIn(Phase::recovering);
    // Frenzy is more than one step from slow, and idle is more than one step from frenzy, so idle
    // is adopted at once without a wait.
    quiet.apply(intent({Mode::exact, "k", Tier::frenzy}), 1);
    quiet.apply(intent({Mode::exact, "k", Tier::idle}), 2);
    // Recovering is entered again after the intents, so that completeRecovering runs from that
    // phase.
    quiet.beginRecovering();
    quiet.completeRecovering();
    EXPECT_EQ(quiet.phase(), Phase::idle);
    EXPECT_EQ(quiet.latestTargetKeyID(), std::nullopt);
}

TEST(KeyboardDuckChoreographyStateMachine, SuspensionParksAndResumeAlwaysReturnsToIdle) {
    auto m = machine();
    // Idle to fast is a jump and is adopted at once. Frenzy, one step further, only becomes
    // pending.
    m.apply(intent({Mode::exact, "a", Tier::fast}), 0);
    m.apply(intent({Mode::exact, "a", Tier::frenzy}), 0.01);  // pending
    m.beginHopping();
    m.suspendForDirectManipulation();
    EXPECT_EQ(m.phase(), Phase::suspended);
    EXPECT_EQ(m.latestTargetKeyID(), std::nullopt);
    // Parking clears the target but keeps the adopted tier and the source mode.
    EXPECT_EQ(m.adaptedIntensity(), Tier::fast);  // adaptation stays while parked
    EXPECT_EQ(m.sourceMode(), Mode::exact);
    m.suspendForDirectManipulation();  // a second grab changes nothing more
    EXPECT_EQ(m.phase(), Phase::suspended);

    // Resuming clears everything back to construction state, including the pending frenzy and the
    // hopping phase that was interrupted.
    m.resumeAfterDirectManipulation();
    EXPECT_EQ(m.snapshot(), (KeyboardDuckChoreographySnapshot{Phase::idle, Adaptation::idle, Tier::idle, std::nullopt,
                                                              Mode::synthetic, current}));
    // Nothing of the grab is left: neither the waiting tier nor the interrupted phase.
    EXPECT_EQ(m, KeyboardDuckChoreographyStateMachine(current, 0.12));
}

TEST(KeyboardDuckChoreographyStateMachine, ResetAndNewGenerationKeepCounters) {
    auto m = machineIn(Phase::hopping);
    // Generation 1 is behind the current 3, so this makes the stale count 1.
    m.apply(intent({Mode::exact, "a", Tier::medium, {}, false, KeyboardSemanticInputGeneration{1}}), 1);
    m.suspendForDirectManipulation();
    // This current-generation intent arrives while suspended and makes the suspended count 1.
    m.apply(intent({Mode::exact, "a", Tier::medium}), 2);
    m.setIntensityHysteresis(0.3);

    auto reset = m;
    // Reset returns the machine to the at-rest snapshot but keeps both counters and the hysteresis
    // changed to 0.3.
    reset.reset();
    EXPECT_EQ(reset.snapshot(), (KeyboardDuckChoreographySnapshot{Phase::idle, Adaptation::idle, Tier::idle,
                                                                  std::nullopt, Mode::synthetic, current}));
    EXPECT_EQ(reset.ignoredStaleGenerationCount(), 1u);
    EXPECT_EQ(reset.ignoredWhileSuspendedCount(), 1u);
    EXPECT_EQ(reset.intensityHysteresis(), 0.3);

    auto unavailable = m;
    // Losing observation resets exactly as reset does; the two results compare equal.
    unavailable.handleObservationUnavailable();
    EXPECT_EQ(unavailable, reset);

    auto next = m;
    // A new generation goes to current.next() and idle and keeps the counters, which makes every
    // intent still tagged with the old generation stale.
    next.beginNewGeneration();
    EXPECT_EQ(next.generation(), current.next());
    EXPECT_EQ(next.phase(), Phase::idle);
    EXPECT_EQ(next.ignoredStaleGenerationCount(), 1u);
    EXPECT_EQ(next.ignoredWhileSuspendedCount(), 1u);
    // Input of the old generation is now stale.
    next.apply(intent({Mode::exact, "a", Tier::slow}), 3);
    EXPECT_EQ(next.ignoredStaleGenerationCount(), 2u);
    EXPECT_EQ(next.latestTargetKeyID(), std::nullopt);
}
