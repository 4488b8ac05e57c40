/*
 * Decides, frame by frame, whether the latest target key earns a special-key gag, and splices an
 * applied gag into an action sequence. select finds the key's role through the layout and looks up
 * that role's full gag and short accent in a seven-row table. It then tests source mode, frenzy,
 * cooldown and fast pace, in that order. The memory it returns feeds the next call's cooldown and
 * changes only when a gag is applied.
 */
#include "KeyboardDuckSpecialKeyGagCatalog.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace glimmets::KeyboardDuckSpecialKeyGagCatalog {

namespace {

using Action = KeyboardDuckActionID;
using Role = KeyboardKeyRole;
using Tier = KeyboardSemanticActivityIntensityTier;

// What each special key earns: its full gag, and its short accent at a fast pace.
struct SpecialKeyActions {
    Role role;
    Action fullGag;
    Action shortAccent;
};

// Holds the same seven roles as gagRoles, so every gag role has a row; a role outside it gets no
// action from the lookups below.
constexpr std::array<SpecialKeyActions, 7> specialKeyActions{{
    {Role::space, Action::spaceSideLeap, Action::sideShuffle},
    {Role::return_, Action::returnHeroLanding, Action::bellyFlopLanding},
    {Role::shift, Action::shiftReachStretch, Action::crouchAnticipation},
    {Role::escape, Action::escapeStartledRecoil, Action::crouchAnticipation},
    {Role::tab, Action::tabHorizontalSkip, Action::sideShuffle},
    {Role::capsLock, Action::capsProudFlourish, Action::funnyStopB},
    {Role::delete_, Action::deleteBackwardRetreat, Action::rebound},
}};

// Linear scan of the seven rows; nullptr when the role has none.
const SpecialKeyActions* actionsFor(Role role) {
    for (const auto& actions : specialKeyActions) {
        if (actions.role == role) return &actions;
    }
    return nullptr;
}

bool isLanding(Action action) {
    return action == Action::feetFirstLanding || action == Action::awkwardSideLanding ||
           action == Action::bellyFlopLanding || action == Action::returnHeroLanding;
}

}  // namespace

KeyboardDuckSpecialKeyGagDecision select(const std::optional<KeyboardKeyID>& latestTargetKeyID,
                                         const KeyboardLayout& layout, KeyboardSemanticInputSourceMode sourceMode,
                                         Tier intensity, const KeyboardDuckCadenceAdaptationPolicy&,
                                         const KeyboardDuckSpecialKeyGagMemory& memory, double now, std::uint64_t) {
    // Without key identity no key can earn a gag.
    if (sourceMode == KeyboardSemanticInputSourceMode::activity) {
        // Activity mode reports suppressedByCadence with no role, and the memory passes through
        // untouched.
        return {std::nullopt, std::nullopt, false, false, true, false, memory};
    }
    const auto keyRole = role(latestTargetKeyID, layout);
    if (!keyRole || !isSpecialGagRole(*keyRole)) return KeyboardDuckSpecialKeyGagDecision::none(memory);
    const auto full = fullGagAction(*keyRole);
    if (!full) return KeyboardDuckSpecialKeyGagDecision::none(memory);

    // Order matters: frenzy suppresses before the cooldown is looked at, so a frenzied press never
    // reports cooldownBlocked.
    if (intensity == Tier::frenzy) return {keyRole, std::nullopt, false, false, true, false, memory};
    // Example: a gag applied at 10.0 blocks presses until 11.05; at now 11.0, 1.0 < 1.05, so the
    // role is reported with no action.
    if (isCooldownActive(memory, now)) return {keyRole, std::nullopt, false, true, false, false, memory};
    if (intensity == Tier::fast) {
        if (const auto accent = shortAccentAction(*keyRole)) {
            // The accent takes the full gag's place and is written to memory, so it starts the
            // cooldown too.
            return {keyRole, accent, true, false, false, true, {keyRole, accent, now}};
        }
        return {keyRole, std::nullopt, false, false, true, false, memory};
    }
    return {keyRole, full, true, false, false, false, {keyRole, full, now}};
}

KeyboardDuckSpecialKeyGagDecision select(const KeyboardDuckChoreographySnapshot& snapshot,
                                         const KeyboardLayout& layout, const KeyboardDuckSpecialKeyGagMemory& memory,
                                         double now, std::uint64_t seed) {
    return select(snapshot.latestTargetKeyID, layout, snapshot.sourceMode, snapshot.adaptedIntensity,
                  snapshot.adaptation, memory, now, seed);
}

std::optional<KeyboardKeyRole> role(const std::optional<KeyboardKeyID>& keyID, const KeyboardLayout& layout) {
    if (!keyID) return std::nullopt;
    const auto* key = layout.key(*keyID);
    if (!key) return std::nullopt;
    return key->role;
}

bool isSpecialGagRole(KeyboardKeyRole role) {
    return std::find(gagRoles.begin(), gagRoles.end(), role) != gagRoles.end();
}

bool isFullGagAction(KeyboardDuckActionID actionID) {
    return std::find(fullGagActionIDs.begin(), fullGagActionIDs.end(), actionID) != fullGagActionIDs.end();
}

std::optional<KeyboardDuckActionID> fullGagAction(KeyboardKeyRole role) {
    if (const SpecialKeyActions* actions = actionsFor(role)) return actions->fullGag;
    return std::nullopt;
}

std::optional<KeyboardDuckActionID> shortAccentAction(KeyboardKeyRole role) {
    if (const SpecialKeyActions* actions = actionsFor(role)) return actions->shortAccent;
    return std::nullopt;
}

bool isCooldownActive(const KeyboardDuckSpecialKeyGagMemory& memory, double now) {
    // An empty memory has no action ID, so its time of minus infinity is never compared.
    return memory.lastGagActionID.has_value() && now - memory.lastGagTime < cooldownSeconds;
}

std::vector<KeyboardDuckActionID> insertGag(std::vector<KeyboardDuckActionID> actions,
                                            const KeyboardDuckSpecialKeyGagDecision& decision) {
    if (!decision.applied || !decision.actionID) return actions;
    const Action gag = *decision.actionID;
    // Example: [X, feetFirstLanding, recoverToReady] with a Space gag gives [X, feetFirstLanding,
    // spaceSideLeap, recoverToReady]; base() of a reverse iterator points one past the found
    // element, so inserting there places the gag right after it.
    const auto lastLanding = std::find_if(actions.rbegin(), actions.rend(), isLanding);
    if (lastLanding != actions.rend()) {
        actions.insert(lastLanding.base(), gag);  // just after it
        return actions;
    }
    const auto lastRecover = std::find(actions.rbegin(), actions.rend(), Action::recoverToReady);
    if (lastRecover != actions.rend()) {
        // Here prev(base()) is the recoverToReady itself, so [X, recoverToReady] becomes [X, gag,
        // recoverToReady].
        actions.insert(std::prev(lastRecover.base()), gag);  // just before it
        return actions;
    }
    actions.push_back(gag);
    return actions;
}

}  // namespace glimmets::KeyboardDuckSpecialKeyGagCatalog
