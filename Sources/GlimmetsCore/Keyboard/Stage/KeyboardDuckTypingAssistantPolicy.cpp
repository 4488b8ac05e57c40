/*
 * Turns a choreography snapshot, the held modifiers and the layout into a decision about the
 * duck's next action, and gives the rest phases their raw text. evaluate is a chain of early
 * returns in a fixed order: suspended, rear typing, special-key gag roles, control or command, the
 * intensity tier, and last the quiet time since the last activity. The memory passes through
 * unchanged on quiet paths and comes back stamped with now on active ones. The caller must feed
 * the returned memory into the next call, or the wing alternation and the rest timing stall.
 */
#include "KeyboardDuckTypingAssistantPolicy.h"

#include "KeyboardDuckSpecialKeyGagCatalog.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

using Action = KeyboardDuckActionID;
using Rest = KeyboardDuckTypingAssistantRestPhase;
using Tier = KeyboardSemanticActivityIntensityTier;
using Phase = KeyboardDuckChoreographyPhase;

// One table serves both toString and the parser, so a rest phase always survives the round trip
// through its text.
constexpr RawValueTable<Rest, 4> restNames{{
    {Rest::active, "active"},
    {Rest::lookUp, "lookUp"},
    {Rest::relaxed, "relaxed"},
    {Rest::idle, "idle"},
}};

}  // namespace

std::string_view toString(KeyboardDuckTypingAssistantRestPhase phase) { return rawValueOf(restNames, phase); }

std::optional<KeyboardDuckTypingAssistantRestPhase> keyboardDuckTypingAssistantRestPhaseFromString(
    std::string_view raw) {
    return caseForRawValue(restNames, raw);
}

namespace KeyboardDuckTypingAssistantPolicy {

KeyboardDuckTypingAssistantDecision evaluate(const KeyboardDuckChoreographySnapshot& snapshot,
                                             KeyboardSemanticModifierFlags modifiers, const KeyboardLayout& layout,
                                             const KeyboardDuckTypingAssistantMemory& memory, double now,
                                             std::uint64_t seed) {
    const Tier intensity = snapshot.adaptedIntensity;
    // Copy returned on paths that count as activity; the quiet paths return the untouched memory
    // so the pause keeps being measured from the last real activity.
    KeyboardDuckTypingAssistantMemory active = memory;
    active.lastActivityAt = now;

    // No override and travel not suppressed; the memory is left as it came.
    if (snapshot.phase == Phase::suspended) return {std::nullopt, false, Rest::idle, memory};
    if (snapshot.phase == Phase::rearTyping) {
        // An idle rear view does not stamp activity, so the rest timer keeps running.
        if (intensity == Tier::idle) return {Action::rearIdle, true, Rest::idle, memory};
        return {Action::wingPress, true, Rest::active, active};
    }
    // A special key is the gag catalogue's to answer.
    const auto targetRole = KeyboardDuckSpecialKeyGagCatalog::role(snapshot.latestTargetKeyID, layout);
    if (targetRole && KeyboardDuckSpecialKeyGagCatalog::isSpecialGagRole(*targetRole)) {
        // Travel is not suppressed here, so the catalogue's gag can play; activity is stamped
        // unless the tier is idle.
        return {std::nullopt, false, Rest::active, intensity == Tier::idle ? memory : active};
    }
    // Either shortcut modifier wins over every tier, before the tier is looked at.
    if (modifiers.contains(KeyboardSemanticModifierFlags::control) ||
        modifiers.contains(KeyboardSemanticModifierFlags::command)) {
        return {Action::funnyStopC, true, Rest::active, active};
    }
    switch (intensity) {
        case Tier::frenzy:
            // Odd seeds stomp and even seeds squash-bob, e.g. seed 6 gives squashBob.
            return {seed % 2 == 1 ? Action::alternatingStomp : Action::squashBob, true, Rest::active, active};
        case Tier::fast: {
            // seed % 3 picks the slot, e.g. seed 7 gives 1, so wingSlapRight.
            constexpr Action bySeed[] = {Action::wingSlapLeft, Action::wingSlapRight, Action::squashBob};
            return {bySeed[seed % 3], true, Rest::active, active};
        }
        case Tier::singleTap:
        case Tier::slow:
        case Tier::medium: {
            const Action wing = memory.nextTapUsesLeftWing ? Action::wingSlapLeft : Action::wingSlapRight;
            // The flip lives only in the returned copy, so consecutive taps alternate left, right,
            // left only when that memory is passed back.
            active.nextTapUsesLeftWing = !memory.nextTapUsesLeftWing;
            return {wing, true, Rest::active, active};
        }
        case Tier::idle:
            break;
    }
    // With no activity ever recorded the duck goes straight to idle.
    if (!memory.lastActivityAt) return {Action::idleReady, true, Rest::idle, memory};
    // A clock that went backwards counts as fresh activity.
    const double quiet = now - *memory.lastActivityAt;
    if (quiet < lookUpAfter) return {Action::idleReady, true, Rest::active, memory};
    // With lookUpAfter 0.7 and relaxAfter 2.5, a pause of 1.2 s fails the first test and passes
    // this one, so the duck looks up.
    if (quiet < relaxAfter) return {Action::funnyStopA, true, Rest::lookUp, memory};
    if (quiet < idleAfter) return {Action::funnyStopB, true, Rest::relaxed, memory};
    return {Action::idleReady, true, Rest::idle, memory};
}

}  // namespace KeyboardDuckTypingAssistantPolicy

}  // namespace glimmets
