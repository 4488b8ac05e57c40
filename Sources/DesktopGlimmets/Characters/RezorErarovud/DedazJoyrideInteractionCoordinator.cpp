/*
 * Runs Dedaz joyrides with Viraze along three paths. A drop-in happens when the user releases
 * Viraze over a parked truck. An ambient seek has Viraze walk to an idle truck that then drives
 * off the screen. An edge exit has him walk off a side and a flyby truck cross with him. Each
 * world pass reconciles the ride's two handles against the current participants, then advances
 * just one path, while tick checks a single source between passes. Claims in interaction_,
 * session_, edgeClock_ and ambientSeekPhase_ describe the one ride that can run at a time. Every
 * ending goes through finishRide, which puts Viraze back, releases the claims and resets all of
 * this state.
 */
#include "DedazJoyrideInteractionCoordinator.h"

#include "DedazJoyrideFlyby.h"
#include "DedazView.h"
#include "EdgeExitPassengerDeparture.h"
#include "Characters/RezorErarovud/DedazJoyrideCatch.h"
#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VehicleRideBoarding.h"
#include "Characters/RezorErarovud/VirazeModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Reason = DedazJoyrideTeardownReason;
using Participant = GlimmetInteractionParticipant;
using Seek = DedazJoyrideInteractionCoordinator::AmbientSeekPhase;
using Side = DedazJoyrideEdgeExit::Side;
using EdgePhase = EdgeExitJoyrideClock::Phase;

// The edge exit's departure timeout, entrance and settle pauses and ride watchdog all come from
// DedazJoyrideEdgeExit's constants.
constexpr EdgeExitJoyrideTiming edgeTiming{DedazJoyrideEdgeExit::passengerDepartTimeout,
                                           DedazJoyrideEdgeExit::entrancePause, DedazJoyrideEdgeExit::settlePause,
                                           DedazJoyrideEdgeExit::rideWatchdog};

// The application's creature hosts.
class ControllerPanels final : public GlimmetControllerRidePanels<DedazJoyrideInteractionCoordinator::Panels> {
public:
    // The screen holding the panel is used, else the main screen. Participants that are not window
    // controllers, or a machine with no screen at all, give no frame.
    std::optional<DesktopRect> visibleFrame(const Participant& participant) override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        if (!host) return std::nullopt;
        const GlimmetScreenSource& screens = host->environment().screens;
        std::optional<GlimmetScreen> screen = screens.screenOfFrame(host->panelFrame());
        if (!screen) screen = screens.mainScreen();
        if (!screen) return std::nullopt;
        return screen->visibleFrame;
    }
    void putAway(Participant& participant) override {
        if (auto* host = controller(participant)) host->putAway();
    }
    // Participants that are not window controllers count as scale 1.
    double pixelScale(const Participant& participant) override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        return host ? host->environment().settings().pixelScale() : 1;
    }
    // Only a window controller's setting can turn automatic joyrides off. Any other participant
    // counts as allowed.
    bool automaticJoyridesEnabled(const Participant& participant) override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        return !host || host->environment().settings().rezorErarovudAutomaticJoyridesEnabled();
    }

private:
    static GlimmetWindowController* controller(Participant& participant) {
        return dynamic_cast<GlimmetWindowController*>(&participant);
    }
};

// Each of these three casts gives null when the behaviour is another class.
DedazModel* truckOf(const Participant& participant) { return dynamic_cast<DedazModel*>(&participant.behavior()); }

VirazeModel* virazeOf(const Participant& participant) { return dynamic_cast<VirazeModel*>(&participant.behavior()); }

GlimmetInteractionControlled* controlledOf(const Participant& participant) {
    return dynamic_cast<GlimmetInteractionControlled*>(&participant.behavior());
}

// Membership is by pointer identity, not by id.
bool takesPart(std::span<Participant* const> participants, const Participant* wanted) {
    return std::find(participants.begin(), participants.end(), wanted) != participants.end();
}

// Free means shown, not dragged by the user and not held by another creature.
bool isFree(const Participant& participant) {
    return participant.isPanelVisible() && !participant.isUserDragging() && !participant.isHeldByAnotherCreature();
}

// The truck pictures the flyby draws, ready before it enters.
const std::vector<std::string>& flybyStems() {
    // The list is built once, on first use: every state pose plus the ride picture.
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all = DedazView::stateStems();
        all.emplace_back(PixelArtDedazRenderer::rideStem);
        return all;
    }();
    return stems;
}

}  // namespace

// Each missing dependency falls back to the application's own: window-controller panels, system
// uptime and the system random source. The completion stamp starts at construction, so the shared
// cooldown also holds back the first automatic ride after launch.
DedazJoyrideInteractionCoordinator::DedazJoyrideInteractionCoordinator(std::shared_ptr<Panels> panels,
                                                                       std::function<double()> uptime,
                                                                       UnitRandom randomUnit, MakeFlyby makeFlyby)
    : panels_(panels ? std::move(panels) : std::make_shared<ControllerPanels>()),
      uptime_(uptime ? std::move(uptime) : std::function<double()>(&GlimmetPointerSource::systemUptime)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)),
      makeFlyby_(std::move(makeFlyby)),
      edgeClock_(edgeTiming),
      lastJoyrideCompletedUptime_(uptime_()) {}

DedazJoyrideInteractionCoordinator::~DedazJoyrideInteractionCoordinator() = default;

bool DedazJoyrideInteractionCoordinator::acceptsReleased(const Participant& released) const {
    // This checks only the species and the control hook. Whether a ride is free to start is left
    // to boardReleased.
    return DedazJoyrideCatch::isEligiblePassengerSpecies(released.positionStoreId()) && controlledOf(released);
}

bool DedazJoyrideInteractionCoordinator::boardReleased(Participant& released,
                                                       std::span<Participant* const> participants) {
    return tryBoardOnUserRelease(released, participants);
}

bool DedazJoyrideInteractionCoordinator::trySplitCarrying(const GlimmetRoster& roster, Participant& dedaz) {
    // This gives false when the roster has no coordinator installed.
    DedazJoyrideInteractionCoordinator* rides = installed(roster);
    return rides && rides->trySplitCarrying(dedaz);
}

bool DedazJoyrideInteractionCoordinator::tryBeginDedazEdgeExitJoyride(const GlimmetRoster& roster, Participant& passenger,
                                                                      Side side, bool force) {
    DedazJoyrideInteractionCoordinator* rides = installed(roster);
    return rides && rides->tryBeginEdgeExit(passenger, side, force);
}

DedazJoyrideEdgeExit::Phase DedazJoyrideInteractionCoordinator::edgePhase() const {
    // This maps the clock's phase one to one. The return after the switch covers a value outside
    // the enum.
    switch (edgeClock_.phase()) {
    case EdgePhase::inactive: return DedazJoyrideEdgeExit::Phase::inactive;
    case EdgePhase::passengerDeparting: return DedazJoyrideEdgeExit::Phase::passengerDeparting;
    case EdgePhase::awaitingEntrance: return DedazJoyrideEdgeExit::Phase::awaitingEntrance;
    case EdgePhase::crossing: return DedazJoyrideEdgeExit::Phase::crossing;
    case EdgePhase::settling: return DedazJoyrideEdgeExit::Phase::settling;
    }
    return DedazJoyrideEdgeExit::Phase::inactive;
}

bool DedazJoyrideInteractionCoordinator::isEdgeExitRunning() const {
    // An edge-wander ride counts as running even before or after its clock runs.
    return isEdgeWanderRide_ || edgeClock_.isRunning();
}

// MARK: Boarding and Split

bool DedazJoyrideInteractionCoordinator::tryBoardOnUserRelease(Participant& passenger,
                                                               std::span<Participant* const> participants) {
    // A ride in progress blocks boarding. A seek that is only walking does not, because it is
    // cancelled below.
    if (isEdgeExitRunning() || ambientSeekPhase_ == Seek::riding || ambientSeekPhase_ == Seek::settling) return false;
    if (!passenger.isPanelVisible() || passenger.isHeldByAnotherCreature()) return false;
    if (!DedazJoyrideCatch::isEligiblePassengerSpecies(passenger.positionStoreId())) return false;
    if (!controlledOf(passenger)) return false;
    // Taking Viraze off his walk to a truck drops that seek; the drop decides where he rides.
    if (ambientSeekPhase_ == Seek::seeking) cancelAmbientSeekWithoutRestore();
    const std::string passengerId = interactionId(passenger);
    // A passenger already claimed, or any active passenger, refuses the drop.
    if (interaction_.owner(passengerId) || activePassenger_.get()) return false;
    const DesktopRect frame = passenger.panelFrame();
    // The truck is judged by the centre of the dropped panel.
    const std::optional<Winner> winner = winningDedaz({frame.midX(), frame.midY()}, participants);
    if (!winner) return false;
    const std::string dedazId = interactionId(*winner->participant);
    // If the session cannot begin, the claim just taken is released, so nothing is left
    // half-claimed.
    if (!interaction_.tryClaim(dedazId, passengerId)) return false;
    if (!session_.begin(dedazId, passengerId, DedazJoyridePath::dropIn)) {
        interaction_.release(dedazId, std::nullopt);
        return false;
    }
    beginDropInRide(*winner->participant, *winner->model, passenger);
    return true;
}

bool DedazJoyrideInteractionCoordinator::trySplitCarrying(Participant& dedaz) {
    // Only the truck of the current ride can split, and only while it carries.
    if (activeDedaz_.get() != &dedaz) return false;
    const DedazModel* model = truckOf(dedaz);
    if (!model || !model->isCarryingPassenger()) return false;
    // Split applies only to a drop-in. Edge exits and the ambient phases refuse it.
    if (isEdgeExitRunning() || ambientSeekPhase_ != Seek::inactive) return false;
    finishRide(Reason::split);
    return true;
}

std::optional<DedazJoyrideInteractionCoordinator::Winner> DedazJoyrideInteractionCoordinator::winningDedaz(
    DesktopPoint centre, std::span<Participant* const> participants) {
    // A truck is parked here when it is not flying or grabbed, not joyriding, not carrying, and
    // owns no passenger under its key.
    const auto parked = [this](const DedazModel& truck, const std::string& key) {
        return truck.state() != DedazState::flying && truck.state() != DedazState::grabbed &&
               !truck.isJoyriding() && !truck.isCarryingPassenger() && !interaction_.ownsPassenger(key);
    };
    return winningRideVehicle<DedazModel>(centre, participants, parked, DedazJoyrideCatch::containsPassengerCenter);
}

void DedazJoyrideInteractionCoordinator::beginDropInRide(Participant& dedaz, DedazModel& model, Participant& passenger) {
    // Any edge or seek state left over is cleared, so the ride runs as a plain drop-in.
    isEdgeWanderRide_ = false;
    ambientSeekPhase_ = Seek::inactive;
    ambientSettleElapsed_ = 0;
    edgeClock_.reset();
    edgeExitSide_.reset();
    activeDedaz_ = dedaz.handle();
    activePassenger_ = passenger.handle();
    // The truck's floor line is remembered for putting Viraze back later.
    parkedFloorY_ = dedaz.panelFrame().minY();
    // Viraze goes under interaction control and is synced before his panel is hidden. Then the
    // truck starts carrying and redraws.
    if (GlimmetInteractionControlled* controlled = controlledOf(passenger)) controlled->enterInteractionControlled();
    passenger.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(passenger);
    model.beginCarrying();
    dedaz.syncViewFromBehavior();
}

// MARK: Contract

bool DedazJoyrideInteractionCoordinator::handles(const Participant& source) {
    // Any truck's source is handled. During an edge exit the passenger is handled too, and during
    // any seek phase so are both partners.
    if (truckOf(source)) return true;
    if (isEdgeExitRunning() && &source == activePassenger_.get()) return true;
    if (ambientSeekPhase_ != Seek::inactive) return &source == activePassenger_.get() || &source == activeDedaz_.get();
    return false;
}

void DedazJoyrideInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // A flyby that finished in the last pass is released here, outside its own timer callback.
    finishedFlyby_.reset();
    lastParticipants_.assign(participants.begin(), participants.end());
    reconcileActiveRide(lastParticipants_);
    const double now = uptime_();
    // The first pass uses firstPassDelta. A clock jump backwards gives 0, and a long stall is
    // capped at maximumPassDelta.
    double delta = lastEdgeWorldPassUptime_ ? now - *lastEdgeWorldPassUptime_ : firstPassDelta;
    // A clock that went backwards or gave nonsense counts as no time.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    delta = std::min(delta, maximumPassDelta);
    lastEdgeWorldPassUptime_ = now;
    // The edge exit keeps its own pass clock, which forgets the previous pass while no exit runs.
    const std::optional<double> edgeDelta = edgeClock_.passDelta(now);
    // Only one path advances per pass. The edge exit takes precedence, then a running seek. With
    // neither, a new seek may begin.
    if (isEdgeExitRunning()) {
        advanceEdgeWanderWorldPass(edgeDelta.value_or(0), now);
    } else if (ambientSeekPhase_ != Seek::inactive) {
        advanceAmbientSeekWorldPass(delta, lastParticipants_);
    } else {
        tryBeginAmbientSeek(lastParticipants_, now);
    }
}

void DedazJoyrideInteractionCoordinator::reconcileActiveRide(std::span<Participant* const> participants) {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    // An edge-wander ride has no truck, so only the passenger's presence matters.
    if (isEdgeWanderRide_ && passenger) {
        if (!takesPart(participants, passenger)) finishRide(Reason::passengerPutAway);
        return;
    }
    if (ambientSeekPhase_ == Seek::seeking) {
        // During a seek, a lost handle and a partner missing from the list end the ride with
        // different reasons.
        if (!dedaz || !passenger) {
            finishRide(Reason::putAwayOrGone);
        } else if (!takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        } else if (!takesPart(participants, dedaz)) {
            finishRide(Reason::dedazPutAway);
        }
        return;
    }
    // While settling the truck is already gone, so only the passenger is checked.
    if (ambientSeekPhase_ == Seek::settling) {
        if (!passenger) {
            finishRide(Reason::putAwayOrGone);
        } else if (!takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
        return;
    }
    // For a drop-in or an ambient ride with its truck, the truck's absence is checked before the
    // passenger's.
    if (dedaz) {
        if (!takesPart(participants, dedaz)) {
            finishRide(Reason::dedazPutAway);
        } else if (!passenger || !takesPart(participants, passenger)) {
            finishRide(Reason::passengerPutAway);
        }
        return;
    }
    // A passenger without a truck outside the edge and seek cases cannot ride.
    if (passenger) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // Nothing is riding: a claim left over is stale.
    if (interaction_.hasActiveOwnership()) finishRide(Reason::putAwayOrGone);
}

bool DedazJoyrideInteractionCoordinator::tick(const GlimmetInteractionContext& context, double) {
    if (isEdgeExitRunning()) return tickEdgeWander(context);
    // Seeking and settling advance only in world passes, so tick reports nothing for them.
    switch (ambientSeekPhase_) {
    case Seek::seeking:
    case Seek::settling: return false;
    case Seek::riding: return tickAmbientRide(context);
    case Seek::inactive: break;
    }
    // The inactive phase falls through to the drop-in check, which covers both a running drop-in
    // and leftover claims.
    return tickDropIn(context);
}

bool DedazJoyrideInteractionCoordinator::tickDropIn(const GlimmetInteractionContext& context) {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    const DedazModel* model = dedaz ? truckOf(*dedaz) : nullptr;
    const std::optional<Reason> reason =
        endingOfPass(context, dedaz, model != nullptr, passenger, interaction_.hasActiveOwnership(),
                     Reason::putAwayOrGone, [&] { return interruptionReason(*dedaz, *model, *passenger); });
    // The method reports true exactly when it tore the ride down.
    if (reason) finishRide(*reason);
    return reason.has_value();
}

std::optional<DedazJoyrideTeardownReason> DedazJoyrideInteractionCoordinator::interruptionReason(
    const Participant& dedaz, const DedazModel& model, const Participant& passenger) const {
    // Dragging an empty truck ends the ride. A carrying truck may be dragged with Viraze aboard.
    if (dedaz.isUserDragging() && !model.isCarryingPassenger()) return Reason::userTookDedaz;
    if (const std::optional<Reason> reason = partnerInterruption<Reason>(dedaz, passenger, false)) return reason;
    // A truck that neither carries nor joyrides has left the ride, which ends it.
    if (model.isCarryingPassenger() || model.isJoyriding()) return std::nullopt;
    return Reason::putAwayOrGone;
}

void DedazJoyrideInteractionCoordinator::participantRemoved(const Participant& participant) {
    if (&participant == activeDedaz_.get()) {
        // An ambient ride goes on to settle without its truck, and the settle timer restarts from
        // 0.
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
    // During a seek, grabbing either partner ends it.
    if (ambientSeekPhase_ == Seek::seeking) {
        if (isPassenger) {
            finishRide(Reason::userTookPassenger);
        } else if (isDedaz) {
            finishRide(Reason::userTookDedaz);
        }
        return;
    }
    // Otherwise grabbing Viraze always ends the ride, while grabbing a truck ends it only when the
    // truck is not carrying.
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
    // Claims are cleared even when there was no ride to end.
    interaction_.reset();
}

// MARK: Teardown

void DedazJoyrideInteractionCoordinator::cancelAmbientSeekWithoutRestore() {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    if (passenger) {
        if (VirazeModel* viraze = virazeOf(*passenger)) viraze->cancelSeekDedaz();
    }
    // Claims are released by the same preference as in finishRide: truck id, else passenger id,
    // else the session's ids.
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
        // The session is reset but keeps its generation count.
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
    // A call made while teardown is already running returns at once, so the steps below run once
    // per ride.
    if (isFinishing_) return;
    const bool hasActiveSession = session_.isLive() || activeDedaz_.get() || activePassenger_.get() ||
                                  interaction_.hasActiveOwnership() || isEdgeExitRunning() ||
                                  ambientSeekPhase_ != Seek::inactive;
    // The policy may refuse a finish for this reason, for example when no ride is active.
    if (!DedazJoyridePolicy::shouldApplyFinish(hasActiveSession, reason)) return;
    isFinishing_ = true;
    if (hasActiveSession) lastTeardownReason_ = reason;

    // Success reasons complete the session, and all other reasons cancel it.
    if (DedazJoyridePolicy::isSuccessReason(reason)) {
        session_.complete(reason);
    } else {
        session_.cancel(reason);
    }

    // These are captured before teardown, because the resets at the end clear them and placing
    // Viraze needs them.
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
    // The flyby panel is dismissed and dropped, so no crossing outlives the ride.
    if (edgeFlyby_) {
        edgeFlyby_->dismissWithoutFinishing();
        edgeFlyby_.reset();
    }
    // The parked truck hidden for the flyby is shown again.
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
        // An edge exit returns him at the side he left by. Ambient rides, and any ambientDespawn,
        // put him centred on the screen. A drop-in puts him beside the truck.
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
        // He is landed unless the user took him or he was put away.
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

    // This stamp restarts the shared cooldown for the next automatic ride.
    lastJoyrideCompletedUptime_ = uptime_();
    if (session_.isTerminal()) session_.resetAfterTerminal();

    // Every field of the ride returns to its idle value, and the reentry guard is lifted last.
    activeDedaz_ = {};
    activePassenger_ = {};
    parkedFloorY_.reset();
    edgeClock_.reset();
    edgeExitSide_.reset();
    isEdgeWanderRide_ = false;
    ambientSeekPhase_ = Seek::inactive;
    ambientSettleElapsed_ = 0;
    lastEdgeWorldPassUptime_.reset();
    edgePlayfield_.reset();
    isFinishing_ = false;
}

void DedazJoyrideInteractionCoordinator::placePassengerBesideDedaz(Participant& passenger, Participant* dedaz) {
    // Without a truck he is not moved.
    if (!dedaz) return;
    const DesktopRect truckFrame = dedaz->panelFrame();
    const double width = passenger.panelFrame().width;
    const DedazModel* truck = truckOf(*dedaz);
    // For a truck from minX 100 to maxX 300 facing right, x is 300 + besideGap. Facing left, x is
    // 100 − width − besideGap.
    double x = truck && truck->facing() >= 0 ? truckFrame.maxX() + besideGap : truckFrame.minX() - width - besideGap;
    if (const std::optional<DesktopRect> visible = panels_->visibleFrame(*dedaz)) {
        // The upper bound wins on a screen narrower than Viraze.
        x = std::min(std::max(x, visible->minX()), visible->maxX() - width);
    }
    // He stands at the truck's minY, on the floor line it stood on.
    panels_->applyFrame(passenger, {x, truckFrame.minY()}, passengerDesignSize);
}

void DedazJoyrideInteractionCoordinator::placePassengerAfterAmbientDespawn(Participant& passenger,
                                                                           std::optional<double> floorY) {
    if (const std::optional<DesktopRect> visible = panels_->visibleFrame(passenger)) {
        // He is centred on the visible frame, on the remembered floor or else the frame's minY.
        panels_->applyFrame(passenger, {visible->midX() - passengerDesignSize.width / 2, floorY.value_or(visible->minY())},
                            passengerDesignSize);
        return;
    }
    // With no screen he is centred on his own current frame.
    const DesktopRect frame = passenger.panelFrame();
    panels_->applyFrame(passenger, {frame.midX() - passengerDesignSize.width / 2, floorY.value_or(frame.minY())},
                        passengerDesignSize);
}

void DedazJoyrideInteractionCoordinator::placePassengerAfterEdgeExit(Participant& passenger,
                                                                     DedazJoyrideEdgeExit::Side side,
                                                                     std::optional<double> floorY) {
    // The playfield captured when the exit began is preferred over the current screen. Without
    // either he is not moved.
    std::optional<DesktopRect> playfield = edgePlayfield_;
    if (!playfield) playfield = panels_->visibleFrame(passenger);
    if (!playfield) return;
    const double x = DedazJoyrideEdgeExit::passengerReturnOriginX(side, *playfield, passenger.panelFrame().width,
                                                                  edgeReturnInset);
    panels_->applyFrame(passenger, {x, floorY.value_or(playfield->minY())}, passengerDesignSize);
}

// MARK: Ambient seek

void DedazJoyrideInteractionCoordinator::tryBeginAmbientSeek(std::span<Participant* const> participants, double now) {
    // An ambient seek needs no ride, no handles, no claims and an elapsed shared cooldown.
    if (isEdgeExitRunning() || ambientSeekPhase_ != Seek::inactive) return;
    if (activeDedaz_.get() || activePassenger_.get() || interaction_.hasActiveOwnership()) return;
    if (now - lastJoyrideCompletedUptime_ < DedazJoyridePolicy::sharedCooldown) return;
    // The first idle truck in participant order, not the nearest; no chance roll.
    Participant* dedaz = nullptr;
    for (Participant* p : participants) {
        const DedazModel* truck = truckOf(*p);
        if (!truck || !isFree(*p)) continue;
        // Flying, grabbed, joyriding or carrying trucks are skipped.
        if (truck->state() == DedazState::flying || truck->state() == DedazState::grabbed) continue;
        if (truck->isJoyriding() || truck->isCarryingPassenger()) continue;
        dedaz = p;
        break;
    }
    if (!dedaz) return;
    const std::optional<DesktopRect> truckScreen = panels_->visibleFrame(*dedaz);
    for (Participant* p : participants) {
        if (!DedazJoyrideCatch::isEligiblePassengerSpecies(p->positionStoreId())) continue;
        VirazeModel* viraze = virazeOf(*p);
        if (!viraze || !viraze->canBeginSeekDedaz() || !isFree(*p)) continue;
        // Two creatures off every screen count as on the same one.
        if (panels_->visibleFrame(*p) != truckScreen) continue;
        // A Viraze with automatic rides turned off ends the whole search, not just his own entry.
        if (!panels_->automaticJoyridesEnabled(*p)) return;
        ambientSeekPhase_ = Seek::seeking;
        activeDedaz_ = dedaz->handle();
        activePassenger_ = p->handle();
        // The truck's floor line is kept for putting him back if the ride despawns.
        parkedFloorY_ = dedaz->panelFrame().minY();
        viraze->beginSeekDedaz();
        refreshSeekFacing(*p, *viraze, *dedaz);
        return;
    }
}

void DedazJoyrideInteractionCoordinator::refreshSeekFacing(Participant& passenger, VirazeModel& viraze,
                                                           const Participant& dedaz) {
    // He faces +1 when the truck's centre is at or right of his own, and −1 otherwise.
    viraze.setFacing(dedaz.panelFrame().midX() >= passenger.panelFrame().midX() ? 1 : -1);
    // If he stopped walking, the seek is begun again.
    if (viraze.state() != VirazeState::walking) viraze.beginSeekDedaz();
    passenger.syncViewFromBehavior();
}

void DedazJoyrideInteractionCoordinator::advanceAmbientSeekWorldPass(double delta,
                                                                     std::span<Participant* const> participants) {
    switch (ambientSeekPhase_) {
    case Seek::seeking: {
        Participant* dedaz = activeDedaz_.get();
        Participant* passenger = activePassenger_.get();
        DedazModel* truck = dedaz ? truckOf(*dedaz) : nullptr;
        VirazeModel* viraze = passenger ? virazeOf(*passenger) : nullptr;
        if (!truck || !viraze || !takesPart(participants, dedaz) || !takesPart(participants, passenger)) {
            finishRide(Reason::putAwayOrGone);
            return;
        }
        // No claim or session exists yet during a seek, so clearing the handles is enough.
        if (viraze->isApproachingForcedJoyride()) {
            // His menu sent him to a side: the walk to the truck is simply dropped.
            viraze->cancelSeekDedaz();
            ambientSeekPhase_ = Seek::inactive;
            activeDedaz_ = {};
            activePassenger_ = {};
            parkedFloorY_.reset();
            return;
        }
        refreshSeekFacing(*passenger, *viraze, *dedaz);
        const DesktopRect frame = passenger->panelFrame();
        // The ride starts only once his centre lies inside the truck's catch area for its facing.
        if (DedazJoyrideCatch::containsPassengerCenter({frame.midX(), frame.midY()}, dedaz->panelFrame(),
                                                       truck->facing())) {
            beginAmbientRideOff(*dedaz, *truck, *passenger);
        }
        return;
    }
    case Seek::settling:
        // The settle time adds up pass by pass, and the ride ends as a despawn once it reaches
        // ambientSettleDuration.
        ambientSettleElapsed_ += delta;
        if (ambientSettleElapsed_ >= ambientSettleDuration) finishRide(Reason::ambientDespawn);
        return;
    case Seek::riding:  // the truck's tick drives it
    case Seek::inactive: return;
    }
}

void DedazJoyrideInteractionCoordinator::beginAmbientRideOff(Participant& dedaz, DedazModel& model,
                                                             Participant& passenger) {
    const std::string dedazId = interactionId(dedaz);
    const std::string passengerId = interactionId(passenger);
    // A failed claim or session ends the seek. A claim taken before a failed session is released
    // first.
    if (!interaction_.tryClaim(dedazId, passengerId)) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    if (!session_.begin(dedazId, passengerId, DedazJoyridePath::ambientSeek)) {
        interaction_.release(dedazId, std::nullopt);
        finishRide(Reason::putAwayOrGone);
        return;
    }
    if (VirazeModel* viraze = virazeOf(passenger)) viraze->cancelSeekDedaz();
    ambientSeekPhase_ = Seek::riding;
    // The playfield captured here is used later to judge the edge and to place him after despawn.
    edgePlayfield_ = panels_->visibleFrame(dedaz);
    parkedFloorY_ = dedaz.panelFrame().minY();
    if (GlimmetInteractionControlled* controlled = controlledOf(passenger)) controlled->enterInteractionControlled();
    passenger.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(passenger);
    // Off by the nearer side.
    const DesktopRect field = edgePlayfield_.value_or(DesktopRect{});
    // The truck faces right when its centre is at or right of the screen's centre. Without a
    // screen the empty rect is used.
    model.faceToward(dedaz.panelFrame().midX() >= field.midX() ? 1 : -1);
    model.beginJoyride();
    dedaz.syncViewFromBehavior();
}

bool DedazJoyrideInteractionCoordinator::tickAmbientRide(const GlimmetInteractionContext& context) {
    Participant* dedaz = activeDedaz_.get();
    Participant* passenger = activePassenger_.get();
    DedazModel* model = dedaz ? truckOf(*dedaz) : nullptr;
    if (dedaz && passenger && model) {
        // Only the truck's own tick drives the ambient ride.
        if (&context.source != dedaz) return false;
        if (const std::optional<Reason> reason = interruptionReason(*dedaz, *model, *passenger)) {
            finishRide(*reason);
            return true;
        }
        if (model->joyridePhase() == DedazJoyridePhase::departing) {
            std::optional<DesktopRect> field = edgePlayfield_;
            if (!field) field = panels_->visibleFrame(*dedaz);
            if (!field) return false;
            const Side side = model->facing() >= 0 ? Side::right : Side::left;
            // Until the panel is fully past the edge on its facing side, the ride keeps going.
            if (!DedazJoyrideEdgeExit::isFullyPastEdge(dedaz->panelFrame(), side, *field)) return false;
            // Gone off the screen: the truck leaves the desktop, and the ride settles without it.
            model->endJoyride();
            dedaz->syncViewFromBehavior();
            panels_->putAway(*dedaz);
            return true;
        }
        // Any joyride phase other than departing ends the ride.
        finishRide(Reason::putAwayOrGone);
        return true;
    }
    // With the truck gone, settling continues in world passes.
    if (ambientSeekPhase_ == Seek::settling) return false;
    finishRide(Reason::putAwayOrGone);
    return true;
}

// MARK: Edge exit

bool DedazJoyrideInteractionCoordinator::tryBeginEdgeExit(Participant& passenger, Side side, bool force) {
    // A forced exit may take over Viraze's own seek, which is dropped without placing him.
    if (force && ambientSeekPhase_ != Seek::inactive && activePassenger_.get() == &passenger) {
        cancelAmbientSeekWithoutRestore();
    }
    if (isEdgeExitRunning() || ambientSeekPhase_ != Seek::inactive) return false;
    if (activeDedaz_.get() || activePassenger_.get() || interaction_.hasActiveOwnership()) return false;
    if (!isFree(passenger) || !DedazJoyrideCatch::isEligiblePassengerSpecies(passenger.positionStoreId())) return false;
    VirazeModel* viraze = virazeOf(passenger);
    // He must be walking and not already leaving by an edge.
    if (!viraze || viraze->state() != VirazeState::walking || viraze->isEdgeExiting()) return false;
    const double now = uptime_();
    // An automatic exit needs the setting on and the policy's approval of a random roll and the
    // time since the last ride. A forced one skips both.
    if (!force) {
        if (!panels_->automaticJoyridesEnabled(passenger)) return false;
        const double roll = randomUnit_();
        if (!DedazJoyridePolicy::canStartAutomatic(false, roll, now - lastJoyrideCompletedUptime_)) return false;
    }
    const std::string passengerId = interactionId(passenger);
    // No truck takes part: the session names the exit instead, and no claim is taken.
    if (!session_.begin("edge:" + passengerId, passengerId, DedazJoyridePath::edgeWander)) return false;
    isEdgeWanderRide_ = true;
    edgeExitSide_ = side;
    edgeClock_.begin(now);
    edgePlayfield_ = panels_->visibleFrame(passenger);
    activePassenger_ = passenger.handle();
    // His own floor line is where the truck later crosses and where he is put back.
    parkedFloorY_ = passenger.panelFrame().minY();
    viraze->beginEdgeExit(side);
    passenger.syncViewFromBehavior();
    // The truck's ride picture is ready by the time it enters.
    PixelArt::preloadInBackground(flybyStems(), false);
    return true;
}

void DedazJoyrideInteractionCoordinator::advanceEdgeWanderWorldPass(double delta, double now) {
    // The watchdog ends an overdue exit in any phase.
    if (edgeClock_.isOverdue(now)) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    switch (edgeClock_.phase()) {
    case EdgePhase::passengerDeparting:
        // Departure time advances only while he is still a participant.
        if (Participant* passenger = activePassenger_.get(); passenger && takesPart(lastParticipants_, passenger)) {
            edgeClock_.advanceDeparture(delta);
            advancePassengerDeparting(*passenger);
        }
        return;
    case EdgePhase::awaitingEntrance: advanceAwaitingEntrance(delta); return;
    case EdgePhase::settling:
        // Settling that runs its course is the exit's successful completion.
        if (edgeClock_.advanceSettling(delta)) finishRide(Reason::completed);
        return;
    case EdgePhase::crossing:  // the flyby moves on its own timer
    case EdgePhase::inactive: return;
    }
}

bool DedazJoyrideInteractionCoordinator::tickEdgeWander(const GlimmetInteractionContext& context) {
    Participant* passenger = activePassenger_.get();
    if (!passenger) {
        finishRide(Reason::putAwayOrGone);
        return true;
    }
    // A drag while he is held by another creature counts as a magnet preemption, not as the user
    // taking him.
    if (passenger->isUserDragging()) {
        finishRide(passenger->isHeldByAnotherCreature() ? Reason::magnetPreempt : Reason::userTookPassenger);
        return true;
    }
    if (passenger->isHeldByAnotherCreature()) {
        finishRide(Reason::magnetPreempt);
        return true;
    }
    switch (edgeClock_.phase()) {
    case EdgePhase::inactive: finishRide(Reason::putAwayOrGone); return true;
    case EdgePhase::passengerDeparting:
        // Only his own tick moves the departure along.
        if (&context.source != passenger) return false;
        advancePassengerDeparting(*passenger);
        return true;
    case EdgePhase::awaitingEntrance:
    case EdgePhase::crossing:
    case EdgePhase::settling: return false;
    }
    return false;
}

void DedazJoyrideInteractionCoordinator::advancePassengerDeparting(Participant& passenger) {
    VirazeModel* viraze = virazeOf(passenger);
    // Without a side or a Viraze model the exit cannot continue.
    if (!edgeExitSide_ || !viraze) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // This is reached from both tick and the world pass, so a phase already moved on by the other
    // caller is left alone.
    if (edgeClock_.phase() != EdgePhase::passengerDeparting) return;
    std::optional<DesktopRect> field = edgePlayfield_;
    if (!field) field = panels_->visibleFrame(passenger);
    if (!EdgeExitPassengerDeparture::reachedSide(passenger, *edgeExitSide_, field, edgeClock_, edgeOffscreenMargin,
                                                 parkedFloorY_, passengerDesignSize, *panels_)) {
        return;
    }
    // Hand-off: hidden and held until the truck has brought him across.
    EdgeExitPassengerDeparture::handOver(passenger, *viraze, *panels_, edgeClock_);
}

void DedazJoyrideInteractionCoordinator::advanceAwaitingEntrance(double delta) {
    // The entrance pause must run out before the truck appears.
    if (!edgeClock_.advanceEntrancePause(delta)) return;
    Participant* passenger = activePassenger_.get();
    std::optional<DesktopRect> field = edgePlayfield_;
    if (!field && passenger) field = panels_->visibleFrame(*passenger);
    if (!edgeExitSide_ || !field) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // Dedaz is not seen twice: one parked truck hides while the flyby passes.
    for (Participant* p : lastParticipants_) {
        const DedazModel* truck = truckOf(*p);
        if (!truck || !p->isPanelVisible() || p->isUserDragging()) continue;
        if (truck->isJoyriding() || truck->state() == DedazState::grabbed) continue;
        hiddenParkedDedaz_ = p->handle();
        panels_->suppressInteractionPresentation(*p);
        break;
    }
    // The injected factory is used when there is one, else the default flyby.
    edgeFlyby_ = makeFlyby_ ? makeFlyby_() : DedazJoyrideFlyby::make();
    if (!edgeFlyby_) {
        finishRide(Reason::putAwayOrGone);
        return;
    }
    // The flyby is scaled by the passenger's pixel scale, or by 1 without him.
    const double scale = passenger ? panels_->pixelScale(*passenger) : 1;
    // The truck comes in at the side Viraze left by.
    edgeFlyby_->start(*edgeExitSide_ == Side::left, *field, parkedFloorY_.value_or(field->minY()), scale,
                      [this] { flybyDidFinish(); });
    const auto& crossing = edgeFlyby_->crossing();
    // The watchdog grows by the crossing's own time, so a wide screen does not lose the truck.
    edgeClock_.enterCrossing(crossing ? crossing->duration() : 0);
}

void DedazJoyrideInteractionCoordinator::flybyDidFinish() {
    // A call outside a running crossing is ignored.
    if (!isEdgeWanderRide_ || edgeClock_.phase() != EdgePhase::crossing) return;
    // Called from the flyby's own timer: it is let go on the next pass, not under its feet.
    finishedFlyby_ = std::move(edgeFlyby_);
    edgeClock_.enterSettling();
}

}  // namespace glimmets
