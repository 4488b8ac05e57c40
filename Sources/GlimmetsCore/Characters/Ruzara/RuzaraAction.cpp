/*
 * Holds Ruzara's action table: one definition per action in raw-value order, looked up through a
 * wrapping index, plus per-family lists that are derived and cached on first use. Six constant
 * weighted rosters cover three situations: the dance-magic bridge, ambient play and pointer
 * defense, each with a normal and a reduced-motion variant. Each selector picks the variant from
 * the reduced-motion flag and calls the shared selectWeighted. selectWeighted handles exclusion
 * and non-positive totals, then passes the draw to GlimmetLocalLife::selectWeighted. Stems and
 * titles are string literals, so the views stay valid.
 */
#include "RuzaraAction.h"

#include "Rendering/SpriteStemNaming.h"
#include "World/GlimmetLocalLife.h"

#include <cmath>

namespace glimmets {

namespace {

using A = RuzaraAction;
using F = RuzaraActionFamily;

// In raw-value order.
const std::array<RuzaraActionDefinition, 28>& definitions() {
    // This is a function-local static built on the first call. Row i describes the action whose
    // raw value is i, so the row order must match the enum and allRuzaraActions.
    static const std::array<RuzaraActionDefinition, 28> table = {{
        {"ruzara-fists-up", F::dance, 1.15, "Fists Up"},
        {"ruzara-cross-body-groove", F::dance, 1.0, "Cross-Body Groove"},
        {"ruzara-high-knee-kick", F::dance, 1.05, "High-Knee Kick"},
        {"ruzara-clap", F::dance, 0.95, "Clap"},
        {"ruzara-squat-bounce", F::dance, 1.2, "Squat Bounce"},
        {"ruzara-power-charge", F::dance, 1.0, "Power Charge"},
        {"ruzara-point", F::dance, 1.0, "Point"},
        {"ruzara-ground-slam", F::dance, 1.1, "Ground Slam"},
        {"ruzara-fx-dazovov", F::magic, 1.0, "Ravever"},
        {"ruzara-fx-staff-cast", F::magic, 1.15, "Staff Cast"},
        {"ruzara-fx-orb-channel", F::magic, 1.2, "Orb Channel"},
        {"ruzara-fx-magic-bolt", F::magic, 1.0, "Magic Bolt"},
        {"ruzara-fx-vortex", F::magic, 1.25, "Vortex"},
        {"ruzara-fx-energy-burst", F::magic, 1.0, "Energy Burst"},
        {"ruzara-fx-phase", F::magic, 1.1, "Phase"},
        {"ruzara-fx-portal-lift", F::magic, 1.2, "Portal Lift"},
        {"ruzara-fx-levitate", F::magic, 1.3, "Levitate"},
        {"ruzara-fx-shield", F::magic, 1.25, "Shield"},
        {"ruzara-fx-dizzy", F::magic, 1.0, "Dizzy"},
        {"ruzara-fx-smoke-poof", F::magic, 0.95, "Smoke Poof"},
        {"ruzara-fight-ready", F::dance, 1.0, "Fight Ready"},
        {"ruzara-flourish", F::dance, 1.05, "Flourish"},
        {"ruzara-finger-wag", F::dance, 1.0, "Finger Wag"},
        {"ruzara-shrug", F::dance, 1.0, "Shrug"},
        {"ruzara-arms-wide", F::dance, 1.1, "Arms Wide"},
        {"ruzara-ward", F::dance, 1.0, "Ward"},
        {"ruzara-cross-snap", F::dance, 1.05, "Cross Snap"},
        {"ruzara-hand-clap", F::dance, 0.95, "Hand Clap"},
    }};
    return table;
}

// One list is cached per family and filled on the first call by walking allRuzaraActions in raw
// order, keeping each action whose table row has the wanted family. The returned span views that
// static vector, so it outlives the call.
template <F wanted>
std::span<const A> casesOf() {
    static const std::vector<A> cases = [] {
        std::vector<A> gathered;
        for (A action : allRuzaraActions) {
            if (family(action) == wanted) gathered.push_back(action);
        }
        return gathered;
    }();
    return cases;
}

// Every entry is a magic-family action. The reduced-motion variant below keeps only shield, orb
// channel and phase.
constexpr RuzaraWeightedAction danceMagicBridge[] = {
    {A::dazovov, 2},     {A::magicBolt, 2},   {A::shield, 2},   {A::orbChannel, 1.5},
    {A::phase, 1.5},     {A::energyBurst, 1}, {A::staffCast, 1.5}, {A::levitate, 1},
    {A::vortex, 1},      {A::portalLift, 1},  {A::smokePoof, 1}, {A::dizzy, 0.75},
};
constexpr RuzaraWeightedAction reducedDanceMagicBridge[] = {{A::shield, 3}, {A::orbChannel, 2}, {A::phase, 1}};
// Mixes dance and magic actions. No roster in this file lists the actions from fightReady onward
// in raw order.
constexpr RuzaraWeightedAction ambient[] = {
    {A::fistsUp, 2},   {A::crossBodyGroove, 2}, {A::highKneeKick, 2}, {A::clap, 2},         {A::squatBounce, 2},
    {A::powerCharge, 3}, {A::point, 2},         {A::groundSlam, 1},   {A::dazovov, 2},      {A::staffCast, 1.5},
    {A::orbChannel, 1.5}, {A::magicBolt, 1.5},  {A::energyBurst, 1},  {A::shield, 1.5},     {A::levitate, 1},
    {A::vortex, 1},    {A::phase, 1},           {A::portalLift, 1},   {A::smokePoof, 1},
};
constexpr RuzaraWeightedAction reducedAmbient[] = {
    {A::powerCharge, 3}, {A::crossBodyGroove, 2}, {A::clap, 2},   {A::fistsUp, 2},
    {A::point, 1.5},     {A::shield, 2},          {A::orbChannel, 1.5}, {A::phase, 1},
};
// Leans on dance poses, with fists up and high-knee kick weighted highest. Shield, magic bolt and
// phase are the only magic entries.
constexpr RuzaraWeightedAction pointerDefense[] = {
    {A::fistsUp, 3}, {A::highKneeKick, 3},   {A::powerCharge, 2.5}, {A::groundSlam, 2.5}, {A::point, 2},
    {A::squatBounce, 1.5}, {A::shield, 1.25}, {A::magicBolt, 1},    {A::phase, 1.25},
};
constexpr RuzaraWeightedAction reducedPointerDefense[] = {{A::powerCharge, 3}, {A::shield, 3}, {A::phase, 1}};

}  // namespace

// Any family other than dance gets the magic title.
std::string_view menuTitle(RuzaraActionFamily family) {
    return family == RuzaraActionFamily::dance ? "Fight Poses" : "Magic";
}

// Worked cases: 1.15 is kept, 0.05 and -2 become 0.1, and NaN or infinity become 1.0. This means
// playbackDuration never scales by zero or a negative factor.
RuzaraActionDefinition::RuzaraActionDefinition(std::string_view assetStem, RuzaraActionFamily family,
                                               double durationScale, std::string_view menuTitle)
    : assetStem(assetStem),
      family(family),
      durationScale(std::isfinite(durationScale) ? std::max(durationScale, 0.1) : 1.0),
      menuTitle(menuTitle) {}

// The >= test also sends NaN to the 0.01 floor. For example, base 0.5 with scale 1.15 gives 0.575,
// and base 0 with scale 1.2 gives 0.012.
double RuzaraActionDefinition::playbackDuration(double basePoseDuration) const {
    return (basePoseDuration >= 0.01 ? basePoseDuration : 0.01) * durationScale;
}

std::optional<RuzaraAction> ruzaraActionFromRawValue(int rawValue) {
    // The bounds come from allRuzaraActions, so -1 and 28 give nullopt while 27 gives handClap.
    if (rawValue < 0 || rawValue >= static_cast<int>(allRuzaraActions.size())) return std::nullopt;
    return allRuzaraActions[static_cast<std::size_t>(rawValue)];
}

const RuzaraActionDefinition& definition(RuzaraAction action) {
    // The modulo wraps a value outside the enum back into the table instead of reading past it.
    // In-range actions read their own row.
    return definitions()[static_cast<std::size_t>(action) % definitions().size()];
}

std::string_view assetStem(RuzaraAction action) { return definition(action).assetStem; }
RuzaraActionFamily family(RuzaraAction action) { return definition(action).family; }
std::string_view menuTitle(RuzaraAction action) { return definition(action).menuTitle; }

const std::vector<std::string>& ruzaraActionAllAssetStems() {
    // Built once from every action in raw order through gatheredStems and kept in a function-local
    // static. Every caller shares this one vector.
    static const auto stems = gatheredStems(allRuzaraActions, [](RuzaraAction action) { return assetStem(action); });
    return stems;
}

namespace RuzaraActions {

std::span<const RuzaraAction> danceCases() { return casesOf<F::dance>(); }
// Returns the same list as danceCases, because the fight poses are the dance family.
std::span<const RuzaraAction> fightPoseCases() { return casesOf<F::dance>(); }
std::span<const RuzaraAction> magicCases() { return casesOf<F::magic>(); }

std::span<const RuzaraWeightedAction> danceMagicBridgeRoster() { return danceMagicBridge; }
std::span<const RuzaraWeightedAction> reducedMotionDanceMagicBridgeRoster() { return reducedDanceMagicBridge; }
std::span<const RuzaraWeightedAction> ambientRoster() { return ambient; }
std::span<const RuzaraWeightedAction> reducedMotionAmbientRoster() { return reducedAmbient; }
std::span<const RuzaraWeightedAction> pointerDefenseRoster() { return pointerDefense; }
std::span<const RuzaraWeightedAction> reducedMotionPointerDefenseRoster() { return reducedPointerDefense; }

RuzaraAction selectWeighted(std::span<const RuzaraWeightedAction> roster, std::optional<RuzaraAction> excluding,
                            double randomUnit, RuzaraAction fallback) {
    // Excluding everything there is falls back to the whole roster.
    bool anyCandidate = false;
    // With no exclusion every entry compares unequal, so the reset happens only for an empty
    // roster or one made entirely of the excluded action. For example, {{shield, 3}} excluding
    // shield is then drawn from as if nothing were excluded.
    for (const auto& entry : roster) anyCandidate = anyCandidate || entry.action != excluding;
    if (!anyCandidate) excluding.reset();
    // Sums the weights still eligible. A total that is zero, negative or NaN returns the fallback
    // before the shared draw runs. For example, reducedPointerDefense excluding shield totals 3 +
    // 1 = 4.
    double total = 0;
    for (const auto& entry : roster) {
        if (entry.action != excluding) total += entry.weight;
    }
    if (!(total > 0)) return fallback;
    // The shared draw receives the same exclusion, possibly cleared above, and reads each entry
    // through the two member pointers.
    return GlimmetLocalLife::selectWeighted(roster, excluding, randomUnit, fallback, &RuzaraWeightedAction::action,
                                            &RuzaraWeightedAction::weight);
}

RuzaraAction selectDanceMagicBridge(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion) {
    // Each mode has its own fallback: shield for the reduced roster, dazovov for the full one.
    return reducedMotion ? selectWeighted(reducedDanceMagicBridge, excluding, randomUnit, A::shield)
                         : selectWeighted(danceMagicBridge, excluding, randomUnit, A::dazovov);
}

RuzaraAction selectAmbient(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion) {
    // Unlike the other selectors, both modes share powerCharge as the fallback.
    return selectWeighted(reducedMotion ? std::span<const RuzaraWeightedAction>(reducedAmbient)
                                        : std::span<const RuzaraWeightedAction>(ambient),
                          excluding, randomUnit, A::powerCharge);
}

RuzaraAction selectPointerDefense(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion) {
    // Each fallback, shield and fists up, is one of the top-weighted entries of its own roster.
    return reducedMotion ? selectWeighted(reducedPointerDefense, excluding, randomUnit, A::shield)
                         : selectWeighted(pointerDefense, excluding, randomUnit, A::fistsUp);
}

}  // namespace RuzaraActions

}  // namespace glimmets
