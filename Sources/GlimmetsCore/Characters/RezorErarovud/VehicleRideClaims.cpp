#include "VehicleRideClaims.h"

#include <algorithm>

namespace glimmets {

std::optional<std::string> VehicleRideWinner::pick(std::span<const VehicleRideCandidate> candidates) {
    if (candidates.empty()) return std::nullopt;
    // Only the first is wanted: a single pass keeps the first of equals, as a stable sort would.
    const auto precedes = [](const VehicleRideCandidate& a, const VehicleRideCandidate& b) {
        if (a.hasExistingClaim != b.hasExistingClaim) return a.hasExistingClaim;
        if (a.distanceSquared != b.distanceSquared) return a.distanceSquared < b.distanceSquared;
        return a.id < b.id;
    };
    return std::min_element(candidates.begin(), candidates.end(), precedes)->id;
}

std::optional<std::string> VehicleRideClaimTable::passenger(const std::string& vehicleId) const {
    const auto found = vehicleToPassenger_.find(vehicleId);
    if (found == vehicleToPassenger_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> VehicleRideClaimTable::vehicle(const std::string& passengerId) const {
    const auto found = passengerToVehicle_.find(passengerId);
    if (found == passengerToVehicle_.end()) return std::nullopt;
    return found->second;
}

bool VehicleRideClaimTable::tryClaim(const std::string& vehicleId, const std::string& passengerId) {
    if (const auto held = passenger(vehicleId); held && *held != passengerId) return false;
    if (const auto riding = vehicle(passengerId); riding && *riding != vehicleId) return false;
    vehicleToPassenger_[vehicleId] = passengerId;
    passengerToVehicle_[passengerId] = vehicleId;
    return true;
}

void VehicleRideClaimTable::release(const std::optional<std::string>& vehicleId,
                                    const std::optional<std::string>& passengerId) {
    if (vehicleId) {
        if (const auto found = vehicleToPassenger_.find(*vehicleId); found != vehicleToPassenger_.end()) {
            passengerToVehicle_.erase(found->second);
            vehicleToPassenger_.erase(found);
        }
    }
    if (passengerId) {
        if (const auto found = passengerToVehicle_.find(*passengerId); found != passengerToVehicle_.end()) {
            vehicleToPassenger_.erase(found->second);
            passengerToVehicle_.erase(found);
        }
    }
}

void VehicleRideClaimTable::reset() {
    vehicleToPassenger_.clear();
    passengerToVehicle_.clear();
}

}  // namespace glimmets
