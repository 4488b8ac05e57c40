/*
 * Tests the keyboard duck's visual comfort policy, a value built from two flags. The first flag
 * calms motion: travel, arcs, contact effects and acrobatic actions. The second limits light:
 * board and key intensity caps and minimum highlight holds. Policy::full has both flags off and
 * Policy::reduced has both on. The tests cover the scales each flag sets, the action substitution
 * table, and clamping of highlights, board glow and whole snapshots. They also check that the
 * action library's policy overloads equal its plain choices passed through resolvedActions.
 */
#include "Keyboard/Stage/KeyboardDuckVisualComfortPolicy.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/KeyboardDuckActionSequences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Family = KeyboardDuckMotionFamily;
using Tier = KeyboardSemanticActivityIntensityTier;
using Policy = KeyboardDuckVisualComfortPolicy;
using HighlightPhase = KeyboardHighlightPhase;
using List = std::vector<Action>;
namespace Library = KeyboardDuckActionLibrary;

// Each flag is checked alone. The motion flag scales travel to 0.55, arcs to 0.42 and rear motion
// to 0.45, and removes contact effects, but leaves both intensity caps at 1.0. The flashing flag
// keeps every scale at 1.0 and caps the board at 0.68 and the keys at 0.82. The comparisons use
// exact equality, so the policy must return exactly these values.
TEST(KeyboardDuckVisualComfortPolicy, DerivedValuesPerFlag) {
    EXPECT_EQ(Policy::full, (Policy{false, false}));
    EXPECT_EQ(Policy::reduced, (Policy{true, true}));
    const Policy motionOnly{true, false};
    EXPECT_EQ(motionOnly.travelDistanceScale(), 0.55);
    EXPECT_EQ(motionOnly.verticalArcScale(), 0.42);
    EXPECT_EQ(motionOnly.contactEffectScale(), 0.0);
    EXPECT_EQ(motionOnly.rearSecondaryMotionScale(), 0.45);
    EXPECT_EQ(motionOnly.maximumBoardIntensity(), 1.0);
    EXPECT_EQ(motionOnly.maximumKeyIntensity(), 1.0);
    const Policy flashingOnly{false, true};
    EXPECT_EQ(flashingOnly.travelDistanceScale(), 1.0);
    EXPECT_EQ(flashingOnly.verticalArcScale(), 1.0);
    EXPECT_EQ(flashingOnly.contactEffectScale(), 1.0);
    EXPECT_EQ(flashingOnly.rearSecondaryMotionScale(), 1.0);
    EXPECT_EQ(flashingOnly.maximumBoardIntensity(), 0.68);
    EXPECT_EQ(flashingOnly.maximumKeyIntensity(), 0.82);

    // Under the flashing flag, the minimum hold grows with the activity tier: none when idle, 0.1
    // for single taps and slow typing, 0.12 for medium, and 0.16 for fast and frenzy. The motion
    // flag alone adds no hold at any tier.
    const std::vector<std::pair<Tier, double>> holds{{Tier::idle, 0.0},   {Tier::singleTap, 0.1}, {Tier::slow, 0.1},
                                                     {Tier::medium, 0.12}, {Tier::fast, 0.16},     {Tier::frenzy, 0.16}};
    for (const auto& [tier, hold] : holds) {
        // Casting the tier to int makes a failing row report which tier it was.
        EXPECT_EQ(flashingOnly.minimumHighlightHold(tier), hold) << static_cast<int>(tier);
        EXPECT_EQ(motionOnly.minimumHighlightHold(tier), 0.0) << static_cast<int>(tier);
    }
}

// This map lists every action the reduced policy replaces. An action that is missing from the map
// must resolve to itself, so a new substitution needs a row here as well.
TEST(KeyboardDuckVisualComfortPolicy, ReducedMotionSubstitutesCalmerActions) {
    const std::map<Action, Action> substitutes{
        {Action::longHop, Action::shortHop},
        {Action::forwardSomersault, Action::shortHop},
        {Action::backflip, Action::shortHop},
        {Action::compactRoll, Action::shortHop},
        {Action::sideSpin, Action::shortHop},
        {Action::failedFlipRecovery, Action::virazeRecovery},
        {Action::awkwardSideLanding, Action::feetFirstLanding},
        {Action::bellyFlopLanding, Action::feetFirstLanding},
        {Action::squashBob, Action::funnyStopA},
        {Action::multiKeySprawl, Action::funnyStopA},
        {Action::sideShuffle, Action::shortHop},
        {Action::spaceSideLeap, Action::shortHop},
        {Action::deleteBackwardRetreat, Action::shortHop},
        {Action::tabHorizontalSkip, Action::shortHop},
        {Action::returnHeroLanding, Action::feetFirstLanding},
    };
    // The loop walks the whole action enum, so any action added later is checked under all three
    // policies.
    for (const Action action : allKeyboardDuckActionIDs) {
        const auto found = substitutes.find(action);
        EXPECT_EQ(Policy::reduced.resolvedAction(action), found == substitutes.end() ? action : found->second)
            << toString(action);
        EXPECT_EQ(Policy::full.resolvedAction(action), action);
        EXPECT_EQ((Policy{false, true}).resolvedAction(action), action);  // flashing alone moves nothing
    }
    EXPECT_EQ(Policy::reduced.resolvedAction(Action::backflip), Action::shortHop);
    EXPECT_EQ(Policy::full.resolvedAction(Action::backflip), Action::backflip);
    // The recoil has no row in the map, so it passes through the reduced policy unchanged.
    EXPECT_EQ(Policy::reduced.resolvedAction(Action::escapeStartledRecoil), Action::escapeStartledRecoil);

    // The list mixes actions that get replaced with actions that stay, including virazeRecovery,
    // which is itself a substitute target. The result is mapped element by element, keeping both
    // length and order.
    const List actions{Action::crouchAnticipation, Action::longHop, Action::backflip, Action::sideShuffle,
                       Action::bellyFlopLanding, Action::virazeRecovery};
    EXPECT_EQ(Policy::reduced.resolvedActions(actions),
              (List{Action::crouchAnticipation, Action::shortHop, Action::shortHop, Action::shortHop,
                    Action::feetFirstLanding, Action::virazeRecovery}));
    EXPECT_EQ(Policy::full.resolvedActions(actions), actions);
    // An empty list resolves to an empty list.
    EXPECT_TRUE(Policy::reduced.resolvedActions({}).empty());
}

// Phase and label are kept. Only the intensity changes: it is capped at the 0.82 key maximum,
// negative values clamp to 0, and values under the cap pass through.
TEST(KeyboardDuckVisualComfortPolicy, ReducedFlashingCapsLights) {
    const KeyboardHighlight bright(1.0, HighlightPhase::pressed, "pressed");
    EXPECT_EQ(Policy::reduced.resolvedHighlight(bright), KeyboardHighlight(0.82, HighlightPhase::pressed, "pressed"));
    EXPECT_EQ(Policy::full.resolvedHighlight(bright), bright);
    EXPECT_EQ(Policy::reduced.resolvedHighlight(KeyboardHighlight(-0.2, HighlightPhase::held)).intensity(), 0.0);
    EXPECT_EQ(Policy::reduced.resolvedHighlight(KeyboardHighlight(0.5, HighlightPhase::released)),
              KeyboardHighlight(0.5, HighlightPhase::released));

    // The reduced policy caps board glow at 0.68. The full policy still caps it at 1.0, so 1.7
    // becomes 1.0. NaN and negative values become 0, and infinity counts as above the cap, giving
    // 0.68.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        Policy policy;
        double value, expected;
    } boards[] = {
        {Policy::reduced, 0.9, 0.68}, {Policy::reduced, 0.3, 0.3},  {Policy::reduced, -0.5, 0.0},
        {Policy::reduced, nan, 0.0},  {Policy::full, 0.9, 0.9},     {Policy::full, 1.7, 1.0},
        {Policy::full, nan, 0.0},     {Policy::full, -1.0, 0.0},
        {Policy::reduced, std::numeric_limits<double>::infinity(), 0.68},
    };
    for (const auto& row : boards) {
        // Several rows expect 0.0, so streaming the input value shows which row failed.
        EXPECT_EQ(row.policy.resolvedBoardIntensity(row.value), row.expected) << row.value;
    }
}

// Only keys that exist in the layout get capped. "a" drops from 1.0 to 0.82, "space" is already
// under the cap, and "keypadEnter" is absent from the compact layout, so it keeps 0.95. The count
// staying at 3 shows that no highlight is added or removed.
TEST(KeyboardDuckVisualComfortPolicy, SnapshotClampsOnlyTheLayoutsKeys) {
    const KeyboardLayout& layout = KeyboardDuckCompactLayout::v1();
    KeyboardPresentationSnapshot snapshot;
    snapshot.boardIntensity = 0.9;
    snapshot.set(KeyboardHighlight(1.0, HighlightPhase::pressed, "pressed"), KeyboardKeyID("a"));
    snapshot.set(KeyboardHighlight(0.4, HighlightPhase::held, "held"), KeyboardKeyID("space"));
    snapshot.set(KeyboardHighlight(0.95, HighlightPhase::pressed), KeyboardKeyID("keypadEnter"));  // not on the board

    const auto resolved = Policy::reduced.resolvedSnapshot(snapshot, layout);
    EXPECT_EQ(resolved.boardIntensity, 0.68);
    EXPECT_EQ(resolved[KeyboardKeyID("a")], KeyboardHighlight(0.82, HighlightPhase::pressed, "pressed"));
    EXPECT_EQ(resolved[KeyboardKeyID("space")], KeyboardHighlight(0.4, HighlightPhase::held, "held"));
    EXPECT_EQ(resolved[KeyboardKeyID("keypadEnter")], KeyboardHighlight(0.95, HighlightPhase::pressed));
    EXPECT_EQ(resolved.count(), 3u);

    // A board without keys: only the glow is capped.
    const KeyboardLayout empty(10, 4, {});
    const auto boardOnly = Policy::reduced.resolvedSnapshot(snapshot, empty);
    EXPECT_EQ(boardOnly.boardIntensity, 0.68);
    EXPECT_EQ(boardOnly.highlights, snapshot.highlights);

    // Without the flashing flag, the snapshot comes back equal to the input whether or not motion
    // is reduced.
    EXPECT_EQ(Policy::full.resolvedSnapshot(snapshot, layout), snapshot);
    EXPECT_EQ((Policy{true, false}).resolvedSnapshot(snapshot, layout), snapshot);
}

// For every motion family, the policy overload must equal the plain library choice passed through
// resolvedActions. With the full policy, the result must be unchanged.
TEST(KeyboardDuckVisualComfortPolicy, LibraryChoicesThroughThePolicy) {
    for (const Family family : allKeyboardDuckMotionFamilies) {
        EXPECT_EQ(Library::preferredActions(family, Policy::reduced),
                  Policy::reduced.resolvedActions(Library::preferredActions(family)))
            << toString(family);
        EXPECT_EQ(Library::preferredActions(family, Policy::full), Library::preferredActions(family));
    }
    // A concrete case: under the reduced policy, the roll family yields exactly these four
    // actions.
    EXPECT_EQ(Library::preferredActions(Family::roll, Policy::reduced),
              (List{Action::crouchAnticipation, Action::virazeRecovery, Action::virazeRecovery,
                    Action::recoverToReady}));

    // A flip back across the board: the memory is the library's, the actions calmed.
    const KeyboardLayout& layout = KeyboardDuckCompactLayout::v1();
    // The origin and destination are the landing anchors of arrowRight and escape on the compact
    // layout.
    KeyboardDuckMovementPlan plan;
    plan.motionFamily = Family::flip;
    plan.originInKeyUnits = layout.key(KeyboardKeyID("arrowRight"))->landingAnchorInKeyUnits;
    plan.destinationAnchorInKeyUnits = layout.key(KeyboardKeyID("escape"))->landingAnchorInKeyUnits;
    // Thirty seeds cover a range of random choices. For each seed, the calmed list must keep the
    // plain list's length, and Policy::full must reproduce the plain result exactly, memory
    // included.
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const auto plain = Library::preferredActions(plan, seed, KeyboardDuckAcrobaticsMemory::empty, 4.0);
        const auto calm = Library::preferredActions(plan, seed, KeyboardDuckAcrobaticsMemory::empty, 4.0,
                                                    Policy::reduced);
        EXPECT_EQ(calm.memory, plain.memory);
        EXPECT_EQ(calm.actions, Policy::reduced.resolvedActions(plain.actions));
        EXPECT_EQ(calm.actions.size(), plain.actions.size());
        EXPECT_EQ(Library::preferredActions(plan, seed, KeyboardDuckAcrobaticsMemory::empty, 4.0, Policy::full),
                  plain);
    }
}
