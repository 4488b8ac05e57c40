#include "ZevirizPlaneJoyrideInteractionCoordinator.h"

#include "ZevirizPlaneJoyrideFlyby.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/ZevirizModel.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "World/RareLifeEncounterPilot.h"

namespace glimmets {

namespace {

namespace Exit = ZevirizPlaneJoyrideEdgeExit;
constexpr EdgeExitJoyrideTiming timing{Exit::passengerDepartTimeout, Exit::entrancePause, Exit::settlePause,
                                       Exit::rideWatchdog};

}  // namespace

ZevirizPlaneJoyrideInteractionCoordinator::ZevirizPlaneJoyrideInteractionCoordinator(Services services,
                                                                                     RareLifeAmbientEventHost* rareLife)
    : PenguinEdgeJoyrideCoordinatorOf(std::move(services), timing), rareLife_(rareLife) {}

RareLifeAmbientEventHost& ZevirizPlaneJoyrideInteractionCoordinator::rareLife() const {
    return rareLife_ ? *rareLife_ : RareLifeAmbientEventHost::shared();
}

bool ZevirizPlaneJoyrideInteractionCoordinator::tryBeginEdgeExit(Participant& passenger, Side side, bool force) {
    if (!isIdle() || !isFree(passenger)) return false;
    if (passenger.positionStoreId() != RezorErarovudIdentity::zevirizSpeciesID) return false;
    if (!modelMaySetOff(passenger.behavior())) return false;
    if (force) return beginEdgeExit(passenger, side);

    if (!hosts().automaticJoyridesEnabled(passenger)) return false;
    if (!(now() - lastJoyrideCompletedUptime_ >= Exit::cooldown)) return false;
    const AmbientEventCandidate candidate =
        RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate(passenger.positionStoreId(), Exit::attemptChance);
    GlimmetParticipantHandle handle = passenger.handle();
    return rareLife().admitReactiveOffer(candidate, [this, handle, side] {
        // The host may start it later in the same call; everything is asked again.
        Participant* p = handle.get();
        if (!p || !isIdle() || !isFree(*p) || !modelMaySetOff(p->behavior())) return false;
        return beginEdgeExit(*p, side);
    });
}

GlimmetEdgeExitJoyriding* ZevirizPlaneJoyrideInteractionCoordinator::riderOf(const Participant& participant) const {
    return dynamic_cast<ZevirizModel*>(&participant.behavior());
}

bool ZevirizPlaneJoyrideInteractionCoordinator::modelMaySetOff(const GlimmetBehavior& model) const {
    const auto* zeviriz = dynamic_cast<const ZevirizModel*>(&model);
    return zeviriz && zeviriz->state() == ZevirizState::taxiing && !zeviriz->isEdgeExiting();
}

void ZevirizPlaneJoyrideInteractionCoordinator::beginModelEdgeExit(GlimmetBehavior& model, Side side) {
    if (auto* zeviriz = dynamic_cast<ZevirizModel*>(&model)) zeviriz->beginEdgeExit(side);
    const std::string stems[] = {ZevirizPlaneJoyrideFlyby::planeStem};
    PixelArt::preloadInBackground(stems, false);
}

std::unique_ptr<EdgeExitJoyrideFlyby> ZevirizPlaneJoyrideInteractionCoordinator::makeSpeciesFlyby() const {
    return ZevirizPlaneJoyrideFlyby::make();
}

void ZevirizPlaneJoyrideInteractionCoordinator::rideDidEnd(TeardownReason reason, double now) {
    const std::string_view event = RareLifeEncounterPilot::zevirizPlaneJoyrideEventID;
    if (reason == TeardownReason::completed) {
        lastJoyrideCompletedUptime_ = now;
        rareLife().noteEncounterCompleted(event);
    } else {
        rareLife().noteEncounterCancelled(event);
    }
}

}  // namespace glimmets
