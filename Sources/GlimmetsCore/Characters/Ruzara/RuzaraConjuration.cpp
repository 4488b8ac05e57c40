/*
 * Maps conjured objects, effects and reactions to sprite stems, menu titles, arrival effects and
 * fallback actions. It also draws random objects and gesture pairs and exposes a fixed
 * banana-spawn frame sequence. Object data lives in one table indexed by raw value, while effect
 * and reaction stems come from switches. A gesture pair takes two actions from the normal or
 * reduced-motion roster through a local pick that skips excluded actions. The second pick also
 * avoids the first, and a final pass guarantees the two differ.
 */
#include "RuzaraConjuration.h"

#include "World/GlimmetLocalLife.h"

#include <cstddef>

namespace glimmets {

namespace {

using A = RuzaraAction;
using FX = RuzaraConjurationFX;
using Phase = RuzaraConjurationPhase;

// One object's stem, menu title and arrival effect. objectRows is indexed by the object's raw
// value.
struct ObjectRow {
    std::string_view assetStem;
    std::string_view menuTitle;
    FX arrival;
};

// In raw-value order.
constexpr std::array<ObjectRow, 12> objectRows = {{
    {"ruzara-conjure-rubber-duck", "Rubber Duck", FX::popFlash},
    {"ruzara-conjure-chicken", "Chicken", FX::smokePoof},
    {"ruzara-conjure-fish", "Fish", FX::popFlash},
    {"ruzara-conjure-sandwich", "Sandwich", FX::popFlash},
    {"ruzara-conjure-banana", "Banana", FX::popFlash},
    {"ruzara-conjure-cactus", "Cactus", FX::groundPortal},
    {"ruzara-conjure-traffic-cone", "Traffic Cone", FX::groundPortal},
    {"ruzara-conjure-stool", "Stool", FX::groundPortal},
    {"ruzara-conjure-teacup", "Teacup", FX::popFlash},
    {"ruzara-conjure-boot", "Boot", FX::popFlash},
    {"ruzara-conjure-balloon", "Balloon", FX::popFlash},
    {"ruzara-conjure-garden-gnome", "Garden Gnome", FX::smokePoof},
}};

// The modulo keeps a value outside the enum inside the 12 rows rather than past them.
const ObjectRow& rowOf(RuzaraConjurationObject object) {
    return objectRows[static_cast<std::size_t>(object) % objectRows.size()];
}

// Sixteen dance-family actions. pick counts positions in this order, so reordering changes which
// action a given unit selects.
constexpr std::array<A, 16> gestureRoster = {
    A::powerCharge, A::clap,       A::fistsUp,   A::crossBodyGroove, A::highKneeKick, A::squatBounce,
    A::point,       A::groundSlam, A::fightReady, A::flourish,       A::fingerWag,    A::shrug,
    A::armsWide,    A::ward,       A::crossSnap, A::handClap,
};
// A ten-action subset of gestureRoster for reduced motion.
constexpr std::array<A, 10> reducedGestureRoster = {
    A::powerCharge, A::clap, A::fistsUp, A::point, A::fightReady, A::fingerWag, A::shrug, A::armsWide, A::ward,
    A::handClap,
};

bool contains(std::span<const A> actions, A action) {
    for (A candidate : actions) {
        if (candidate == action) return true;
    }
    return false;
}

// The roster's actions outside `excluded` (all of them when that leaves none), picked by the unit.
template <class Excluded>
A pick(std::span<const A> roster, Excluded isExcluded, double unit, A fallback) {
    // An empty roster is the only case that returns the fallback here.
    if (roster.empty()) return fallback;
    std::size_t count = 0;
    for (A action : roster) count += isExcluded(action) ? 0 : 1;
    // When the exclusion covers every entry, the whole roster is drawn from instead.
    const bool useAll = count == 0;
    if (useAll) count = roster.size();
    // If choiceUnit yields u, the index is floor(u * count). With 8 eligible actions, u = 0.5
    // gives 4, the fifth eligible one. u = 1 gives 8, which is clamped to 7, the last.
    std::size_t index = static_cast<std::size_t>(GlimmetLocalLife::choiceUnit(unit) * static_cast<double>(count));
    if (index > count - 1) index = count - 1;
    // Walks in roster order, skipping excluded actions unless all are used, and counts the index
    // down to the chosen survivor.
    for (A action : roster) {
        if (!useAll && isExcluded(action)) continue;
        if (index == 0) return action;
        --index;
    }
    return fallback;
}

// Seventeen gesture frames (idle blink, arms wide, then claps, grooves, cross snaps and three dab
// holds) come first. Then follow a strain frame with casting sparks, a reveal with the pop flash,
// and a react. Only those last two have the flag true. The second values sum to 5.76: 4.56 over
// the gestures and 1.2 over the final three.
constexpr std::array<RuzaraBananaSpawnSequence::Frame, 20> bananaFrames = {{
    {"ruzara-idle-blink", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-arms-wide", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-clap", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-body-groove", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-clap", 0.24, Phase::gesture, false, std::nullopt},
    {RuzaraBananaSpawnSequence::dabAssetStem, 0.4, Phase::gesture, false, std::nullopt},
    {"ruzara-clap", 0.24, Phase::gesture, false, std::nullopt},
    {RuzaraBananaSpawnSequence::dabAssetStem, 0.4, Phase::gesture, false, std::nullopt},
    {"ruzara-clap", 0.24, Phase::gesture, false, std::nullopt},
    {RuzaraBananaSpawnSequence::dabAssetStem, 0.4, Phase::gesture, false, std::nullopt},
    {"ruzara-clap", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-body-groove", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-snap", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-body-groove", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-snap", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-body-groove", 0.24, Phase::gesture, false, std::nullopt},
    {"ruzara-cross-snap", 0.24, Phase::gesture, false, std::nullopt},
    {RuzaraBananaSpawnSequence::orbAssetStem, 0.4, Phase::strain, false, FX::castingSparks},
    {"ruzara-squat-bounce", 0.4, Phase::reveal, true, FX::popFlash},
    {"ruzara-shrug", 0.4, Phase::react, true, std::nullopt},
}};

}  // namespace

std::string_view assetStem(RuzaraConjurationFX effect) {
    switch (effect) {
        case FX::chargeGlow: return "ruzara-conjure-fx-charge-glow";
        case FX::castingSparks: return "ruzara-conjure-fx-casting-sparks";
        case FX::popFlash: return "ruzara-conjure-fx-pop-flash";
        case FX::smokePoof: return "ruzara-conjure-fx-smoke-poof";
        case FX::groundPortal: return "ruzara-conjure-fx-ground-portal";
        case FX::disappearPoof: return "ruzara-conjure-fx-disappear-poof";
    }
    // Reached only for a value outside the listed effects, which gets an empty stem.
    return {};
}

std::string_view assetStem(RuzaraConjurationObject object) { return rowOf(object).assetStem; }
std::string_view menuTitle(RuzaraConjurationObject object) { return rowOf(object).menuTitle; }
RuzaraConjurationFX arrivalFX(RuzaraConjurationObject object) { return rowOf(object).arrival; }

std::string_view assetStem(RuzaraConjurationReaction reaction) {
    using R = RuzaraConjurationReaction;
    switch (reaction) {
        case R::spellStrain: return "ruzara-react-spell-strain";
        case R::expectantWaiting: return "ruzara-react-expectant-waiting";
        case R::confusedAtResult: return "ruzara-react-confused-at-result";
        case R::furiousAtResult: return "ruzara-react-furious-at-result";
        case R::dismissShooAway: return "ruzara-react-dismiss-shoo-away";
    }
    return {};
}

RuzaraAction fallbackAction(RuzaraConjurationReaction reaction) {
    using R = RuzaraConjurationReaction;
    switch (reaction) {
        case R::spellStrain: return A::powerCharge;
        case R::expectantWaiting: return A::point;
        case R::confusedAtResult: return A::crossBodyGroove;
        case R::furiousAtResult: return A::fistsUp;
        case R::dismissShooAway: return A::point;
    }
    // A value outside the listed reactions also falls back to point.
    return A::point;
}

namespace RuzaraConjurationObjects {

std::optional<RuzaraConjurationObject> fromRawValue(int rawValue) {
    // The bounds come from allCases, so negative or too-large raw values give nullopt.
    if (rawValue < 0 || rawValue >= static_cast<int>(allCases.size())) return std::nullopt;
    return allCases[static_cast<std::size_t>(rawValue)];
}

RuzaraConjurationObject select(std::optional<RuzaraConjurationObject> excluding, double randomUnit) {
    // When selectUniform yields nothing, the first object is returned, so the caller always gets
    // an object.
    return GlimmetLocalLife::selectUniform(allCases, excluding, randomUnit).value_or(allCases.front());
}

}  // namespace RuzaraConjurationObjects

namespace RuzaraConjurationGestures {

std::span<const RuzaraAction> roster() { return gestureRoster; }
std::span<const RuzaraAction> reducedMotionRoster() { return reducedGestureRoster; }

std::array<RuzaraAction, 2> selectPair(std::span<const RuzaraAction> excluding, double firstUnit, double secondUnit,
                                       bool reducedMotion) {
    // Both picks draw from the same roster, chosen by the reduced-motion flag.
    const std::span<const A> candidates = reducedMotion ? reducedMotionRoster() : roster();
    // The first pick avoids the excluded actions and falls back to powerCharge only for an empty
    // roster.
    const A first = pick(candidates, [&](A action) { return contains(excluding, action); }, firstUnit, A::powerCharge);
    // The second pick also avoids first. If excluding plus first leave nothing, pick draws from
    // the whole roster and may return first again.
    A second = pick(
        candidates, [&](A action) { return action == first || contains(excluding, action); }, secondUnit, A::clap);
    if (second == first) {
        // Only when everything was excluded: the first roster action that differs.
        for (A action : candidates) {
            if (action != first) {
                second = action;
                break;
            }
        }
    }
    return {first, second};
}

}  // namespace RuzaraConjurationGestures

namespace RuzaraBananaSpawnSequence {

// A span over the constant table, valid for the program's lifetime.
std::span<const Frame> frames() { return bananaFrames; }

}  // namespace RuzaraBananaSpawnSequence

}  // namespace glimmets
