/*
 * Drives KeyboardDuckPerformanceSelector::select through a small Call bundle, so each test sets
 * only the snapshot, current key, memories, policy, seed and clock it cares about. The snapshot
 * helper builds a choreography snapshot for one target key and tier, and run forwards every Call
 * field together with the compact layout. The tests check which layer decides the action:
 * suspended idling, special-key gags, the typing assistant, acrobatic travel with its cooldown and
 * memory, and reduced-motion calming. They also check the rule for the next current key. Memories
 * returned by one run are fed into the next to test time-based behavior, and the last test checks
 * that equal inputs give equal selections.
 */
#include "Keyboard/Stage/KeyboardDuckPerformanceSelector.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/KeyboardDuckActionSequences.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Family = KeyboardDuckMotionFamily;
using Phase = KeyboardDuckChoreographyPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Memory = KeyboardDuckAcrobaticsMemory;
using GagMemory = KeyboardDuckSpecialKeyGagMemory;
using AssistantMemory = KeyboardDuckTypingAssistantMemory;
using Policy = KeyboardDuckVisualComfortPolicy;
using Selection = KeyboardDuckPerformanceSelection;
namespace Graph = KeyboardDuckAcrobaticsGraph;
namespace Library = KeyboardDuckActionLibrary;

namespace {

// Every run uses the same compact layout, so the key geometry behind the home-row roll and the
// bottom-row flip stays the same across tests.
const KeyboardLayout& layout() { return KeyboardDuckCompactLayout::v1(); }

// The cadence adaptation comes from the tier, so a test that wants other adaptation flags must
// overwrite them afterwards. A nullopt target leaves latestTargetKeyID unset, which models input
// with no key identity, as in the activity row below.
KeyboardDuckChoreographySnapshot snapshotFor(std::optional<const char*> target, Tier tier,
                                             Phase phase = Phase::targeting, Mode mode = Mode::exact) {
    KeyboardDuckChoreographySnapshot snapshot;
    snapshot.phase = phase;
    snapshot.adaptedIntensity = tier;
    snapshot.adaptation = KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier);
    if (target) snapshot.latestTargetKeyID = KeyboardKeyID(*target);
    snapshot.sourceMode = mode;
    snapshot.generation = KeyboardSemanticInputGeneration{1};
    return snapshot;
}

// Field order matters because some tests brace-initialise positionally, up to the policy. The
// defaults are empty memories, the full comfort policy, seed 0, time 100.0 and no modifiers.
struct Call {
    KeyboardDuckChoreographySnapshot snapshot;
    std::optional<KeyboardKeyID> current;
    Memory acrobatics = Memory::empty;
    GagMemory gag = GagMemory::empty;
    Policy policy = Policy::full;
    std::uint64_t seed = 0;
    // Default clock: recentGag at 99.5 is half a second before it, and the cooldown test advances
    // the clock from here.
    double now = 100.0;
    KeyboardSemanticModifierFlags modifiers{};
    AssistantMemory assistant = AssistantMemory::empty;
};

// Passes the Call fields in the selector's parameter order, with std::nullopt in the slot after
// the current key, so only Call fields vary between runs.
Selection run(const Call& call) {
    return KeyboardDuckPerformanceSelector::select(call.snapshot, layout(), call.current, std::nullopt, call.modifiers,
                                                   call.assistant, call.acrobatics, call.gag, call.policy, call.seed,
                                                   call.now);
}

// A gag half a second ago keeps the catalogue quiet, so special keys reach the plan's own action.
const GagMemory recentGag{KeyboardKeyRole::tab, Action::tabHorizontalSkip, 99.5};

// The first seed whose acrobatic draw satisfies `wanted`.
template <typename Predicate>
std::uint64_t seedWhere(Predicate wanted) {
    // Tries seeds 1 to 99999 in order against the acrobatics-salted unit draw and returns the
    // smallest one that meets the predicate. Seed 0 is never tried.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        if (wanted(Library::seededUnit(seed, Library::acrobaticsSalt))) return seed;
    }
    // The failure is non-fatal, so the test goes on and its later expectations run with seed 0.
    ADD_FAILURE() << "no seed found";
    return 0;
}

}  // namespace

TEST(KeyboardDuckPerformanceSelector, SuspendedSnapshotStaysOnItsKey) {
    // The target a differs from the current key f, so staying on f shows that suspension blocks
    // travel; the duck was not already there.
    Call call{snapshotFor("a", Tier::medium, Phase::suspended), KeyboardKeyID("f")};
    const Selection idle = run(call);
    EXPECT_EQ(idle.plan, KeyboardDuckMovementPlan::idle);
    EXPECT_EQ(idle.actionID, Action::idleReady);
    EXPECT_EQ(idle.nextCurrentKeyID, KeyboardKeyID("f"));
    EXPECT_EQ(idle.assistantDecision.actionOverride, std::nullopt);
    EXPECT_FALSE(idle.assistantDecision.suppressTravel);
    EXPECT_FALSE(idle.gagDecision.applied);
    EXPECT_EQ(idle.acrobaticsMemory, Memory::empty);

    // A gag for the latest target still plays, on the spot.
    call.snapshot = snapshotFor("space", Tier::slow, Phase::suspended);
    // The gag memory is stamped with the role, the action and the call's time, 100.0, and the
    // selection returns the same memory that the gag decision carries.
    const Selection gag = run(call);
    EXPECT_EQ(gag.actionID, Action::spaceSideLeap);
    EXPECT_EQ(gag.nextCurrentKeyID, KeyboardKeyID("f"));
    EXPECT_EQ(gag.gagMemory, gag.gagDecision.memory);
    EXPECT_EQ(gag.gagMemory, (GagMemory{KeyboardKeyRole::space, Action::spaceSideLeap, 100.0}));
}

TEST(KeyboardDuckPerformanceSelector, GagWinsOverTheAssistantAndStillTravels) {
    // Typing seen from behind: the assistant presses with a wing and holds the duck in place, but Space's
    // gag wins and the duck goes to Space.
    const Selection selection = run({snapshotFor("space", Tier::slow, Phase::rearTyping), KeyboardKeyID("b")});
    // Both decisions are reported even though only the gag's action is used. suppressTravel is
    // true, yet nextCurrentKeyID still moves to space, so an applied gag overrides the assistant's
    // hold.
    EXPECT_EQ(selection.assistantDecision.actionOverride, Action::wingPress);
    EXPECT_TRUE(selection.assistantDecision.suppressTravel);
    EXPECT_TRUE(selection.gagDecision.applied);
    EXPECT_EQ(selection.actionID, Action::spaceSideLeap);
    EXPECT_EQ(selection.plan.motionFamily, Family::compactHop);
    EXPECT_EQ(selection.nextCurrentKeyID, KeyboardKeyID("space"));
    // The assistant's memory comes back with its decision.
    EXPECT_EQ(selection.assistantDecision.memory.lastActivityAt, 100.0);
}

TEST(KeyboardDuckPerformanceSelector, AssistantOverrideKeepsTheDuckInPlace) {
    // There is no gag on a, so the slow tier lets the assistant take over. The plan still targets
    // a, but the duck performs wingSlapLeft on f, and the gag memory stays empty.
    const Selection selection = run({snapshotFor("a", Tier::slow), KeyboardKeyID("f")});
    EXPECT_EQ(selection.plan.destinationKeyID, KeyboardKeyID("a"));
    EXPECT_EQ(selection.actionID, Action::wingSlapLeft);
    EXPECT_TRUE(selection.assistantDecision.suppressTravel);
    EXPECT_EQ(selection.nextCurrentKeyID, KeyboardKeyID("f"));
    EXPECT_EQ(selection.gagMemory, GagMemory::empty);

    // Control held: the assistant's stop, still in place.
    Call call{snapshotFor("a", Tier::medium), KeyboardKeyID("f")};
    // Apart from the tier, only the modifier flags differ from the first case, and they change the
    // assistant's action to funnyStopC.
    call.modifiers = KeyboardSemanticModifierFlags::control;
    EXPECT_EQ(run(call).actionID, Action::funnyStopC);
}

TEST(KeyboardDuckPerformanceSelector, AcrobaticsWithCooldownAndMemory) {
    // A roll along the home row to Return, whose gag is cooling down.
    Call call{snapshotFor("return", Tier::medium), KeyboardKeyID("a")};
    // recentGag at 99.5 is only half a second old at 100.0, so the Return gag is blocked by
    // cooldown and the roll's acrobatic path chooses the action.
    call.gag = recentGag;
    call.seed = 41;
    const Selection first = run(call);
    ASSERT_EQ(first.plan.motionFamily, Family::roll);
    ASSERT_TRUE(first.gagDecision.cooldownBlocked);
    // The expected action is recomputed from the graph with the same family, direction and seed,
    // and with no previous acrobatic, so the test follows the graph's choice instead of
    // hard-coding one.
    EXPECT_EQ(first.actionID, Graph::chooseAcrobatic(Family::roll, Graph::travelDirection(first.plan), 41, std::nullopt));
    EXPECT_TRUE(Graph::isAcrobaticTravel(first.actionID));
    EXPECT_EQ(first.acrobaticsMemory, (Memory{first.actionID, 100.0}));
    EXPECT_EQ(first.nextCurrentKeyID, KeyboardKeyID("return"));
    EXPECT_EQ(first.gagMemory, recentGag);

    // Half a second later: a long hop, the memory kept.
    call.acrobatics = first.acrobaticsMemory;
    call.now = 100.5;
    const Selection within = run(call);
    EXPECT_EQ(within.actionID, Action::longHop);
    EXPECT_EQ(within.acrobaticsMemory, first.acrobaticsMemory);

    // Once the cooldown is over: another acrobatic, not the same one.
    call.now = 100.9;
    // The gag memory moves to 100.4 so the gag is again half a second into its cooldown at 100.9
    // and cannot take over, while the acrobatic cooldown has passed after 0.9 s.
    call.gag = GagMemory{KeyboardKeyRole::tab, Action::tabHorizontalSkip, 100.4};
    const Selection after = run(call);
    EXPECT_TRUE(Graph::isAcrobaticTravel(after.actionID));
    // The remembered acrobatic is avoided, so the same seed now yields a different acrobatic.
    EXPECT_NE(after.actionID, first.actionID);
    EXPECT_EQ(after.acrobaticsMemory, (Memory{after.actionID, 100.9}));
}

TEST(KeyboardDuckPerformanceSelector, ReducedMotionPerformsCalmlyButRemembersTheAcrobatic) {
    // A flip from the far right of the bottom row back up to Escape.
    Call call{snapshotFor("escape", Tier::medium), KeyboardKeyID("arrowRight")};
    // Clears all three adaptation flags that forIntensity(medium) set.
    call.snapshot.adaptation = {false, false, false};
    call.gag = recentGag;
    // The smallest seed whose draw is below 0.5; for reverse flip travel, that seed gives backflip
    // under the full policy, as checked below.
    call.seed = seedWhere([](double u) { return u < 0.5; });
    call.policy = Policy::reduced;
    const Selection selection = run(call);
    ASSERT_EQ(selection.plan.motionFamily, Family::flip);
    ASSERT_EQ(Graph::travelDirection(selection.plan), KeyboardDuckTravelDirection::reverse);
    // Under the reduced policy the duck performs shortHop, yet the memory records backflip, the
    // action the full policy plays from the same inputs.
    EXPECT_EQ(selection.actionID, Action::shortHop);
    EXPECT_EQ(selection.acrobaticsMemory, (Memory{Action::backflip, 100.0}));
    EXPECT_EQ(selection.nextCurrentKeyID, KeyboardKeyID("escape"));

    // The same call under the full policy confirms that backflip is what the draw chose.
    call.policy = Policy::full;
    EXPECT_EQ(run(call).actionID, Action::backflip);

    // Space's gag is calmed too.
    const Selection space = run({snapshotFor("space", Tier::slow), KeyboardKeyID("b"), Memory::empty,
                                 GagMemory::empty, Policy::reduced});
    // The gag decision still names spaceSideLeap while the performed action is shortHop, so
    // reduced motion replaces the gag's action after the gag is chosen.
    EXPECT_EQ(space.gagDecision.actionID, Action::spaceSideLeap);
    EXPECT_EQ(space.actionID, Action::shortHop);
}

TEST(KeyboardDuckPerformanceSelector, PrimaryActionsAndTheNextKeyRule) {
    struct Row {
        const char* name;
        Call call;
        Family family;
        Action action;
        std::optional<KeyboardKeyID> next;
    };
    // Puts every gag in the row into cooldown, so the family's primary action shows through.
    const auto quiet = [](Call call) {
        call.gag = recentGag;
        return call;
    };
    // The two planted rows differ only in gag memory: the applied gag gives rebound, the cooling
    // gag leaves multiKeySprawl, and in both the duck stays on z. In the none row the current key
    // equals the target, which gives Family::none.
    const std::vector<Row> rows{
        // A short move to Space, gag cooling down: the family's primary action, and the duck moves.
        {"compact hop", quiet({snapshotFor("space", Tier::slow), KeyboardKeyID("b")}), Family::compactHop,
         Action::mediumHop, KeyboardKeyID("space")},
        {"hop", quiet({snapshotFor("escape", Tier::slow), KeyboardKeyID("digit1")}), Family::hop, Action::shortHop,
         KeyboardKeyID("escape")},
        // Already there: nothing to do, nowhere to go.
        {"none", quiet({snapshotFor("tab", Tier::slow), KeyboardKeyID("tab")}), Family::none, Action::idleReady,
         KeyboardKeyID("tab")},
        // Fast typing far away plants the duck: Delete's accent, on the spot.
        {"planted", {snapshotFor("delete", Tier::fast), KeyboardKeyID("z")}, Family::plantedFrenzy, Action::rebound,
         KeyboardKeyID("z")},
        {"planted, gag cooling", quiet({snapshotFor("delete", Tier::fast), KeyboardKeyID("z")}), Family::plantedFrenzy,
         Action::multiKeySprawl, KeyboardKeyID("z")},
        // No key identity: a performance in place; the assistant slaps a wing.
        {"activity", {snapshotFor(std::nullopt, Tier::medium, Phase::targeting, Mode::activity), KeyboardKeyID("g")},
         Family::intensityOnly, Action::wingSlapLeft, KeyboardKeyID("g")},
    };
    // For every row the acrobatics memory comes back unchanged, because none of these families
    // draws an acrobatic. The gag memory matches the gag decision's memory whether or not a gag
    // applied.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Selection selection = run(row.call);
        EXPECT_EQ(selection.plan.motionFamily, row.family);
        EXPECT_EQ(selection.actionID, row.action);
        EXPECT_EQ(selection.nextCurrentKeyID, row.next);
        EXPECT_EQ(selection.acrobaticsMemory, row.call.acrobatics);
        EXPECT_EQ(selection.gagMemory, selection.gagDecision.memory);
    }
}

TEST(KeyboardDuckPerformanceSelector, ReplaysFromTheSameInputs) {
    Call call{snapshotFor("return", Tier::medium), KeyboardKeyID("a")};
    call.gag = recentGag;
    // Seeds 0 to 49 each run twice on an identical Call. Equal whole Selections show that select
    // depends only on its arguments and keeps no hidden state between calls.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        call.seed = seed;
        EXPECT_EQ(run(call), run(call));
    }
}
