#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The rules of the staged street fight between Vovad and Razor, as pure values: who holds which pair,
// the session whose generation-counted tokens let late calls of an abandoned fight fall through, the
// choice of exchange, the feel of a hit, the geometry scaled from the two windows, and the completion.
// The fight coordinator owns one book and one session and calls these during its world pass; nothing
// here moves a window or steps a model. Refusals answer none or false and change nothing.

enum class VovadRazorFightSessionPhase : std::uint8_t { idle, reserved, active, terminal };
enum class VovadRazorFightTeardownReason : std::uint8_t {
    completed, userInterrupted, participantRemoved, ineligible, distanceReset, displayInvalidated, dismissed,
};
enum class VovadRazorFightOutcome : std::uint8_t { vovadLastHit, razorLastHit, noWinner };
// The three authored fights.
enum class VovadRazorFightExchange : std::uint8_t { technicalCounter, vovadAnswer, guardedReset };

namespace VovadRazorFightExchanges {
inline constexpr std::array<VovadRazorFightExchange, 3> allCases{
    VovadRazorFightExchange::technicalCounter, VovadRazorFightExchange::vovadAnswer,
    VovadRazorFightExchange::guardedReset};
std::string_view rawValue(VovadRazorFightExchange exchange);
std::optional<VovadRazorFightExchange> fromRawValue(std::string_view raw);
// Who lands the last hit.
VovadRazorFightOutcome outcome(VovadRazorFightExchange exchange);
std::string_view rawValue(VovadRazorFightOutcome outcome);
std::optional<VovadRazorFightOutcome> outcomeFromRawValue(std::string_view raw);
}  // namespace VovadRazorFightExchanges

struct VovadRazorFightReservation {
    std::string ownerId;
    std::string vovadId;
    std::string razorId;
    bool operator==(const VovadRazorFightReservation&) const = default;
};

struct VovadRazorFightSessionToken {
    std::uint64_t generation = 0;
    std::string vovadId;
    std::string razorId;
    bool operator==(const VovadRazorFightSessionToken&) const = default;
};

// One fight owner's hold on Vovad–Razor pairs: a Vovad has at most one reservation, a Razor is mapped to
// at most one Vovad. Only a claim trims its ids; look-ups and releases take them as they are.
class VovadRazorFightReservationStore {
public:
    std::optional<VovadRazorFightReservation> tryClaim(std::string_view ownerId, std::string_view vovadId,
                                                       std::string_view razorId);
    // Only when the book still holds exactly this reservation.
    void release(const VovadRazorFightReservation& reservation);
    void reset();
    std::optional<VovadRazorFightReservation> reservationForVovad(std::string_view vovadId) const;
    std::optional<VovadRazorFightReservation> reservationForRazor(std::string_view razorId) const;
    int activeReservationCount() const { return static_cast<int>(reservationsByVovad_.size()); }
    bool hasActiveOwnership() const { return !reservationsByVovad_.empty(); }

private:
    std::map<std::string, VovadRazorFightReservation, std::less<>> reservationsByVovad_;
    std::map<std::string, std::string, std::less<>> razorToVovad_;
};

// idle → reserved → active → terminal → idle, with reserved → terminal as the early exit. A token matches
// only the session's current one; every reservation takes a new generation.
struct VovadRazorFightSession {
    VovadRazorFightSessionPhase phase = VovadRazorFightSessionPhase::idle;
    std::optional<VovadRazorFightSessionToken> token;
    std::optional<VovadRazorFightTeardownReason> terminalReason;
    std::uint64_t generation = 0;
    bool successEmitted = false;

    bool isReserved() const { return phase == VovadRazorFightSessionPhase::reserved; }
    bool isActive() const { return phase == VovadRazorFightSessionPhase::active; }
    bool isTerminal() const { return phase == VovadRazorFightSessionPhase::terminal; }

    std::optional<VovadRazorFightSessionToken> reserve(std::string_view vovadId, std::string_view razorId);
    bool activate(const VovadRazorFightSessionToken& token);
    bool complete(const VovadRazorFightSessionToken& token);
    // Any reason but `completed`.
    bool cancel(const VovadRazorFightSessionToken& token, VovadRazorFightTeardownReason reason);
    bool resetAfterTerminal(const VovadRazorFightSessionToken& token);

    bool operator==(const VovadRazorFightSession&) const = default;

private:
    bool matches(const VovadRazorFightSessionToken& candidate) const { return token && *token == candidate; }
};

namespace VovadRazorFightPolicy {
inline constexpr double replayCooldown = 14;
// A finite cooldown that has run out.
bool canOffer(double cooldownRemaining);
}  // namespace VovadRazorFightPolicy

namespace VovadRazorFightExchangePolicy {
// One of the exchanges (without the excluded one) by a unit draw; a draw that is not above 0 counts as 0.
VovadRazorFightExchange choose(std::optional<VovadRazorFightExchange> excluding, double randomUnit);
}  // namespace VovadRazorFightExchangePolicy

namespace VovadRazorFightFeel {
inline constexpr double blockedJabHitStop = 0.055;
inline constexpr double blockedKickHitStop = 0.06;
inline constexpr double landedKickHitStop = 0.07;
inline constexpr double blockedJabRecoil = 1.5;
inline constexpr double blockedKickRecoil = 2;
inline constexpr double landedKickRecoil = 5;
// The signed push that moves the defender away from the attacker; 0 for broken input.
double recoilDelta(double defenderX, double attackerX, double distance);
}  // namespace VovadRazorFightFeel

// The fight's distances, scaled by the mean of the two windows' heights over the baseline height.
struct VovadRazorFightGeometry {
    static constexpr double baselineCharacterHeight = 80;
    static constexpr double baselineMaximumOfferDistance = 240;
    static constexpr double maximumFloorDelta = 36;  // not scaled
    static constexpr double baselinePreferredFightDistance = 120;
    static constexpr double baselineStagingSlop = 10;
    static constexpr double baselineResetDistance = 420;
    static constexpr double baselineApproachSpeed = 92;

    double scale = 1;
    double maximumOfferDistance = baselineMaximumOfferDistance;
    double preferredFightDistance = baselinePreferredFightDistance;
    double stagingSlop = baselineStagingSlop;
    double resetDistance = baselineResetDistance;
    double approachSpeed = baselineApproachSpeed;

    VovadRazorFightGeometry(const DesktopRect& vovadFrame, const DesktopRect& razorFrame);
    // A baseline distance at this scale; 0 for one that is negative or not finite.
    double scaledRecoil(double distance) const;

    bool operator==(const VovadRazorFightGeometry&) const = default;
};

struct VovadRazorFightCompletion {
    static constexpr std::string_view discoveryID = "neon-gauntlet.vovad-razor-fight";

    VovadRazorFightExchange exchange;
    VovadRazorFightOutcome outcome;
    std::vector<std::string> participantSpeciesIDs;

    explicit VovadRazorFightCompletion(VovadRazorFightExchange exchange);
    bool operator==(const VovadRazorFightCompletion&) const = default;
};

}  // namespace glimmets
