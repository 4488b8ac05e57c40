#pragma once

#include "Foundation/PairReservationBook.h"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

// A vehicle that could take a dropped passenger: its key, the squared distance from the passenger's
// centre to the vehicle panel's centre, and whether it already holds a passenger.
struct VehicleRideCandidate {
    std::string id;
    double distanceSquared = 0;
    bool hasExistingClaim = false;

    bool operator==(const VehicleRideCandidate&) const = default;
};

// The order in which the Rezor Erarovud vehicles (Dedaz, the Raridoz Ova) take a passenger.
namespace VehicleRideWinner {

// The first of the candidates sorted stably by: a claimed one before an unclaimed one, then the
// nearer, then the smaller key in plain string order. None for an empty list.
std::optional<std::string> pick(std::span<const VehicleRideCandidate> candidates);

}  // namespace VehicleRideWinner

// The claim table that binds a vehicle to its passenger in both directions: a vehicle holds at most
// one passenger and a passenger rides at most one vehicle; the two maps always mirror each other.
// Keys are the participants' never-reused ids, so a gone creature's key never names a new one.
class VehicleRideClaimTable {
public:
    const std::map<std::string, std::string>& vehicleToPassenger() const { return book_.holderToItem(); }
    const std::map<std::string, std::string>& passengerToVehicle() const { return book_.itemToHolder(); }

    bool hasActiveOwnership() const { return !book_.empty(); }
    std::size_t activeReservationCount() const { return book_.size(); }
    std::optional<std::string> passenger(const std::string& vehicleId) const { return book_.itemOf(vehicleId); }
    std::optional<std::string> vehicle(const std::string& passengerId) const { return book_.holderOf(passengerId); }

    // False, changing nothing, when the vehicle holds another passenger or the passenger rides another
    // vehicle; otherwise records the pair (a pair already recorded succeeds unchanged).
    bool tryClaim(const std::string& vehicleId, const std::string& passengerId) {
        return book_.tryClaim(vehicleId, passengerId);
    }
    // Removes the given vehicle's pair, then the given passenger's pair; keys not bound are ignored.
    void release(const std::optional<std::string>& vehicleId, const std::optional<std::string>& passengerId) {
        book_.release(vehicleId, passengerId);
    }
    void reset() { book_.reset(); }

private:
    PairReservationBook book_;  // vehicles hold, passengers are held
};

}  // namespace glimmets
