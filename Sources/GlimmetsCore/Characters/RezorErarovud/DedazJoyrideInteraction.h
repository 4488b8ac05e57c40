#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// The claim table of the Dedaz rides: one truck to one passenger, both ways.
class DedazJoyrideInteraction {
public:
    const std::map<std::string, std::string>& dedazToPassenger() const { return claims_.vehicleToPassenger(); }
    const std::map<std::string, std::string>& passengerToDedaz() const { return claims_.passengerToVehicle(); }

    bool hasActiveOwnership() const { return claims_.hasActiveOwnership(); }
    std::size_t activeReservationCount() const { return claims_.activeReservationCount(); }
    std::optional<std::string> ownsPassenger(const std::string& dedazId) const { return claims_.passenger(dedazId); }
    std::optional<std::string> owner(const std::string& passengerId) const { return claims_.vehicle(passengerId); }
    bool tryClaim(const std::string& dedazId, const std::string& passengerId) {
        return claims_.tryClaim(dedazId, passengerId);
    }
    void release(const std::optional<std::string>& dedazId, const std::optional<std::string>& passengerId) {
        claims_.release(dedazId, passengerId);
    }
    void reset() { claims_.reset(); }

private:
    VehicleRideClaimTable claims_;
};

// Why a ride ended. `completed` and `ambientDespawn` are successes, all others failures.
enum class DedazJoyrideTeardownReason : std::uint8_t {
    completed,
    userTookPassenger,
    userTookDedaz,
    magnetPreempt,
    dedazPutAway,
    passengerPutAway,
    putAwayOrGone,
    split,
    ambientDespawn,
};

// What the end of a ride does to the two creatures.
struct DedazJoyrideTeardownPlan {
    bool shouldExitPassengerControlled = true;
    bool shouldRestorePassengerPresentation = true;
    bool shouldEndDedazJoyride = true;
    bool shouldPutAwaySummonedDedaz = false;
    bool isSuccess = false;

    // A truck summoned for the ride goes away with it, except after an ambient ride, which drives it
    // off the screen itself.
    static DedazJoyrideTeardownPlan plan(DedazJoyrideTeardownReason reason, bool dedazWasSummoned);

    bool operator==(const DedazJoyrideTeardownPlan&) const = default;
};

// How a ride began.
enum class DedazJoyridePath : std::uint8_t {
    dropIn,       // the user dropped the passenger into the bed
    edgeWander,   // the passenger walked off a side and the flyby fetched him
    ambientSeek,  // the passenger walked to an idle truck by himself
};

namespace DedazJoyridePolicy {

inline constexpr double sharedCooldown = 30;
inline constexpr double automaticAttemptChance = 0.3;

bool canStartAutomatic(bool force, double roll, double cooldownElapsed);
bool shouldCancelForManipulation(bool dedazDragging, bool passengerDragging, bool heldByMagnet,
                                 bool carryingAllowsDedazDrag);
// Whether a teardown has anything to do: a running ride, or a reason that always clears leftovers.
bool shouldApplyFinish(bool hasActiveSession, DedazJoyrideTeardownReason reason);
bool isSuccessReason(DedazJoyrideTeardownReason reason);

}  // namespace DedazJoyridePolicy

enum class DedazJoyrideSessionPhase : std::uint8_t { idle, live, terminal };

// The current ride's session. Its generation grows by one per ride and is never reset, so every ride
// carries a larger generation than the one before.
struct DedazJoyrideSession {
    DedazJoyrideSessionPhase phase = DedazJoyrideSessionPhase::idle;
    std::optional<std::string> dedazId;
    std::optional<std::string> passengerId;
    std::optional<DedazJoyridePath> path;
    std::optional<DedazJoyrideTeardownReason> terminalReason;
    std::uint64_t generation = 0;
    bool successEmitted = false;

    bool isLive() const { return phase == DedazJoyrideSessionPhase::live; }
    bool isTerminal() const { return phase == DedazJoyrideSessionPhase::terminal; }

    // Only from idle, with both ids non-empty once trimmed of white space; false changes nothing.
    bool begin(const std::string& dedazId, const std::string& passengerId, DedazJoyridePath path);
    // Ends a live session with a success reason; false (nothing changes) otherwise.
    bool complete(DedazJoyrideTeardownReason reason);
    // Ends a live session with a failure reason; false (nothing changes) otherwise.
    bool cancel(DedazJoyrideTeardownReason reason);
    // Back to idle from terminal, keeping the generation.
    void resetAfterTerminal();

    bool operator==(const DedazJoyrideSession&) const = default;
};

}  // namespace glimmets
