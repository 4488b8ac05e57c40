#include "DedazJoyrideInteractionCoordinator.h"

#include "Characters/RezorErarovud/DedazJoyrideCatch.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>

namespace glimmets {

namespace {

using Reason = DedazJoyrideTeardownReason;
using Participant = GlimmetInteractionParticipant;
using Seek = DedazJoyrideInteractionCoordinator::AmbientSeekPhase;

// The application's creature hosts.
class ControllerPanels final : public DedazJoyrideInteractionCoordinator::Panels {
public:
    void suppressInteractionPresentation(Participant& participant) override {
        if (auto* host = controller(participant)) host->suppressInteractionPresentation();
    }
    void restoreInteractionPresentation(Participant& participant) override {
        if (auto* host = controller(participant)) host->restoreInteractionPresentation();
    }
    void applyFrame(Participant& participant, DesktopPoint origin, DesktopSize design) override {
        if (auto* host = controller(participant)) host->applyFrame(origin, design);
    }
    std::optional<DesktopRect> visibleFrame(const Participant& participant) override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        if (!host) return std::nullopt;
        const GlimmetScreenSource& screens = host->environment().screens;
        std::optional<GlimmetScreen> screen = screens.screenOfFrame(host->panelFrame());
        if (!screen) screen = screens.mainScreen();
        if (!screen) return std::nullopt;
        return screen->visibleFrame;
    }

private:
    static GlimmetWindowController* controller(Participant& participant) {
        return dynamic_cast<GlimmetWindowController*>(&participant);
    }
};

DedazModel* truckOf(const Participant& participant) { return dynamic_cast<DedazModel*>(&participant.behavior()); }

VirazeModel* virazeOf(const Participant& participant) { return dynamic_cast<VirazeModel*>(&participant.behavior()); }

GlimmetInteractionControlled* controlledOf(const Participant& participant) {
    return dynamic_cast<GlimmetInteractionControlled*>(&participant.behavior());
}

bool takesPart(std::span<Participant* const> participants, const Participant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

}  // namespace

DedazJoyrideInteractionCoordinator::DedazJoyrideInteractionCoordinator(std::shared_ptr<Panels> panels,
                                                                       std::function<double()> uptime)
    : panels_(panels ? std::move(panels) : std::make_shared<ControllerPanels>()),
      uptime_(uptime ? std::move(uptime) : std::function<double()>(&GlimmetPointerSource::systemUptime)),
      lastJoyrideCompletedUptime_(uptime_()) {}

DedazJoyrideInteractionCoordinator::~DedazJoyrideInteractionCoordinator() = default;

void DedazJoyrideInteractionCoordinator::installIn(GlimmetRoster& roster) {
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride,
                          std::make_shared<DedazJoyrideInteractionCoordinator>());
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::dedazJoyride,
                             [&roster](Participant& released, const GlimmetRoster::ParticipantList& live) {
                                 DedazJoyrideInteractionCoordinator* rides = installed(roster);
                                 if (!rides || !DedazJoyrideCatch::isEligiblePassengerSpecies(released.positionStoreId()) ||
                                     !controlledOf(released)) {
                                     return GlimmetReleaseCaptureOutcome::declined;
                                 }
                                 std::vector<Participant*> participants;
                                 participants.reserve(live.size());
                                 for (const auto& p : live) participants.push_back(p.get());
                                 return rides->tryBoardOnUserRelease(released, participants)
                                            ? GlimmetReleaseCaptureOutcome::takenAndSyncView
                                            : GlimmetReleaseCaptureOutcome::declined;
                             });
}

DedazJoyrideInteractionCoordinator* DedazJoyrideInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<DedazJoyrideInteractionCoordinator*>(
        roster.coordinator(GlimmetInteractionCoordinatorSlot::dedazJoyride));
}

bool DedazJoyrideInteractionCoordinator::trySplitCarrying(const GlimmetRoster& roster, Participant& dedaz) {
    DedazJoyrideInteractionCoordinator* rides = installed(roster);
    return rides && rides->trySplitCarrying(dedaz);
}

std::string DedazJoyrideInteractionCoordinator::interactionId(const Participant& participant) {
    return std::to_string(participant.participantId());
}

bool DedazJoyrideInteractionCoordinator::isEdgeExitRunning() const {
    return isEdgeWanderRide_ || edgePhase_ != DedazJoyrideEdgeExit::Phase::inactive;
}

// MARK: Boarding and Split

bool DedazJoyrideInteractionCoordinator::tryBoardOnUserRelease(Participant& passenger,
                                                               std::span<Participant* const> participants) {
    if (isEdgeExitRunning() || ambientSeekPhase_ == Seek::riding || ambientSeekPhase_ == Seek::settling) return false;
    if (!passenger.isPanelVisible() || passenger.isHeldByAnotherCreature()) return false;
    if (!DedazJoyrideCatch::isEligiblePassengerSpecies(passenger.positionStoreId())) return false;
    if (!controlledOf(passenger)) return false;
    // Taking Viraze off his walk to a truck drops that seek; the drop decides where he rides.
    if (ambientSeekPhase_ == Seek::seeking) cancelAmbientSeekWithoutRestore();
    const std::string passengerId = interactionId(passenger);
    if (interaction_.owner(passengerId) || activePassenger_.get()) return false;
    const DesktopRect frame = passenger.panelFrame();
    const std::optional<Winner> winner = winningDedaz({frame.midX(), frame.midY()}, participants);
    if (!winner) return false;
    const std::string dedazId = interactionId(*winner->dedaz);
    if (!interaction_.tryClaim(dedazId, passengerId)) return false;
    if (!session_.begin(dedazId, passengerId, DedazJoyridePath::dropIn)) {
        interaction_.release(dedazId, std::nullopt);
        return false;
    }
    beginDropInRide(*winner->dedaz, *winner->model, passenger);
    return true;
}

bool DedazJoyrideInteractionCoordinator::trySplitCarrying(Participant& dedaz) {
    if (activeDedaz_.get() != &dedaz) return false;
    const DedazModel* model = truckOf(dedaz);
    if (!model || !model->isCarryingPassenger()) return false;
    if (isEdgeExitRunning() || ambientSeekPhase_ != Seek::inactive) return false;
    finishRide(Reason::split);
    return true;
}

std::optional<DedazJoyrideInteractionCoordinator::Winner> DedazJoyrideInteractionCoordinator::winningDedaz(
    DesktopPoint centre, std::span<Participant* const> participants) {
    std::vector<DedazJoyrideCatch::DedazCandidate> candidates;
    for (Participant* p : participants) {
        const DedazModel* truck = truckOf(*p);
        if (!truck || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        if (truck->state() == DedazState::flying || truck->state() == DedazState::grabbed) continue;
        if (truck->isJoyriding() || truck->isCarryingPassenger()) continue;
        std::string key = interactionId(*p);
        if (interaction_.ownsPassenger(key)) continue;
        const DesktopRect frame = p->panelFrame();
        if (!DedazJoyrideCatch::containsPassengerCenter(centre, frame, truck->facing())) continue;
        const double dx = centre.x - frame.midX();
        const double dy = centre.y - frame.midY();
        candidates.push_back({std::move(key), dx * dx + dy * dy, false});
    }
    const std::optional<std::string> winner = DedazJoyrideCatch::pickWinningDedaz(candidates);
    if (!winner) return std::nullopt;
    for (Participant* p : participants) {
        if (DedazModel* truck = truckOf(*p); truck && interactionId(*p) == *winner) return Winner{p, truck};
    }
    return std::nullopt;
}

void DedazJoyrideInteractionCoordinator::beginDropInRide(Participant& dedaz, DedazModel& model, Participant& passenger) {
    isEdgeWanderRide_ = false;
    ambientSeekPhase_ = Seek::inactive;
    ambientSettleElapsed_ = 0;
    edgePhase_ = DedazJoyrideEdgeExit::Phase::inactive;
    edgeExitSide_.reset();
    activeDedaz_ = dedaz.handle();
    activePassenger_ = passenger.handle();
    parkedFloorY_ = dedaz.panelFrame().minY();
    if (GlimmetInteractionControlled* controlled = controlledOf(passenger)) controlled->enterInteractionControlled();
    passenger.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(passenger);
    model.beginCarrying();
    dedaz.syncViewFromBehavior();
}

// MARK: Contract

bool DedazJoyrideInteractionCoordinator::handles(const Participant& source) {
    if (truckOf(source)) return true;
    if (isEdgeExitRunning() && &source == activePassenger_.get()) return true;
    if (ambientSeekPhase_ != Seek::inactive) return &source == activePassenger_.get() || &source == activeDedaz_.get();
    return false;
}

void DedazJoyrideInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    lastParticipants_.assign(participants.begin(), participants.end());
    reconcileActiveRide(lastParticipants_);
    lastEdgeWorldPassUptime_ = uptime_();
}

void DedazJoyrideInteractionCoordinator::reconcileActiveRide(std::span<Participant* const> participants) {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    if (isEdgeWanderRide_ && passenger) {
        if (!takesPart(participants, passenger)) finishRide(Reason::passengerPutAway);
        return;
    }
    if (ambientSeekPhase_ == Seek::seeking) {
        if (!dedaz || !passenger) {
            finishRide(Reason::putAwayOrGone);
        } else if (!takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        } else if (!takesPart(participants, dedaz)) {
            finishRide(Reason::dedazPutAway);
        }
        return;
    }
    if (ambientSeekPhase_ == Seek::settling) {
        if (!passenger) {
            finishRide(Reason::putAwayOrGone);
        } else if (!takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
        return;
    }
    if (dedaz) {
        if (!takesPart(participants, dedaz)) {
            finishRide(Reason::dedazPutAway);
        } else if (!passenger || !takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
        return;
    }
    if (passenger) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // Nothing is riding: a claim left over is stale.
    if (interaction_.hasActiveOwnership()) finishRide(Reason::putAwayOrGone);
}

bool DedazJoyrideInteractionCoordinator::tick(const GlimmetInteractionContext& context, double) {
    // The ambient and edge-exit rides advance in the world pass; only a drop-in ride acts per tick here.
    if (isEdgeExitRunning() || ambientSeekPhase_ != Seek::inactive) return false;
    return tickDropIn(context);
}

bool DedazJoyrideInteractionCoordinator::tickDropIn(const GlimmetInteractionContext& context) {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    const DedazModel* model = dedaz ? truckOf(*dedaz) : nullptr;
    if (dedaz && passenger && model) {
        if (&context.source != dedaz) return false;
        const std::optional<Reason> reason = interruptionReason(*dedaz, *model, *passenger);
        if (!reason) return false;
        finishRide(*reason);
        return true;
    }
    if (dedaz || passenger || interaction_.hasActiveOwnership()) {
        finishRide(Reason::putAwayOrGone);
        return true;
    }
    return false;
}

std::optional<DedazJoyrideTeardownReason> DedazJoyrideInteractionCoordinator::interruptionReason(
    const Participant& dedaz, const DedazModel& model, const Participant& passenger) const {
    if (dedaz.isUserDragging() && !model.isCarryingPassenger()) return Reason::userTookDedaz;
    if (passenger.isUserDragging()) return Reason::userTookPassenger;
    if (dedaz.isHeldByAnotherCreature() || passenger.isHeldByAnotherCreature()) return Reason::magnetPreempt;
    if (const GlimmetInteractionControlled* controlled = controlledOf(passenger);
        controlled && !controlled->isInteractionControlled()) {
        return Reason::userTookPassenger;
    }
    if (model.isCarryingPassenger() || model.isJoyriding()) return std::nullopt;
    return Reason::putAwayOrGone;
}

void DedazJoyrideInteractionCoordinator::participantRemoved(const Participant& participant) {
    if (&participant == activeDedaz_.get()) {
        if (ambientSeekPhase_ == Seek::riding || ambientSeekPhase_ == Seek::settling) {
            // The ambient ride goes on without the truck that drove off.
            activeDedaz_ = {};
            ambientSeekPhase_ = Seek::settling;
            ambientSettleElapsed_ = 0;
        } else {
            finishRide(Reason::dedazPutAway);
        }
    } else if (&participant == activePassenger_.get()) {
        finishRide(Reason::passengerPutAway);
    }
}

void DedazJoyrideInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    const bool isPassenger = &participant == activePassenger_.get();
    const bool isDedaz = &participant == activeDedaz_.get();
    if (ambientSeekPhase_ == Seek::seeking) {
        if (isPassenger) {
            finishRide(Reason::userTookPassenger);
        } else if (isDedaz) {
            finishRide(Reason::userTookDedaz);
        }
        return;
    }
    if (isPassenger) {
        finishRide(Reason::userTookPassenger);
    } else if (isDedaz) {
        // A carrying truck may be dragged and thrown with Viraze aboard.
        const DedazModel* model = truckOf(participant);
        if (!model || !model->isCarryingPassenger()) finishRide(Reason::userTookDedaz);
    }
}

void DedazJoyrideInteractionCoordinator::dismiss() {
    // Without a ride there is nothing to end and no cooldown to start: only leftover claims go.
    if (session_.isLive() || activeDedaz_.get() || activePassenger_.get() || isEdgeExitRunning() ||
        ambientSeekPhase_ != Seek::inactive) {
        finishRide(Reason::putAwayOrGone);
    }
    interaction_.reset();
}

// MARK: Teardown

void DedazJoyrideInteractionCoordinator::cancelAmbientSeekWithoutRestore() {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    if (passenger) {
        if (VirazeModel* viraze = virazeOf(*passenger)) viraze->cancelSeekDedaz();
    }
    if (interaction_.hasActiveOwnership()) {
        if (dedaz) {
            interaction_.release(interactionId(*dedaz), std::nullopt);
        } else if (passenger) {
            interaction_.release(std::nullopt, interactionId(*passenger));
        } else {
            interaction_.release(session_.dedazId, session_.passengerId);
        }
    }
    if (session_.isLive()) {
        const std::uint64_t generation = session_.generation;
        session_ = DedazJoyrideSession{};
        session_.generation = generation;
    }
    ambientSeekPhase_ = Seek::inactive;
    ambientSettleElapsed_ = 0;
    activeDedaz_ = {};
    activePassenger_ = {};
    parkedFloorY_.reset();
}

void DedazJoyrideInteractionCoordinator::finishRide(Reason reason) {
    if (isFinishing_) return;
    const bool hasActiveSession = session_.isLive() || activeDedaz_.get() || activePassenger_.get() ||
                                  interaction_.hasActiveOwnership() || isEdgeExitRunning() ||
                                  ambientSeekPhase_ != Seek::inactive;
    if (!DedazJoyridePolicy::shouldApplyFinish(hasActiveSession, reason)) return;
    isFinishing_ = true;
    if (hasActiveSession) lastTeardownReason_ = reason;

    if (DedazJoyridePolicy::isSuccessReason(reason)) {
        session_.complete(reason);
    } else {
        session_.cancel(reason);
    }

    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    DedazModel* truck = dedaz ? truckOf(*dedaz) : nullptr;
    const std::optional<DedazJoyrideEdgeExit::Side> side = edgeExitSide_;
    const bool wasEdgeExit = isEdgeWanderRide_;
    const Seek seek = ambientSeekPhase_;
    const std::optional<double> floorY = parkedFloorY_;

    if (passenger) {
        if (VirazeModel* viraze = virazeOf(*passenger)) {
            viraze->endEdgeExit();
            viraze->cancelSeekDedaz();
        }
    }
    if (Participant* hidden = hiddenParkedDedaz_.get()) panels_->restoreInteractionPresentation(*hidden);
    hiddenParkedDedaz_ = {};
    if (truck) {
        truck->endJoyride();
        truck->setCarryingPassenger(false);
        dedaz->syncViewFromBehavior();
    }

    // Viraze walking to a truck by himself was never taken over: he is left as he is.
    const bool handsBack = passenger && !(seek == Seek::seeking && !wasEdgeExit);
    if (handsBack) {
        if (wasEdgeExit) {
            placePassengerAfterEdgeExit(*passenger, side.value_or(DedazJoyrideEdgeExit::Side::left), floorY);
        } else if (seek == Seek::riding || seek == Seek::settling || reason == Reason::ambientDespawn) {
            placePassengerAfterAmbientDespawn(*passenger, floorY);
        } else {
            placePassengerBesideDedaz(*passenger, dedaz);
        }
        panels_->restoreInteractionPresentation(*passenger);
        if (GlimmetInteractionControlled* controlled = controlledOf(*passenger)) {
            // He comes to rest where he was put.
            controlled->exitInteractionControlled(DesktopPoint{});
            passenger->syncViewFromBehavior();
        }
        if (reason != Reason::userTookPassenger && reason != Reason::passengerPutAway) {
            passenger->behavior().land();
            passenger->syncViewFromBehavior();
        }
    }

    // Claims go by the ids the ride was made with when a partner's reference is gone, so that no stale
    // claim outlives the ride.
    if (dedaz) {
        interaction_.release(interactionId(*dedaz), std::nullopt);
    } else if (passenger) {
        interaction_.release(std::nullopt, interactionId(*passenger));
    } else {
        interaction_.release(session_.dedazId, session_.passengerId);
    }
    if (!dedaz && !passenger && !session_.dedazId && !session_.passengerId) {
        // A claim that belongs to no ride at all.
        interaction_.reset();
    }

    lastJoyrideCompletedUptime_ = uptime_();
    if (session_.isTerminal()) session_.resetAfterTerminal();

    activeDedaz_ = {};
    activePassenger_ = {};
    parkedFloorY_.reset();
    edgePhase_ = DedazJoyrideEdgeExit::Phase::inactive;
    edgeExitSide_.reset();
    edgePauseElapsed_ = 0;
    isEdgeWanderRide_ = false;
    ambientSeekPhase_ = Seek::inactive;
    ambientSettleElapsed_ = 0;
    lastEdgeWorldPassUptime_.reset();
    edgePlayfield_.reset();
    edgeRideStartedUptime_.reset();
    edgeDepartElapsed_ = 0;
    isFinishing_ = false;
}

void DedazJoyrideInteractionCoordinator::placePassengerBesideDedaz(Participant& passenger, Participant* dedaz) {
    if (!dedaz) return;
    const DesktopRect truckFrame = dedaz->panelFrame();
    const double width = passenger.panelFrame().width;
    const DedazModel* truck = truckOf(*dedaz);
    double x = truck && truck->facing() >= 0 ? truckFrame.maxX() + besideGap : truckFrame.minX() - width - besideGap;
    if (const std::optional<DesktopRect> visible = panels_->visibleFrame(*dedaz)) {
        // The upper bound wins on a screen narrower than Viraze.
        x = std::min(std::max(x, visible->minX()), visible->maxX() - width);
    }
    panels_->applyFrame(passenger, {x, truckFrame.minY()}, passengerDesignSize);
}

void DedazJoyrideInteractionCoordinator::placePassengerAfterAmbientDespawn(Participant& passenger,
                                                                           std::optional<double> floorY) {
    if (const std::optional<DesktopRect> visible = panels_->visibleFrame(passenger)) {
        panels_->applyFrame(passenger, {visible->midX() - passengerDesignSize.width / 2, floorY.value_or(visible->minY())},
                            passengerDesignSize);
        return;
    }
    const DesktopRect frame = passenger.panelFrame();
    panels_->applyFrame(passenger, {frame.midX() - passengerDesignSize.width / 2, floorY.value_or(frame.minY())},
                        passengerDesignSize);
}

void DedazJoyrideInteractionCoordinator::placePassengerAfterEdgeExit(Participant& passenger,
                                                                     DedazJoyrideEdgeExit::Side side,
                                                                     std::optional<double> floorY) {
    std::optional<DesktopRect> playfield = edgePlayfield_;
    if (!playfield) playfield = panels_->visibleFrame(passenger);
    if (!playfield) return;
    const double x = DedazJoyrideEdgeExit::passengerReturnOriginX(side, *playfield, passenger.panelFrame().width,
                                                                  edgeReturnInset);
    panels_->applyFrame(passenger, {x, floorY.value_or(playfield->minY())}, passengerDesignSize);
}

}  // namespace glimmets
