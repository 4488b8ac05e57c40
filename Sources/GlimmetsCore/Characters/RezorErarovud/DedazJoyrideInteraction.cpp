/*
 * Implements the ride teardown plan, the policy checks and the session lifecycle. begin moves idle
 * to live; complete or cancel moves live to terminal, split by whether the reason counts as
 * success; resetAfterTerminal clears the ids and returns to idle. Any transition called from the
 * wrong phase returns false or does nothing, and changes nothing.
 */
#include "DedazJoyrideInteraction.h"

#include <string_view>

namespace glimmets {

using Reason = DedazJoyrideTeardownReason;

DedazJoyrideTeardownPlan DedazJoyrideTeardownPlan::plan(Reason reason, bool dedazWasSummoned) {
    // Put-away applies only when the truck was summoned and the ride was not ambient; the other
    // plan fields keep their default of true.
    return {.shouldPutAwaySummonedDedaz = reason != Reason::ambientDespawn && dedazWasSummoned,
            .isSuccess = DedazJoyridePolicy::isSuccessReason(reason)};
}

bool DedazJoyridePolicy::canStartAutomatic(bool force, double roll, double cooldownElapsed) {
    // force skips both the cooldown and the roll. Example: a roll of 0.2 after 31 s starts a ride,
    // but the same roll after 29 s does not.
    return force || (cooldownElapsed >= sharedCooldown && roll < automaticAttemptChance);
}

bool DedazJoyridePolicy::shouldCancelForManipulation(bool dedazDragging, bool passengerDragging, bool heldByMagnet,
                                                     bool carryingAllowsDedazDrag) {
    // Dragging the truck is tolerated only while carrying allows it; any passenger drag or magnet
    // hold cancels the ride.
    return passengerDragging || heldByMagnet || (dedazDragging && !carryingAllowsDedazDrag);
}

bool DedazJoyridePolicy::shouldApplyFinish(bool hasActiveSession, Reason reason) {
    // putAwayOrGone and split apply even with no session, so leftovers of a lost ride get cleared.
    return reason == Reason::putAwayOrGone || reason == Reason::split || hasActiveSession;
}

bool DedazJoyridePolicy::isSuccessReason(Reason reason) {
    return reason == Reason::completed || reason == Reason::ambientDespawn;
}

namespace {

// Without leading and trailing spaces, tabs and line breaks.
std::string trimmed(const std::string& text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Blank or empty text gives an empty string, which begin rejects.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool DedazJoyrideSession::begin(const std::string& dedaz, const std::string& passenger, DedazJoyridePath ridePath) {
    if (phase != DedazJoyrideSessionPhase::idle) return false;
    std::string truck = trimmed(dedaz);
    std::string rider = trimmed(passenger);
    if (truck.empty() || rider.empty()) return false;
    // The generation grows only on an accepted begin.
    ++generation;
    dedazId = std::move(truck);
    passengerId = std::move(rider);
    path = ridePath;
    terminalReason.reset();
    successEmitted = false;
    phase = DedazJoyrideSessionPhase::live;
    return true;
}

bool DedazJoyrideSession::complete(Reason reason) {
    // Only success reasons are accepted here; failure reasons go through cancel.
    if (!isLive() || !DedazJoyridePolicy::isSuccessReason(reason)) return false;
    terminalReason = reason;
    successEmitted = true;
    phase = DedazJoyrideSessionPhase::terminal;
    return true;
}

bool DedazJoyrideSession::cancel(Reason reason) {
    if (!isLive() || DedazJoyridePolicy::isSuccessReason(reason)) return false;
    terminalReason = reason;
    successEmitted = false;
    phase = DedazJoyrideSessionPhase::terminal;
    return true;
}

void DedazJoyrideSession::resetAfterTerminal() {
    // From idle or live this does nothing, so a live ride cannot be wiped here.
    if (!isTerminal()) return;
    dedazId.reset();
    passengerId.reset();
    path.reset();
    terminalReason.reset();
    successEmitted = false;
    phase = DedazJoyrideSessionPhase::idle;
}

}  // namespace glimmets
