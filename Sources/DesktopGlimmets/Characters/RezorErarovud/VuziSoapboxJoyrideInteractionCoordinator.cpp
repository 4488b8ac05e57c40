#include "VuziSoapboxJoyrideInteractionCoordinator.h"

#include "VuziSoapboxJoyrideFlyby.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Runtime/Rendering/PixelArt.h"

namespace glimmets {

namespace {

constexpr EdgeExitJoyrideTiming timing{VuziSoapboxJoyrideEdgeExit::passengerDepartTimeout,
                                       VuziSoapboxJoyrideEdgeExit::entrancePause,
                                       VuziSoapboxJoyrideEdgeExit::settlePause, VuziSoapboxJoyrideEdgeExit::rideWatchdog};

}  // namespace

VuziSoapboxJoyrideInteractionCoordinator::VuziSoapboxJoyrideInteractionCoordinator(Services services)
    : PenguinEdgeJoyrideCoordinatorOf(std::move(services), timing) {}

bool VuziSoapboxJoyrideInteractionCoordinator::tryBeginEdgeExit(Participant& passenger, Side side, bool force) {
    if (!force || !isIdle() || !isFree(passenger)) return false;
    if (passenger.positionStoreId() != RezorErarovudIdentity::vuziSpeciesID) return false;
    if (!riderOf(passenger) || !modelMaySetOff(passenger.behavior())) return false;
    return beginEdgeExit(passenger, side);
}

GlimmetEdgeExitJoyriding* VuziSoapboxJoyrideInteractionCoordinator::riderOf(const Participant& participant) const {
    return dynamic_cast<VuziModel*>(&participant.behavior());
}

bool VuziSoapboxJoyrideInteractionCoordinator::modelMaySetOff(const GlimmetBehavior& model) const {
    const auto* vuzi = dynamic_cast<const VuziModel*>(&model);
    return vuzi && vuzi->state() == VuziState::walking && vuzi->isApproachingForcedJoyride() && !vuzi->isEdgeExiting();
}

void VuziSoapboxJoyrideInteractionCoordinator::beginModelEdgeExit(GlimmetBehavior& model, Side side) {
    if (auto* vuzi = dynamic_cast<VuziModel*>(&model)) vuzi->beginEdgeExit(side);
    // The kart is ready by the time it enters.
    PixelArt::preloadInBackground(VuziSoapboxJoyrideFlyby::frameStems, false);
}

std::unique_ptr<EdgeExitJoyrideFlyby> VuziSoapboxJoyrideInteractionCoordinator::makeSpeciesFlyby() const {
    return VuziSoapboxJoyrideFlyby::make();
}

}  // namespace glimmets
