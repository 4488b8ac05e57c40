#pragma once

#include "Characters/RezorErarovud/VehicleRideClaims.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// The Rezor Erarovud vehicle (Dedaz, the Raridoz Ova) that takes a passenger centred at `centre`.
// Candidates are the visible participants nobody drags or holds whose behaviour is a `Model` that
// `parked` accepts (given its claim key) and whose catch area holds the centre
// (`containsPassengerCenter(centre, panel frame, facing)`); VehicleRideWinner picks among them. None
// when no vehicle qualifies.
template <class Model, class Parked, class Contains>
std::optional<GlimmetRideVehicle<Model>> winningRideVehicle(
    DesktopPoint centre, std::span<GlimmetInteractionParticipant* const> participants, const Parked& parked,
    const Contains& containsPassengerCenter) {
    const auto modelOf = [](const GlimmetInteractionParticipant& p) { return dynamic_cast<Model*>(&p.behavior()); };
    std::vector<VehicleRideCandidate> candidates;
    for (GlimmetInteractionParticipant* p : participants) {
        const Model* vehicle = modelOf(*p);
        if (!vehicle || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        std::string key = GlimmetRideCoordinator::interactionId(*p);
        if (!parked(*vehicle, key)) continue;
        const DesktopRect frame = p->panelFrame();
        if (!containsPassengerCenter(centre, frame, vehicle->facing())) continue;
        const double dx = centre.x - frame.midX();
        const double dy = centre.y - frame.midY();
        candidates.push_back({std::move(key), dx * dx + dy * dy, false});
    }
    const std::optional<std::string> winner = VehicleRideWinner::pick(candidates);
    if (!winner) return std::nullopt;
    for (GlimmetInteractionParticipant* p : participants) {
        Model* vehicle = modelOf(*p);
        if (vehicle && GlimmetRideCoordinator::interactionId(*p) == *winner) {
            return GlimmetRideVehicle<Model>{p, vehicle};
        }
    }
    return std::nullopt;
}

}  // namespace glimmets
