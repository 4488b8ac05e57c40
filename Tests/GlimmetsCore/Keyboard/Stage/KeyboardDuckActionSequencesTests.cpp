/*
 * Tests the duck action library's sequence builders against the acrobatics graph and the
 * special-key gag catalog. Fixed families are checked against literal lists. Roll and flip are
 * checked by re-deriving each step from the graph's chooser and landing picker over many seeds and
 * every travel direction. The cooldown checks pass the acrobatics memory returned by one call into
 * the next with rising times, so their call order matters. The gag tests build hops on the compact
 * board and vary tier, source mode, gag memory and time to show when a gag is inserted, shortened,
 * blocked or suppressed.
 */
#include "Keyboard/Stage/KeyboardDuckActionSequences.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Direction = KeyboardDuckTravelDirection;
using Family = KeyboardDuckMotionFamily;
using Memory = KeyboardDuckAcrobaticsMemory;
using GagMemory = KeyboardDuckSpecialKeyGagMemory;
using Role = KeyboardKeyRole;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using List = std::vector<Action>;
namespace Graph = KeyboardDuckAcrobaticsGraph;
namespace Library = KeyboardDuckActionLibrary;

namespace {

// Every plan and gag call uses this board, so each key ID handed to planTo must exist on it:
// planTo dereferences the key lookup without a null check.
const KeyboardLayout& layout() { return KeyboardDuckCompactLayout::v1(); }

// Predicts a long hop's landing for a seed. The seed is mixed with the same multiply-and-add used
// for pickLanding in the travel test, then turned into a unit value under the library's landing
// salt; the cooldown test compares the result with 0.35.
double sequenceLandingDraw(std::uint64_t seed) {
    return Library::seededUnit(seed * 0x9E3779B97F4A7C15ULL + 1, Library::landingSalt);
}

// A move of the family from key `from` to key `to` of the compact board.
KeyboardDuckMovementPlan planTo(const char* from, const char* to, Family family) {
    KeyboardDuckMovementPlan plan;
    plan.destinationKeyID = KeyboardKeyID(to);
    // Origin and destination are both landing anchors, so Graph::travelDirection can derive a
    // direction from the two key positions.
    plan.destinationAnchorInKeyUnits = layout().key(KeyboardKeyID(to))->landingAnchorInKeyUnits;
    plan.originInKeyUnits = layout().key(KeyboardKeyID(from))->landingAnchorInKeyUnits;
    plan.motionFamily = family;
    return plan;
}

// Every hop starts at "b" with seed 11 and empty acrobatics memory, and its cadence policy follows
// the same tier. Only the destination, tier, gag memory, time and mode differ between callers.
KeyboardDuckGagActionSequence hopWithGag(const char* to, Tier tier, const GagMemory& gagMemory, double now,
                                         Mode mode = Mode::exact) {
    return Library::preferredActionsWithSpecialGag(planTo("b", to, Family::hop), layout(), mode, tier,
                                                   KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier), 11,
                                                   Memory::empty, gagMemory, now);
}

}  // namespace

TEST(KeyboardDuckActionLibrary, PrimaryActionPerFamily) {
    const std::vector<std::pair<Family, Action>> rows{
        {Family::hop, Action::shortHop},           {Family::compactHop, Action::mediumHop},
        {Family::roll, Action::failedFlipRecovery}, {Family::flip, Action::failedFlipRecovery},
        {Family::intensityOnly, Action::funnyStopA}, {Family::plantedFrenzy, Action::multiKeySprawl},
        {Family::none, Action::idleReady},
    };
    for (const auto& [family, action] : rows) EXPECT_EQ(Library::primaryAction(family), action) << toString(family);
}

TEST(KeyboardDuckActionLibrary, FixedSequencePerFamily) {
    const std::vector<std::pair<Family, List>> rows{
        {Family::hop, {Action::crouchAnticipation, Action::shortHop, Action::feetFirstLanding, Action::recoverToReady}},
        {Family::compactHop,
         {Action::crouchAnticipation, Action::mediumHop, Action::feetFirstLanding, Action::recoverToReady}},
        {Family::intensityOnly, {Action::rebound, Action::funnyStopA, Action::virazeRecovery, Action::recoverToReady}},
        {Family::none, {Action::idleReady}},
        {Family::plantedFrenzy,
         {Action::squashBob, Action::wingSlapLeft, Action::alternatingStomp, Action::multiKeySprawl,
          Action::wingSlapRight, Action::exhaustedFreeze}},
        // Roll and flip as drawn from seed 0: the failed flip, which is its own landing.
        {Family::roll,
         {Action::crouchAnticipation, Action::failedFlipRecovery, Action::virazeRecovery, Action::recoverToReady}},
        {Family::flip,
         {Action::crouchAnticipation, Action::failedFlipRecovery, Action::virazeRecovery, Action::recoverToReady}},
    };
    for (const auto& [family, actions] : rows) {
        EXPECT_EQ(Library::preferredActions(family), actions) << toString(family);
        // With a direction, seed and memory the fixed families keep the memory.
        const Memory memory{Action::sideSpin, 3.0};
        const auto sequence = Library::preferredActions(family, Direction::reverse, 0, memory, 3.1);
        if (family != Family::roll && family != Family::flip) {
            EXPECT_EQ(sequence, (KeyboardDuckActionSequence{actions, memory})) << toString(family);
        }
    }
}

TEST(KeyboardDuckActionLibrary, TravelSequencesFollowTheGraph) {
    for (const Family family : {Family::roll, Family::flip}) {
        for (const Direction direction : allKeyboardDuckTravelDirections) {
            for (std::uint64_t seed = 0; seed < 200; ++seed) {
                // With empty memory no cooldown applies, which is why the chooser below is asked
                // with no previous action.
                const auto sequence = Library::preferredActions(family, direction, seed, Memory::empty, 4.0);
                const auto& actions = sequence.actions;
                SCOPED_TRACE(::testing::Message() << toString(family) << " " << toString(direction) << " " << seed);
                ASSERT_GE(actions.size(), 4u);
                EXPECT_EQ(actions.front(), Action::crouchAnticipation);
                EXPECT_EQ(actions.back(), Action::recoverToReady);
                const Action travel = actions[1];
                EXPECT_EQ(travel, Graph::chooseAcrobatic(family, direction, seed, std::nullopt));
                // The memory check comes before the failed-flip branch, so every seed, failed
                // flips included, records its travel action at the call's time.
                EXPECT_EQ(sequence.memory, (Memory{travel, 4.0}));
                // Each adjacent pair of actions must be an allowed edge of the graph.
                for (std::size_t index = 1; index < actions.size(); ++index) {
                    EXPECT_TRUE(Graph::canTransition(actions[index - 1], actions[index]))
                        << toString(actions[index - 1]) << " -> " << toString(actions[index]);
                }
                // A failed flip is its own landing, so its sequence is the fixed four steps and
                // the landing checks are skipped.
                if (travel == Action::failedFlipRecovery) {
                    EXPECT_EQ(actions, (List{Action::crouchAnticipation, Action::failedFlipRecovery,
                                             Action::virazeRecovery, Action::recoverToReady}));
                    continue;
                }
                // The landing is drawn from its own seed, and is never the rebound or the recovery.
                const Action landing = actions[2];
                EXPECT_EQ(landing, Graph::pickLanding(travel, family, seed * 0x9E3779B97F4A7C15ULL + 1));
                EXPECT_NE(landing, Action::rebound);
                EXPECT_NE(landing, Action::virazeRecovery);
                List expected{Action::crouchAnticipation, travel, landing};
                // Awkward and belly-flop landings need virazeRecovery before ready. Any other
                // landing gets a rebound for a flip, while a roll goes straight to ready.
                if (landing == Action::awkwardSideLanding || landing == Action::bellyFlopLanding) {
                    expected.push_back(Action::virazeRecovery);
                } else if (family == Family::flip) {
                    expected.push_back(Action::rebound);
                }
                expected.push_back(Action::recoverToReady);
                EXPECT_EQ(actions, expected);
            }
        }
    }
}

TEST(KeyboardDuckActionLibrary, DuringTheCooldownTravelIsALongHop) {
    // Calls at 10.5 and 10.84 fall inside the cooldown after this compactRoll at 10.0. The travel
    // becomes a longHop and the memory comes back unchanged.
    const Memory recent{Action::compactRoll, 10.0};
    bool sawBellyFlop = false;
    bool sawAwkward = false;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const auto flip = Library::preferredActions(Family::flip, Direction::forward, seed, recent, 10.5);
        // A flip's long hop lands on its belly when the draw is below 0.35 and on its side
        // otherwise; the roll below always lands on its side.
        const Action flipLanding =
            sequenceLandingDraw(seed) < 0.35 ? Action::bellyFlopLanding : Action::awkwardSideLanding;
        EXPECT_EQ(flip.actions, (List{Action::crouchAnticipation, Action::longHop, flipLanding, Action::virazeRecovery,
                                      Action::recoverToReady}))
            << seed;
        EXPECT_EQ(flip.memory, recent);
        sawBellyFlop |= flipLanding == Action::bellyFlopLanding;
        sawAwkward |= flipLanding == Action::awkwardSideLanding;

        const auto roll = Library::preferredActions(Family::roll, Direction::reverse, seed, recent, 10.84);
        EXPECT_EQ(roll.actions, (List{Action::crouchAnticipation, Action::longHop, Action::awkwardSideLanding,
                                      Action::virazeRecovery, Action::recoverToReady}))
            << seed;
        EXPECT_EQ(roll.memory, recent);
    }
    // Across 300 seeds both sides of the 0.35 threshold must occur.
    EXPECT_TRUE(sawBellyFlop);
    EXPECT_TRUE(sawAwkward);

    // A second acrobatic right after the first is a long hop; after the cooldown it is acrobatic again.
    const auto first = Library::preferredActions(Family::roll, Direction::forward, 9, Memory::empty, 20.0);
    ASSERT_TRUE(Graph::isAcrobaticTravel(first.actions[1]));
    const auto second = Library::preferredActions(Family::roll, Direction::forward, 10, first.memory, 20.3);
    EXPECT_EQ(second.actions[1], Action::longHop);
    EXPECT_EQ(second.memory, first.memory);
    const auto third = Library::preferredActions(Family::roll, Direction::forward, 10, second.memory, 20.9);
    EXPECT_TRUE(Graph::isAcrobaticTravel(third.actions[1]));
    EXPECT_NE(third.actions[1], first.actions[1]);
}

TEST(KeyboardDuckActionLibrary, PlanSequenceTravelsInThePlansDirection) {
    // From the right of the home row back to caps lock: a reverse roll.
    const auto plan = planTo("l", "capsLock", Family::roll);
    // The plan form must match the family form given the plan's derived direction, for each of 50
    // seeds.
    ASSERT_EQ(Graph::travelDirection(plan), Direction::reverse);
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        EXPECT_EQ(Library::preferredActions(plan, seed, Memory::empty, 1.0),
                  Library::preferredActions(Family::roll, Direction::reverse, seed, Memory::empty, 1.0));
    }
    // Seed 0 in reverse picks compactRoll for a flip, failedFlipRecovery for a roll.
    EXPECT_EQ(Library::preferredActions(planTo("l", "capsLock", Family::flip), 0, Memory::empty, 1.0).actions[1],
              Action::compactRoll);
}

TEST(KeyboardDuckActionLibrary, SpaceGagByTier) {
    // At slow tier the space gag spaceSideLeap comes right after feetFirstLanding, unshortened.
    // The gag memory records role, action and time 5.0, and a hop leaves the acrobatics memory
    // empty.
    const auto slow = hopWithGag("space", Tier::slow, GagMemory::empty, 5.0);
    EXPECT_EQ(slow.actions, (List{Action::crouchAnticipation, Action::shortHop, Action::feetFirstLanding,
                                  Action::spaceSideLeap, Action::recoverToReady}));
    EXPECT_TRUE(slow.gagDecision.applied);
    EXPECT_FALSE(slow.gagDecision.shortened);
    EXPECT_EQ(slow.gagDecision.role, Role::space);
    EXPECT_EQ(slow.gagDecision.memory, (GagMemory{Role::space, Action::spaceSideLeap, 5.0}));
    EXPECT_EQ(slow.acrobaticsMemory, Memory::empty);

    // Fast tier swaps in the shortened sideShuffle and records that action instead.
    const auto fast = hopWithGag("space", Tier::fast, GagMemory::empty, 5.0);
    EXPECT_EQ(fast.actions, (List{Action::crouchAnticipation, Action::shortHop, Action::feetFirstLanding,
                                  Action::sideShuffle, Action::recoverToReady}));
    EXPECT_TRUE(fast.gagDecision.applied);
    EXPECT_TRUE(fast.gagDecision.shortened);
    EXPECT_EQ(fast.gagDecision.memory, (GagMemory{Role::space, Action::sideShuffle, 5.0}));

    // Frenzy cadence suppresses the gag. The role is still reported, the plain hop list is
    // returned and the gag memory stays empty.
    const auto frenzy = hopWithGag("space", Tier::frenzy, GagMemory::empty, 5.0);
    EXPECT_EQ(frenzy.actions, Library::preferredActions(Family::hop));
    EXPECT_FALSE(frenzy.gagDecision.applied);
    EXPECT_TRUE(frenzy.gagDecision.suppressedByCadence);
    EXPECT_EQ(frenzy.gagDecision.role, Role::space);
    EXPECT_EQ(frenzy.gagDecision.memory, GagMemory::empty);
}

TEST(KeyboardDuckActionLibrary, GagCooldownAndKeysWithoutGags) {
    // The last gag was on Return at 0.0. Space at 1.0 is blocked although the role differs, so the
    // cooldown is shared across roles. At 1.05 the gag applies, so the cooldown ends between 1.0
    // and 1.05 after the last gag.
    const GagMemory last{Role::return_, Action::returnHeroLanding, 0.0};
    const auto blocked = hopWithGag("space", Tier::medium, last, 1.0);
    EXPECT_TRUE(blocked.gagDecision.cooldownBlocked);
    EXPECT_EQ(blocked.gagDecision.role, Role::space);
    EXPECT_EQ(blocked.gagDecision.actionID, std::nullopt);
    EXPECT_EQ(blocked.gagDecision.memory, last);
    EXPECT_EQ(blocked.actions, Library::preferredActions(Family::hop));

    const auto applied = hopWithGag("space", Tier::medium, last, 1.05);
    EXPECT_TRUE(applied.gagDecision.applied);
    EXPECT_EQ(applied.actions[3], Action::spaceSideLeap);

    // Control, a letter, an arrow and an ID that is not on the board all get a none decision
    // carrying the old gag memory, plus the plain hop. The lambda only overwrites the destination
    // ID, so the anchors stay those of "n".
    for (const char* key : {"controlLeft", "a", "arrowUp", "nowhere"}) {
        const auto none = Library::preferredActionsWithSpecialGag(
            [&] {
                auto plan = planTo("b", "n", Family::hop);
                plan.destinationKeyID = KeyboardKeyID(key);
                return plan;
            }(),
            layout(), Mode::exact, Tier::slow, KeyboardDuckCadenceAdaptationPolicy::idle, 1, Memory::empty,
            GagMemory::empty, 5.0);
        EXPECT_EQ(none.gagDecision, KeyboardDuckSpecialKeyGagDecision::none(GagMemory::empty)) << key;
        EXPECT_EQ(none.actions, Library::preferredActions(Family::hop)) << key;
    }
    // Without key identity no key earns a gag.
    const auto activity = hopWithGag("space", Tier::slow, GagMemory::empty, 5.0, Mode::activity);
    EXPECT_TRUE(activity.gagDecision.suppressedByCadence);
    EXPECT_EQ(activity.gagDecision.role, std::nullopt);
    EXPECT_EQ(activity.actions, Library::preferredActions(Family::hop));
}

TEST(KeyboardDuckActionLibrary, GagAfterAnAcrobaticLanding) {
    // A roll to Return: the hero landing follows the roll's landing.
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        // A roll to Return at medium tier passes the roll's acrobatics memory through. It adds
        // exactly one action, the one insertGag places for the decision.
        const auto plan = planTo("a", "return", Family::roll);
        const auto travel = Library::preferredActions(plan, seed, Memory::empty, 2.0);
        const auto withGag = Library::preferredActionsWithSpecialGag(
            plan, layout(), Mode::exact, Tier::medium, KeyboardDuckCadenceAdaptationPolicy::forIntensity(Tier::medium),
            seed, Memory::empty, GagMemory::empty, 2.0);
        EXPECT_EQ(withGag.acrobaticsMemory, travel.memory);
        EXPECT_EQ(withGag.actions, KeyboardDuckSpecialKeyGagCatalog::insertGag(travel.actions, withGag.gagDecision));
        EXPECT_EQ(withGag.actions.size(), travel.actions.size() + 1);
        const auto hero = std::find(withGag.actions.begin(), withGag.actions.end(), Action::returnHeroLanding);
        ASSERT_NE(hero, withGag.actions.end());
        // Index 3 follows crouch, travel and landing. A failed flip has no separate landing, so
        // the hero landing goes just before recoverToReady.
        if (travel.actions[1] != Action::failedFlipRecovery) {
            EXPECT_EQ(hero - withGag.actions.begin(), 3) << seed;  // right after the landing
        } else {
            EXPECT_EQ(*(hero + 1), Action::recoverToReady);  // no landing: before the return to ready
        }
    }
}

// The snapshot overload takes source mode, intensity and latest target from the snapshot; a latest
// target overrides the plan's destination.
TEST(KeyboardDuckActionLibrary, SnapshotFormReadsTheSnapshot) {
    KeyboardDuckChoreographySnapshot snapshot;
    snapshot.sourceMode = Mode::exact;
    snapshot.adaptedIntensity = Tier::fast;
    snapshot.adaptation = KeyboardDuckCadenceAdaptationPolicy::forIntensity(Tier::fast);
    // The plan goes to "n" but the latest target is Tab: Tab's accent at fast typing.
    snapshot.latestTargetKeyID = KeyboardKeyID("tab");
    const auto plan = planTo("b", "n", Family::hop);
    const auto fromSnapshot =
        Library::preferredActionsWithSpecialGag(plan, snapshot, layout(), 3, Memory::empty, GagMemory::empty, 7.0);
    EXPECT_EQ(fromSnapshot.gagDecision.role, Role::tab);
    EXPECT_EQ(fromSnapshot.gagDecision.actionID, Action::sideShuffle);
    EXPECT_TRUE(fromSnapshot.gagDecision.shortened);

    // Without a latest target the plan's destination counts.
    snapshot.latestTargetKeyID.reset();
    snapshot.adaptedIntensity = Tier::slow;
    const auto fromPlan = Library::preferredActionsWithSpecialGag(planTo("b", "space", Family::hop), snapshot, layout(),
                                                                  3, Memory::empty, GagMemory::empty, 7.0);
    EXPECT_EQ(fromPlan.gagDecision.actionID, Action::spaceSideLeap);

    // The adaptation takes no part.
    snapshot.adaptation = {false, true, true};
    EXPECT_EQ(Library::preferredActionsWithSpecialGag(planTo("b", "space", Family::hop), snapshot, layout(), 3,
                                                      Memory::empty, GagMemory::empty, 7.0),
              fromPlan);
}
