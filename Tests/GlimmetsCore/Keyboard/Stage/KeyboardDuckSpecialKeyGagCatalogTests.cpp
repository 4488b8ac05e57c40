/*
 * Tests the special-key gag catalog. It maps a key's role on the layout to a full gag and a
 * shorter accent, and `select` decides, from source mode, tier, adaptation policy, the remembered
 * last gag and the current time, whether a gag plays. A decision holds the role, the action, the
 * flags applied, cooldownBlocked and suppressedByCadence, a last flag that is set when the accent
 * replaces the full gag, and the memory to carry forward. Memory changes only when a gag is
 * applied, and `insertGag` then splices that gag's action into a choreography sequence.
 */
#include "Keyboard/Stage/KeyboardDuckSpecialKeyGagCatalog.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using Action = KeyboardDuckActionID;
using Role = KeyboardKeyRole;
using Tier = KeyboardSemanticActivityIntensityTier;
using Mode = KeyboardSemanticInputSourceMode;
using Memory = KeyboardDuckSpecialKeyGagMemory;
using Decision = KeyboardDuckSpecialKeyGagDecision;
namespace Catalog = KeyboardDuckSpecialKeyGagCatalog;

namespace {

// The compact layout supplies the ids used here, such as "space", "shiftRight" and "capsLock",
// with their roles.
const KeyboardLayout& layout() { return KeyboardDuckCompactLayout::v1(); }

// The adaptation policy is always derived from the same tier, and the mode defaults to exact
// input.
Decision press(const char* key, Tier tier, const Memory& memory, double now, Mode mode = Mode::exact) {
    return Catalog::select(KeyboardKeyID(key), layout(), mode, tier,
                           KeyboardDuckCadenceAdaptationPolicy::forIntensity(tier), memory, now, 7);
}

}  // namespace

TEST(KeyboardDuckSpecialKeyGagCatalog, FullGagsAndShortAccentsByRole) {
    struct Row {
        Role role;
        std::optional<Action> full;
        std::optional<Action> accent;
    };
    const std::vector<Row> rows{
        {Role::space, Action::spaceSideLeap, Action::sideShuffle},
        {Role::return_, Action::returnHeroLanding, Action::bellyFlopLanding},
        {Role::shift, Action::shiftReachStretch, Action::crouchAnticipation},
        {Role::escape, Action::escapeStartledRecoil, Action::crouchAnticipation},
        {Role::tab, Action::tabHorizontalSkip, Action::sideShuffle},
        {Role::capsLock, Action::capsProudFlourish, Action::funnyStopB},
        {Role::delete_, Action::deleteBackwardRetreat, Action::rebound},
        {Role::character, std::nullopt, std::nullopt},
        {Role::control, std::nullopt, std::nullopt},
        {Role::option, std::nullopt, std::nullopt},
        {Role::command, std::nullopt, std::nullopt},
        {Role::navigation, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(toString(row.role));
        EXPECT_EQ(Catalog::fullGagAction(row.role), row.full);
        EXPECT_EQ(Catalog::shortAccentAction(row.role), row.accent);
        // A role counts as special exactly when it has a full gag; roles with no gag have no
        // accent either.
        EXPECT_EQ(Catalog::isSpecialGagRole(row.role), row.full.has_value());
        if (row.full) {
            EXPECT_TRUE(Catalog::isFullGagAction(*row.full));
        }
    }
    // The cooldown lasts 1.05 seconds.
    EXPECT_EQ(Catalog::cooldownSeconds, 1.05);
    EXPECT_FALSE(Catalog::isFullGagAction(Action::sideShuffle));
    // The last gag time starts at minus infinity, so no cooldown is active before the first gag.
    EXPECT_EQ(Memory::empty.lastGagTime, -std::numeric_limits<double>::infinity());
    // `none` keeps the given memory and sets no role, action or flag.
    EXPECT_EQ(Decision::none(Memory::empty), (Decision{std::nullopt, std::nullopt, false, false, false, false, {}}));

    EXPECT_EQ(Catalog::role(KeyboardKeyID("space"), layout()), Role::space);
    EXPECT_EQ(Catalog::role(KeyboardKeyID("shiftRight"), layout()), Role::shift);
    EXPECT_EQ(Catalog::role(KeyboardKeyID("nowhere"), layout()), std::nullopt);
    // An absent key and an id that is not on the layout both resolve to no role.
    EXPECT_EQ(Catalog::role(std::nullopt, layout()), std::nullopt);
}

TEST(KeyboardDuckSpecialKeyGagCatalog, SpaceGagThenCooldown) {
    // A medium-tier space at t = 10.0 plays the full gag and records role, action and time.
    const Decision first = press("space", Tier::medium, Memory::empty, 10.0);
    const Memory afterFirst{Role::space, Action::spaceSideLeap, 10.0};
    EXPECT_EQ(first, (Decision{Role::space, Action::spaceSideLeap, true, false, false, false, afterFirst}));

    // At 11.0 only 1.0 s has passed, less than 1.05, so the role is reported with no action and
    // the memory stays unchanged.
    const Decision blocked = press("space", Tier::medium, first.memory, 11.0);
    EXPECT_EQ(blocked, (Decision{Role::space, std::nullopt, false, true, false, false, afterFirst}));
    // The blocked key did not restart the cooldown.
    const Decision again = press("space", Tier::medium, blocked.memory, 11.05);
    // At 11.05 exactly 1.05 s have passed and the gag plays again, so the cooldown ends on
    // reaching 1.05 and is active only while less time has passed.
    EXPECT_TRUE(again.applied);
    EXPECT_EQ(again.actionID, Action::spaceSideLeap);
    EXPECT_EQ(again.memory, (Memory{Role::space, Action::spaceSideLeap, 11.05}));

    // The cooldown covers every gag key, not only the one that played.
    EXPECT_TRUE(press("return", Tier::slow, first.memory, 10.5).cooldownBlocked);
    EXPECT_TRUE(Catalog::isCooldownActive(first.memory, 11.0));
    EXPECT_FALSE(Catalog::isCooldownActive(first.memory, 11.05));
    // Against the empty memory's minus infinity, even t = 0 is far past any cooldown.
    EXPECT_FALSE(Catalog::isCooldownActive(Memory::empty, 0));
}

TEST(KeyboardDuckSpecialKeyGagCatalog, FastShortensFrenzyAndActivitySuppress) {
    // At the fast tier delete plays its accent, rebound, instead of its full gag. The last flag is
    // set, and the accent still counts as the gag stored in memory.
    const Decision deleted = press("delete", Tier::fast, Memory::empty, 4.0);
    const Memory afterDelete{Role::delete_, Action::rebound, 4.0};
    EXPECT_EQ(deleted, (Decision{Role::delete_, Action::rebound, true, false, false, true, afterDelete}));
    // The accent starts the shared cooldown: tab at 5.0, only 1.0 s later, is blocked.
    EXPECT_TRUE(press("tab", Tier::medium, deleted.memory, 5.0).cooldownBlocked);

    // The remembered gag is 8 s old at t = 9.0, so cooldown cannot be what blocks the presses
    // below.
    const Memory earlier{Role::tab, Action::tabHorizontalSkip, 1.0};
    for (const char* key : {"space", "return", "delete", "escape", "tab", "shiftLeft", "capsLock"}) {
        SCOPED_TRACE(key);
        const Decision frenzied = press(key, Tier::frenzy, earlier, 9.0);
        // Frenzy suppresses every gag key yet still reports its role, and the memory stays as it
        // was.
        EXPECT_TRUE(frenzied.suppressedByCadence);
        EXPECT_FALSE(frenzied.applied);
        EXPECT_EQ(frenzied.actionID, std::nullopt);
        EXPECT_TRUE(frenzied.role.has_value());
        EXPECT_EQ(frenzied.memory, earlier);

        const Decision cadence = press(key, Tier::medium, earlier, 9.0, Mode::activity);
        // Activity input reports no role at all, only the suppression flag, and keeps the memory.
        EXPECT_EQ(cadence, (Decision{std::nullopt, std::nullopt, false, false, true, false, earlier}));
    }
    // Synthetic input earns gags as exact input does.
    EXPECT_TRUE(press("return", Tier::slow, Memory::empty, 0, Mode::synthetic).applied);
}

TEST(KeyboardDuckSpecialKeyGagCatalog, KeysWithoutGags) {
    const Memory earlier{Role::space, Action::spaceSideLeap, 1.0};
    for (const char* key : {"commandLeft", "a", "arrowUp", "optionRight", "nowhere"}) {
        // Ordinary keys, modifiers without a gag, navigation keys and unknown ids all give `none`
        // with the memory unchanged.
        EXPECT_EQ(press(key, Tier::slow, earlier, 9.0), Decision::none(earlier)) << key;
    }
    // A missing key gives `none` even with a default adaptation policy.
    EXPECT_EQ(Catalog::select(std::nullopt, layout(), Mode::exact, Tier::slow, {}, earlier, 9.0, 0),
              Decision::none(earlier));
    // With no keys on the layout, "space" has no role, so nothing plays.
    const KeyboardLayout empty(10, 5, {});
    EXPECT_EQ(Catalog::select(KeyboardKeyID("space"), empty, Mode::exact, Tier::slow, {}, earlier, 9.0, 0),
              Decision::none(earlier));

    // The snapshot form reads target, source mode, adopted intensity and adaptation.
    const KeyboardDuckChoreographySnapshot shot{KeyboardDuckChoreographyPhase::targeting,
                                                KeyboardDuckCadenceAdaptationPolicy::forIntensity(Tier::fast),
                                                Tier::fast,
                                                KeyboardKeyID("space"),
                                                Mode::exact,
                                                {}};
    // The snapshot form, taking its target, mode, tier and adaptation from the snapshot, must
    // match the explicit call for the same inputs.
    EXPECT_EQ(Catalog::select(shot, layout(), Memory::empty, 2.0, 3), press("space", Tier::fast, Memory::empty, 2.0));
}

TEST(KeyboardDuckSpecialKeyGagCatalog, InsertGag) {
    const Decision gag{Role::space, Action::spaceSideLeap, true, false, false, false, {}};
    using List = std::vector<Action>;
    struct Case {
        List before;
        List after;
    };
    // The cases show where the gag goes. With a landing, it goes right after the last landing, and
    // with only recoveries, right before the last recoverToReady. With neither it is appended, and
    // an empty list becomes just the gag.
    const std::vector<Case> cases{
        {{Action::shortHop, Action::feetFirstLanding, Action::recoverToReady},
         {Action::shortHop, Action::feetFirstLanding, Action::spaceSideLeap, Action::recoverToReady}},
        {{Action::shortHop, Action::recoverToReady}, {Action::shortHop, Action::spaceSideLeap, Action::recoverToReady}},
        {{}, {Action::spaceSideLeap}},
        {{Action::shortHop}, {Action::shortHop, Action::spaceSideLeap}},
        // After the last landing of several; before the last of several recoveries.
        {{Action::feetFirstLanding, Action::recoverToReady, Action::returnHeroLanding, Action::recoverToReady},
         {Action::feetFirstLanding, Action::recoverToReady, Action::returnHeroLanding, Action::spaceSideLeap,
          Action::recoverToReady}},
        {{Action::recoverToReady, Action::shortHop, Action::recoverToReady, Action::idleReady},
         {Action::recoverToReady, Action::shortHop, Action::spaceSideLeap, Action::recoverToReady, Action::idleReady}},
        {{Action::awkwardSideLanding}, {Action::awkwardSideLanding, Action::spaceSideLeap}},
    };
    for (const auto& c : cases) EXPECT_EQ(Catalog::insertGag(c.before, gag), c.after);

    const List sequence{Action::shortHop, Action::bellyFlopLanding, Action::recoverToReady};
    // The sequence is returned unchanged for `none`, for an applied decision with no action, and
    // for a decision that was not applied.
    EXPECT_EQ(Catalog::insertGag(sequence, Decision::none({})), sequence);
    EXPECT_EQ(Catalog::insertGag(sequence, Decision{Role::space, std::nullopt, true, false, false, false, {}}),
              sequence);
    EXPECT_EQ(Catalog::insertGag(sequence, Decision{Role::space, Action::spaceSideLeap, false, true, false, false, {}}),
              sequence);
}
