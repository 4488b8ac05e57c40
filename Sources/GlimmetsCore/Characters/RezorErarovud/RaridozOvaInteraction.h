#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace glimmets {

// The claim table of the Raridoz Ova rides: one kart to one passenger, both ways.
class RaridozOvaInteraction {
public:
    const std::map<std::string, std::string>& carToPassenger() const { return claims_.vehicleToPassenger(); }
    const std::map<std::string, std::string>& passengerToCar() const { return claims_.passengerToVehicle(); }

    bool hasActiveOwnership() const { return claims_.hasActiveOwnership(); }
    std::optional<std::string> ownsPassenger(const std::string& carId) const { return claims_.passenger(carId); }
    std::optional<std::string> owner(const std::string& passengerId) const { return claims_.vehicle(passengerId); }
    bool tryClaim(const std::string& carId, const std::string& passengerId) { return claims_.tryClaim(carId, passengerId); }
    void release(const std::optional<std::string>& carId, const std::optional<std::string>& passengerId) {
        claims_.release(carId, passengerId);
    }
    void reset() { claims_.reset(); }

private:
    VehicleRideClaimTable claims_;
};

// Why a ride ended.
enum class RaridozOvaTeardownReason : std::uint8_t {
    userTookPassenger,
    userTookCar,
    magnetPreempt,
    carPutAway,
    passengerPutAway,
    putAwayOrGone,
    split,
};

// What every end of a ride does: the passenger leaves interaction control and is shown again, and the
// kart stops carrying.
struct RaridozOvaTeardownPlan {
    bool shouldExitPassengerControlled = true;
    bool shouldRestorePassengerPresentation = true;
    bool shouldEndCarrying = true;

    static RaridozOvaTeardownPlan plan(RaridozOvaTeardownReason) { return {}; }
    // Whether the passenger is also told it landed: not while the user holds it, nor when it went away.
    static bool landsPassenger(RaridozOvaTeardownReason reason) {
        return reason != RaridozOvaTeardownReason::userTookPassenger &&
               reason != RaridozOvaTeardownReason::passengerPutAway;
    }

    bool operator==(const RaridozOvaTeardownPlan&) const = default;
};

}  // namespace glimmets
