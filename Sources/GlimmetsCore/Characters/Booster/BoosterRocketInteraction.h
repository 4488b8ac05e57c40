#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// Who is aboard which ship, both ways. Keys are the participants' never-reused ids.
class BoosterRocketInteraction {
public:
    const std::map<std::string, std::string>& shipToPassenger() const { return claims_.vehicleToPassenger(); }
    const std::map<std::string, std::string>& passengerToShip() const { return claims_.passengerToVehicle(); }

    bool hasActiveOwnership() const { return claims_.hasActiveOwnership(); }
    std::optional<std::string> ownsPassenger(const std::string& shipId) const { return claims_.passenger(shipId); }
    std::optional<std::string> owner(const std::string& passengerId) const { return claims_.vehicle(passengerId); }
    bool tryClaim(const std::string& shipId, const std::string& passengerId) {
        return claims_.tryClaim(shipId, passengerId);
    }
    void release(const std::optional<std::string>& shipId, const std::optional<std::string>& passengerId) {
        claims_.release(shipId, passengerId);
    }
    void reset() { claims_.reset(); }

private:
    VehicleRideClaimTable claims_;
};

// Why a ride ended.
enum class BoosterRocketTeardownReason : std::uint8_t {
    userTookPassenger,
    userTookShip,
    magnetPreempt,
    shipPutAway,
    passengerPutAway,
    putAwayOrGone,
    exitShip,
};

// What ending a ride does to Rirarez and the ship. He is put back beside the ship and shown again
// unless the user holds him or he was put away himself.
struct BoosterRocketTeardownPlan {
    bool shouldExitPassengerControlled = true;
    bool shouldRestorePassengerPresentation = true;
    bool shouldEndOccupied = true;

    static BoosterRocketTeardownPlan plan(BoosterRocketTeardownReason reason) {
        const bool restores = reason != BoosterRocketTeardownReason::userTookPassenger &&
                              reason != BoosterRocketTeardownReason::passengerPutAway;
        return {true, restores, true};
    }

    bool operator==(const BoosterRocketTeardownPlan&) const = default;
};

}  // namespace glimmets
