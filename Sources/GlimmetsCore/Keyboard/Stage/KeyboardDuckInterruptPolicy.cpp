/*
 * Maps each interrupt reason to a priority and to a fixed row of clearing effects, then carries
 * that row out on a performance bundle. effects() starts from a row that resets the machine to
 * idle and clears every store, and only a grab or a generation-ending reason changes it. apply()
 * reads only that row, so the two stay in step. resume() is the second half of a grab: it takes
 * the machine out of suspension, then replays the newest intent.
 */
#include "KeyboardDuckInterruptPolicy.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

using Reason = KeyboardDuckInterruptReason;
using Phase = KeyboardDuckChoreographyPhase;

// Each raw text equals its case name, and both toString and the parser read this one table, so a
// new reason needs its row here too.
constexpr RawValueTable<Reason, 6> reasonNames{{
    {Reason::directManipulation, "directManipulation"},
    {Reason::putAway, "putAway"},
    {Reason::stageTeardown, "stageTeardown"},
    {Reason::reset, "reset"},
    {Reason::beginNewGeneration, "beginNewGeneration"},
    {Reason::observationUnavailable, "observationUnavailable"},
}};

}  // namespace

std::string_view toString(KeyboardDuckInterruptReason reason) { return rawValueOf(reasonNames, reason); }

std::optional<KeyboardDuckInterruptReason> keyboardDuckInterruptReasonFromString(std::string_view raw) {
    return caseForRawValue(reasonNames, raw);
}

// Every fresh machine gets the struct's hysteresis of 0.12, so each generation starts with the
// same value.
KeyboardDuckPerformanceTransient KeyboardDuckPerformanceTransient::fresh(KeyboardSemanticInputGeneration generation) {
    return {KeyboardDuckChoreographyStateMachine(generation, intensityHysteresis),
            KeyboardDuckContactFX{},
            KeyboardDuckRearViewController::inactive,
            KeyboardDuckPendingDestinationSlot::empty,
            KeyboardDuckSpecialKeyGagMemory::empty,
            KeyboardDuckAcrobaticsMemory::empty,
            KeyboardDuckTypingAssistantMemory::empty};
}

namespace KeyboardDuckInterruptPolicy {

// A value outside the six named cases skips the switch and gets 0 below, which ranks under every
// named reason.
int priorityRank(KeyboardDuckInterruptReason reason) {
    switch (reason) {
        case Reason::directManipulation: return 100;
        case Reason::putAway:
        case Reason::stageTeardown:
        case Reason::reset:
        case Reason::beginNewGeneration: return 80;
        case Reason::observationUnavailable: return 60;
    }
    return 0;
}

// The argument is ignored, and the answer is true for every reason.
bool outranksKeyboardChoreography(KeyboardDuckInterruptReason) { return true; }

KeyboardDuckInterruptEffects effects(KeyboardDuckInterruptReason reason) {
    // The positional order follows the struct: phase idle, six clear flags on, then bumpGeneration
    // and parkSuspended off. putAway, reset and observationUnavailable return this row unchanged.
    KeyboardDuckInterruptEffects made{Phase::idle, true, true, true, true, true, true, false, false};
    switch (reason) {
        case Reason::directManipulation:
            // A grab still clears every store, but it leaves the machine suspended rather than
            // idle and marks it parked for resume().
            made.smPhase = Phase::suspended;
            made.parkSuspended = true;
            break;
        case Reason::stageTeardown:
        case Reason::beginNewGeneration:
            made.bumpGeneration = true;
            break;
        case Reason::putAway:
        case Reason::reset:
        case Reason::observationUnavailable:
            break;
    }
    return made;
}

// Only one machine step runs, and parking wins over a generation bump. For example, stageTeardown
// has bumpGeneration on and parkSuspended off, so it calls beginNewGeneration; putAway has
// neither, so the machine is reset.
void apply(KeyboardDuckInterruptReason reason, KeyboardDuckPerformanceTransient& performance) {
    const auto e = effects(reason);
    if (e.parkSuspended) {
        performance.stateMachine.suspendForDirectManipulation();
    } else if (e.bumpGeneration) {
        performance.stateMachine.beginNewGeneration();
    } else {
        performance.stateMachine.reset();
    }
    // Each store is cleared only when its flag in the effects row is set, so the row alone decides
    // what goes.
    if (e.clearPendingDestination) performance.pendingDestination.clear();
    if (e.clearGagMemory) performance.gagMemory = KeyboardDuckSpecialKeyGagMemory::empty;
    if (e.clearAcrobaticsMemory) performance.acrobaticsMemory = KeyboardDuckAcrobaticsMemory::empty;
    if (e.clearContactFX) performance.contactFX.clear();
    if (e.clearRearTransient) performance.rearView.clearTransient();
    if (e.clearTypingAssistantMemory) performance.typingAssistantMemory = KeyboardDuckTypingAssistantMemory::empty;
}

void resume(KeyboardDuckPerformanceTransient& performance,
            const std::optional<KeyboardInputPresentationIntent>& latestIntent, double now) {
    // The machine leaves suspension before the intent is applied. Without an intent it simply
    // stays resumed in idle.
    performance.stateMachine.resumeAfterDirectManipulation();
    // The machine counts an intent of another generation as stale and drops it.
    if (latestIntent) performance.stateMachine.apply(*latestIntent, now);
}

}  // namespace KeyboardDuckInterruptPolicy

}  // namespace glimmets
