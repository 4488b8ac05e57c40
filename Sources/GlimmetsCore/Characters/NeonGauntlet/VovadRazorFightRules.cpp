/*
 * Keeps the rules of the Vovad–Razor street fight. Exchanges and outcomes convert to and from
 * stable names. A reservation book pairs each Vovad with at most one Razor and each Razor with at
 * most one Vovad. A token-guarded session moves from idle to reserved, active, terminal and back
 * to idle. Small pure helpers pick an exchange, sign a recoil and scale staging distances to the
 * characters' height.
 */
#include "Characters/NeonGauntlet/VovadRazorFightRules.h"

#include "Collection/GlimmetTextTrimming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace VovadRazorFightExchanges {

namespace {
// These names are indexed by enum value, so their order must follow the enums' declaration order
// for both directions of conversion to agree.
constexpr std::array<std::string_view, 3> exchangeNames{"technicalCounter", "vovadAnswer", "guardedReset"};
constexpr std::array<std::string_view, 3> outcomeNames{"vovadLastHit", "razorLastHit", "noWinner"};
}  // namespace

// The exchange must be a declared enumerator, because its value indexes the three-entry array
// directly.
std::string_view rawValue(VovadRazorFightExchange exchange) { return exchangeNames[static_cast<std::size_t>(exchange)]; }

std::optional<VovadRazorFightExchange> fromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < exchangeNames.size(); ++i) {
        if (exchangeNames[i] == raw) return static_cast<VovadRazorFightExchange>(i);
    }
    return std::nullopt;
}

// The exchange decides who lands the last hit: a technical counter goes to Razor, Vovad's answer
// to Vovad, and a guarded reset to no one.
VovadRazorFightOutcome outcome(VovadRazorFightExchange exchange) {
    switch (exchange) {
    case VovadRazorFightExchange::technicalCounter: return VovadRazorFightOutcome::razorLastHit;
    case VovadRazorFightExchange::vovadAnswer: return VovadRazorFightOutcome::vovadLastHit;
    case VovadRazorFightExchange::guardedReset: return VovadRazorFightOutcome::noWinner;
    }
    return VovadRazorFightOutcome::noWinner;
}

std::string_view rawValue(VovadRazorFightOutcome outcome) { return outcomeNames[static_cast<std::size_t>(outcome)]; }

std::optional<VovadRazorFightOutcome> outcomeFromRawValue(std::string_view raw) {
    for (std::size_t i = 0; i < outcomeNames.size(); ++i) {
        if (outcomeNames[i] == raw) return static_cast<VovadRazorFightOutcome>(i);
    }
    return std::nullopt;
}

}  // namespace VovadRazorFightExchanges

// MARK: - Reservation book

std::optional<VovadRazorFightReservation> VovadRazorFightReservationStore::tryClaim(std::string_view ownerId,
                                                                                    std::string_view vovadId,
                                                                                    std::string_view razorId) {
    // Ids are trimmed first, so " v1\n" and "v1" name the same fighter. An id left empty by
    // trimming refuses the claim.
    VovadRazorFightReservation claim{trimmingWhitespaceAndNewlines(ownerId), trimmingWhitespaceAndNewlines(vovadId),
                                     trimmingWhitespaceAndNewlines(razorId)};
    if (claim.ownerId.empty() || claim.vovadId.empty() || claim.razorId.empty()) return std::nullopt;
    // A Vovad already held by a different claim refuses. Repeating the identical claim passes, so
    // a claim can be retried.
    if (const auto held = reservationsByVovad_.find(claim.vovadId);
        held != reservationsByVovad_.end() && !(held->second == claim)) {
        return std::nullopt;
    }
    // A Razor mapped to another Vovad refuses. For example, with (o, v1, r1) held, tryClaim(o, v2,
    // r1) fails here.
    if (const auto mapped = razorToVovad_.find(claim.razorId);
        mapped != razorToVovad_.end() && mapped->second != claim.vovadId) {
        return std::nullopt;
    }
    reservationsByVovad_[claim.vovadId] = claim;
    razorToVovad_[claim.razorId] = claim.vovadId;
    return claim;
}

void VovadRazorFightReservationStore::release(const VovadRazorFightReservation& reservation) {
    const auto held = reservationsByVovad_.find(reservation.vovadId);
    // Only the exact held reservation is released, so a stale or mismatched copy changes nothing.
    if (held == reservationsByVovad_.end() || !(held->second == reservation)) return;
    reservationsByVovad_.erase(held);
    // The Razor's mapping is dropped only while it still points at this Vovad.
    if (const auto mapped = razorToVovad_.find(reservation.razorId);
        mapped != razorToVovad_.end() && mapped->second == reservation.vovadId) {
        razorToVovad_.erase(mapped);
    }
}

void VovadRazorFightReservationStore::reset() {
    reservationsByVovad_.clear();
    razorToVovad_.clear();
}

std::optional<VovadRazorFightReservation> VovadRazorFightReservationStore::reservationForVovad(std::string_view vovadId) const {
    const auto held = reservationsByVovad_.find(vovadId);
    if (held == reservationsByVovad_.end()) return std::nullopt;
    return held->second;
}

std::optional<VovadRazorFightReservation> VovadRazorFightReservationStore::reservationForRazor(
    std::string_view razorId) const {
    const auto mapped = razorToVovad_.find(razorId);
    if (mapped == razorToVovad_.end()) return std::nullopt;
    // The Razor is resolved through its Vovad, so the answer is always the reservation the Vovad
    // holds.
    return reservationForVovad(mapped->second);
}

// MARK: - Session

using Phase = VovadRazorFightSessionPhase;

std::optional<VovadRazorFightSessionToken> VovadRazorFightSession::reserve(std::string_view vovadId,
                                                                           std::string_view razorId) {
    // Only an idle session can reserve. Each reservation bumps the generation, so a token from an
    // earlier fight carries an older generation.
    if (phase != Phase::idle) return std::nullopt;
    std::string vovad = trimmingWhitespaceAndNewlines(vovadId);
    std::string razor = trimmingWhitespaceAndNewlines(razorId);
    if (vovad.empty() || razor.empty()) return std::nullopt;
    ++generation;  // unsigned: wraps to 0 after the largest value
    token = VovadRazorFightSessionToken{generation, std::move(vovad), std::move(razor)};
    terminalReason.reset();
    successEmitted = false;
    phase = Phase::reserved;
    return token;
}

bool VovadRazorFightSession::activate(const VovadRazorFightSessionToken& candidate) {
    if (phase != Phase::reserved || !matches(candidate)) return false;
    phase = Phase::active;
    return true;
}

bool VovadRazorFightSession::complete(const VovadRazorFightSessionToken& candidate) {
    if (phase != Phase::active || !matches(candidate)) return false;
    terminalReason = VovadRazorFightTeardownReason::completed;
    successEmitted = true;
    phase = Phase::terminal;
    return true;
}

// Cancel works from reserved or active but refuses the completed reason. Only complete marks
// success.
bool VovadRazorFightSession::cancel(const VovadRazorFightSessionToken& candidate, VovadRazorFightTeardownReason reason) {
    if (phase != Phase::reserved && phase != Phase::active) return false;
    if (reason == VovadRazorFightTeardownReason::completed || !matches(candidate)) return false;
    terminalReason = reason;
    successEmitted = false;
    phase = Phase::terminal;
    return true;
}

bool VovadRazorFightSession::resetAfterTerminal(const VovadRazorFightSessionToken& candidate) {
    if (phase != Phase::terminal || !matches(candidate)) return false;
    // Clearing the token makes every earlier token fail the match from here on.
    token.reset();
    terminalReason.reset();
    successEmitted = false;
    phase = Phase::idle;
    return true;
}

// MARK: - Policies, feel, geometry

bool VovadRazorFightPolicy::canOffer(double cooldownRemaining) {
    // An infinite or NaN cooldown never allows an offer. Zero or less does.
    return std::isfinite(cooldownRemaining) && cooldownRemaining <= 0;
}

VovadRazorFightExchange VovadRazorFightExchangePolicy::choose(std::optional<VovadRazorFightExchange> excluding,
                                                              double randomUnit) {
    std::vector<VovadRazorFightExchange> candidates;
    for (VovadRazorFightExchange exchange : VovadRazorFightExchanges::allCases) {
        if (exchange != excluding) candidates.push_back(exchange);
    }
    // A NaN, infinite or non-positive unit becomes 0, and one above 1 becomes 1. With vovadAnswer
    // excluded the candidates are [technicalCounter, guardedReset]: a unit of 0.5 gives floor(1.0)
    // = 1, guardedReset. A unit of 1 gives 2, clamped to the last index, 1.
    const double unit = std::isfinite(randomUnit) && randomUnit > 0 ? std::min(randomUnit, 1.0) : 0.0;
    const auto last = static_cast<double>(candidates.size() - 1);
    const auto index = static_cast<std::size_t>(std::clamp(std::floor(unit * static_cast<double>(candidates.size())),
                                                           0.0, last));
    return candidates[index];
}

double VovadRazorFightFeel::recoilDelta(double defenderX, double attackerX, double distance) {
    if (!std::isfinite(defenderX) || !std::isfinite(attackerX) || !std::isfinite(distance)) return 0;
    const double d = std::max(distance, 0.0);
    if (d == 0 || defenderX == attackerX) return 0;
    // The defender is pushed away from the attacker. For example, defender 300, attacker 200 and
    // distance 12 give +12, and the sides swapped give -12. Equal positions, a non-positive
    // distance or a non-finite input give 0.
    return defenderX > attackerX ? d : -d;
}

VovadRazorFightGeometry::VovadRazorFightGeometry(const DesktopRect& vovadFrame, const DesktopRect& razorFrame) {
    double total = 0;
    int kept = 0;
    for (double height : {vovadFrame.height, razorFrame.height}) {
        if (std::isfinite(height) && height > 0) {
            total += height;
            ++kept;
        }
    }
    // The heights that are finite and positive are averaged. If neither counts, the baseline is
    // used, so the scale is 1.
    const double mean = kept > 0 ? total / kept : baselineCharacterHeight;
    const double quotient = mean / baselineCharacterHeight;
    // A mean height twice the baseline doubles every staging distance and the approach speed. A
    // non-finite or non-positive quotient falls back to 1.
    scale = std::isfinite(quotient) && quotient > 0 ? quotient : 1.0;
    maximumOfferDistance = baselineMaximumOfferDistance * scale;
    preferredFightDistance = baselinePreferredFightDistance * scale;
    stagingSlop = baselineStagingSlop * scale;
    resetDistance = baselineResetDistance * scale;
    approachSpeed = baselineApproachSpeed * scale;
}

double VovadRazorFightGeometry::scaledRecoil(double distance) const {
    // A negative or non-finite recoil distance scales to 0.
    return std::isfinite(distance) && distance >= 0 ? distance * scale : 0.0;
}

// The outcome is derived from the exchange. The participants are listed Vovad first, which makes
// "vovad" the event's primary species.
VovadRazorFightCompletion::VovadRazorFightCompletion(VovadRazorFightExchange exchange)
    : exchange(exchange), outcome(VovadRazorFightExchanges::outcome(exchange)), participantSpeciesIDs{"vovad", "razor"} {}

}  // namespace glimmets
