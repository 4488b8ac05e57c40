/*
 * Holds the duck's action catalogue as one constexpr row table, indexed by each action's enum
 * value. From it the file derives the name table behind both string conversions and, lazily, the
 * vector of definitions that every lookup returns by reference. Each binding turns a row's empty
 * stems into absent ones and always carries the idle stem as its fallback. The landing choice
 * compares a seeded fraction against fixed per-tier thresholds. The funny stop is chosen from the
 * seed alone.
 */
#include "KeyboardDuckActionLibrary.h"

#include "Foundation/RawValueTable.h"

#include <cstddef>

namespace glimmets {

namespace {

using Action = KeyboardDuckActionID;
using Tier = KeyboardSemanticActivityIntensityTier;

// One catalogue entry. Duration is in seconds, and loops and holds feed the playback descriptor.
// An empty stem view becomes an absent optional in the built definition.
struct Row {
    Action id;
    std::string_view name;
    double duration;
    bool loops;
    bool holds;
    std::string_view production;  // empty: none declared
    std::string_view candidate;   // empty: none declared
};

constexpr std::string_view idle = KeyboardDuckActionLibrary::idleStem;
constexpr std::string_view squash = "keyboard-duck-planted-squash-bob";
constexpr std::string_view flying = "keyboard-duck-flying";
constexpr std::string_view landing = "keyboard-duck-landing";
constexpr std::string_view grabbed = "keyboard-duck-grabbed";
constexpr std::string_view wander = "keyboard-duck-wander";
constexpr std::string_view somersault = KeyboardDuckActionLibrary::somersaultCandidateStem;

// Rows must appear in enum order because lookups index the table by the enum's raw value. A
// missing row would be value-initialized with id idleReady and fail the assertion below.
constexpr std::array<Row, keyboardDuckActionCount> rows{{
    {Action::idleReady, "idleReady", 0.4, true, false, idle, {}},
    {Action::crouchAnticipation, "crouchAnticipation", 0.12, false, false, squash, {}},
    {Action::shortHop, "shortHop", 0.22, false, false, flying, {}},
    {Action::mediumHop, "mediumHop", 0.3, false, false, flying, {}},
    {Action::longHop, "longHop", 0.42, false, false, flying, {}},
    {Action::forwardSomersault, "forwardSomersault", 0.48, false, false, {}, somersault},
    {Action::backflip, "backflip", 0.5, false, false, {}, somersault},
    {Action::compactRoll, "compactRoll", 0.36, false, false, {}, somersault},
    {Action::sideSpin, "sideSpin", 0.32, false, false, flying, {}},
    {Action::failedFlipRecovery, "failedFlipRecovery", 0.4, false, false, flying, {}},
    {Action::feetFirstLanding, "feetFirstLanding", 0.16, false, false, landing, {}},
    {Action::awkwardSideLanding, "awkwardSideLanding", 0.2, false, false, landing, {}},
    {Action::bellyFlopLanding, "bellyFlopLanding", 0.24, false, false, landing, {}},
    {Action::rebound, "rebound", 0.1, false, false, squash, {}},
    {Action::virazeRecovery, "virazeRecovery", 0.18, false, false, squash, {}},
    {Action::funnyStopA, "funnyStopA", 0.28, false, true, grabbed, {}},
    {Action::funnyStopB, "funnyStopB", 0.28, false, true, grabbed, {}},
    {Action::funnyStopC, "funnyStopC", 0.28, false, true, grabbed, {}},
    {Action::recoverToReady, "recoverToReady", 0.14, false, false, idle, {}},
    {Action::wingSlapLeft, "wingSlapLeft", 0.1, false, false, "keyboard-duck-wing-tap-left", {}},
    {Action::wingSlapRight, "wingSlapRight", 0.1, false, false, "keyboard-duck-wing-tap-right", {}},
    {Action::alternatingStomp, "alternatingStomp", 0.12, false, false, squash, {}},
    {Action::squashBob, "squashBob", 0.14, true, false, squash, {}},
    {Action::sideShuffle, "sideShuffle", 0.16, false, false, wander, {}},
    {Action::multiKeySprawl, "multiKeySprawl", 0.2, false, false, squash, {}},
    {Action::exhaustedFreeze, "exhaustedFreeze", 0.35, false, true, idle, {}},
    {Action::spaceSideLeap, "spaceSideLeap", 0.48, false, false, "keyboard-duck-space-both-wing-slam", {}},
    {Action::returnHeroLanding, "returnHeroLanding", 0.42, false, false, "keyboard-duck-return-whap", {}},
    {Action::deleteBackwardRetreat, "deleteBackwardRetreat", 0.36, false, false, "keyboard-duck-delete-annoy-peck",
     {}},
    {Action::escapeStartledRecoil, "escapeStartledRecoil", 0.4, false, true, "keyboard-duck-escape-recoil-hide", {}},
    {Action::tabHorizontalSkip, "tabHorizontalSkip", 0.44, false, false, wander, {}},
    {Action::shiftReachStretch, "shiftReachStretch", 0.38, false, true, "keyboard-duck-modifier-serious", {}},
    {Action::capsProudFlourish, "capsProudFlourish", 0.45, false, true, "keyboard-duck-return-smug-recover", {}},
    {Action::rearIdle, "rearIdle", 0.4, true, false, {}, KeyboardDuckActionLibrary::rearIdleCandidateStem},
    {Action::wingPress, "wingPress", 0.12, false, false, {}, KeyboardDuckActionLibrary::rearWingPressCandidateStem},
    {Action::tailWiggleLeft, "tailWiggleLeft", 0.14, false, false, {},
     KeyboardDuckActionLibrary::rearTailLeftCandidateStem},
    {Action::tailWiggleRight, "tailWiggleRight", 0.14, false, false, {},
     KeyboardDuckActionLibrary::rearTailRightCandidateStem},
}};

// Checked at compile time: row N must carry the id whose raw value is N. A reordered, duplicated
// or missing row therefore stops the build.
constexpr bool rowsFollowDeclarationOrder() {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (static_cast<std::size_t>(rows[index].id) != index) return false;
    }
    return true;
}
static_assert(rowsFollowDeclarationOrder());

// Pairs each id with its row name, in row order. toString and keyboardDuckActionIDFromString both
// read this one table, so a name and its parse stay in step.
constexpr RawValueTable<Action, keyboardDuckActionCount> names = [] {
    RawValueTable<Action, keyboardDuckActionCount> table{};
    for (std::size_t index = 0; index < rows.size(); ++index) table[index] = {rows[index].id, rows[index].name};
    return table;
}();

// Turns the table's empty-view convention into an absent optional. Any non-empty stem is copied
// into an owned string.
std::optional<std::string> stemOrNone(std::string_view stem) {
    if (stem.empty()) return std::nullopt;
    return std::string(stem);
}

// Built from the rows on the first call, as a function-local static. Later calls return the same
// vector, so references handed out by definition, playback and binding stay valid. Element N is
// the definition of the action whose raw value is N.
const std::vector<KeyboardDuckActionDefinition>& definitions() {
    static const std::vector<KeyboardDuckActionDefinition> built = [] {
        std::vector<KeyboardDuckActionDefinition> list;
        list.reserve(rows.size());
        for (const Row& row : rows) {
            // Every binding gets the idle stem as its fallback. Resolution therefore always yields
            // some stem, even for rows that declare neither production nor candidate art.
            list.push_back({row.id,
                            {row.duration, row.loops, row.holds},
                            {stemOrNone(row.production), stemOrNone(row.candidate), std::string(idle)}});
        }
        return list;
    }();
    return built;
}

}  // namespace

std::string_view toString(KeyboardDuckActionID action) { return rawValueOf(names, action); }

std::optional<KeyboardDuckActionID> keyboardDuckActionIDFromString(std::string_view raw) {
    return caseForRawValue(names, raw);
}

// Checks only which stems are declared. forwardSomersault declares only the candidate, so this
// returns the somersault candidate stem even if that art is absent.
const std::string& KeyboardDuckAssetBinding::resolvedStem() const {
    if (productionStem) return *productionStem;
    if (candidateStem) return *candidateStem;
    return fallbackStem;
}

// usedFallback is true only when no declared stem is reported available. Example: for
// forwardSomersault, resolve(true, false) skips the undeclared production stem, finds the
// candidate unavailable, and returns the idle stem with usedFallback true.
KeyboardDuckAssetBinding::Resolution KeyboardDuckAssetBinding::resolve(bool productionAvailable,
                                                                       bool candidateAvailable) const {
    if (productionStem && productionAvailable) return {*productionStem, false};
    if (candidateStem && candidateAvailable) return {*candidateStem, false};
    return {fallbackStem, true};
}

namespace KeyboardDuckActionLibrary {

// XORs the salt into the seed and mixes with an unsigned multiply-add that wraps modulo 2^64. It
// then keeps the last four decimal digits of the result. One seed can thus feed several decisions,
// each drawn with its own salt.
double seededUnit(std::uint64_t seed, std::uint32_t salt) {
    std::uint64_t x = seed ^ static_cast<std::uint64_t>(salt);
    x = x * 0x9E3779B97F4A7C15ULL + 0xBF58476D1CE4E5B9ULL;  // wraps, as intended
    return static_cast<double>(x % 10000) / 10000.0;
}

// Returns a reference into the lazily built vector; the bounds check falls back to the first row.
const KeyboardDuckActionDefinition& definition(KeyboardDuckActionID action) {
    const auto index = static_cast<std::size_t>(action);
    const auto& list = definitions();
    // An id cast from outside the declared range reads as the resting action rather than past the table.
    return index < list.size() ? list[index] : list.front();
}

// The accessors below all go through definition, so they share its out-of-range behaviour.
const KeyboardDuckPlaybackDescriptor& playback(KeyboardDuckActionID action) { return definition(action).playback; }

const KeyboardDuckAssetBinding& binding(KeyboardDuckActionID action) { return definition(action).binding; }

const std::vector<KeyboardDuckActionDefinition>& all() { return definitions(); }

const std::string& resolvedStem(KeyboardDuckActionID action) { return binding(action).resolvedStem(); }

KeyboardDuckAssetBinding::Resolution resolveStem(KeyboardDuckActionID action, bool productionAvailable,
                                                 bool candidateAvailable) {
    return binding(action).resolve(productionAvailable, candidateAvailable);
}

// Draws u with the landing salt and compares it against per-tier thresholds. On slow tiers, a
// distance of at most 1.25 key units always lands feet first; otherwise u below 0.2 lands
// awkwardly. On medium, beyond 3 units u below 0.35 belly-flops; otherwise u below 0.3 lands
// awkwardly. Example: medium, distance 4, u = 0.32 gives a belly flop, while distance 2 with the
// same u lands feet first.
KeyboardDuckActionID landingAction(double distanceInKeyUnits, KeyboardSemanticActivityIntensityTier intensity,
                                   std::uint64_t seed) {
    const double u = seededUnit(seed, landingSalt);
    switch (intensity) {
        case Tier::idle:
        case Tier::singleTap:
        case Tier::slow:
            if (distanceInKeyUnits <= 1.25) return Action::feetFirstLanding;
            return u < 0.2 ? Action::awkwardSideLanding : Action::feetFirstLanding;
        case Tier::medium:
            if (distanceInKeyUnits > 3 && u < 0.35) return Action::bellyFlopLanding;
            return u < 0.3 ? Action::awkwardSideLanding : Action::feetFirstLanding;
        case Tier::fast:
        case Tier::frenzy:
            break;
    }
    // Fast and frenzy ignore distance. u in [0, 0.4) belly-flops, [0.4, 0.7) lands awkwardly, and
    // the rest lands feet first. A tier value outside the enum also ends up here.
    if (u < 0.4) return Action::bellyFlopLanding;
    if (u < 0.7) return Action::awkwardSideLanding;
    return Action::feetFirstLanding;
}

// Spreads seeds across the three stops by remainder. Seed 7 gives 7 % 3 = 1, funnyStopB; seed 9
// gives 0, funnyStopA.
KeyboardDuckActionID funnyStopAction(std::uint64_t seed) {
    switch (seed % 3) {
        case 0: return Action::funnyStopA;
        case 1: return Action::funnyStopB;
        default: return Action::funnyStopC;
    }
}

}  // namespace KeyboardDuckActionLibrary

}  // namespace glimmets
