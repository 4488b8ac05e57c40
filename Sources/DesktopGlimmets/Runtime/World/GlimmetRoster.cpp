/*
 * Keeps the process-wide list of creature participants, held weakly by participant id, and feeds
 * them to the display clock's world passes. Each frame the clock asks for a frame context, which
 * builds and caches a sorted participant snapshot and one pointer micro-physics capture. The
 * interaction pass then lets every coordinator tick every simulated creature. Registering,
 * unregistering or a clock reset clears those caches, and the snapshot is also released after each
 * run of the passes. Coordinators and release captures sit in fixed slots.
 */
#include "Runtime/World/GlimmetRoster.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetTransientActsEnding.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementOverlay.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "World/GlimmetParticipantOrder.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <limits>

namespace glimmets {

namespace {

// The four values GlimmetParticipantOrder::precedes compares: store id, frame origin and window
// number.
GlimmetParticipantOrderKey orderKey(const GlimmetInteractionParticipant& p) {
    const auto frame = p.panelFrame();
    return {p.positionStoreId(), frame.minX(), frame.minY(), p.windowNumber()};
}

bool takesPartInPointerMicroPhysics(const GlimmetInteractionParticipant& p) {
    return p.behavior().usesPointerMicroPhysics();
}

}  // namespace

GlimmetRoster& GlimmetRoster::shared() {
    // Lives for the whole process, like the clock it is attached to.
    static auto* roster = new GlimmetRoster(
        Environment{GlimmetPointerSource::shared().microPhysicsProviders(), &GlimmetPointerSource::systemUptime},
        GlimmetWorldObservationHub::shared());
    return *roster;
}

// Both slot tables are sized to their slot counts, so every slot below count indexes in range from
// the start.
GlimmetRoster::GlimmetRoster(Environment environment, GlimmetWorldObservationHub& observationHub)
    : environment_(std::move(environment)),
      observationHub_(observationHub),
      pointerHost_(environment_.pointer),
      coordinators_(static_cast<std::size_t>(GlimmetInteractionCoordinatorSlot::count)),
      releaseCaptures_(static_cast<std::size_t>(GlimmetReleaseCaptureSlot::count)) {}

// Let the frame's snapshot go while the coordinators still live.
GlimmetRoster::~GlimmetRoster() { releaseFrameSnapshot(); }

void GlimmetRoster::releaseFrameSnapshot() {
    // Moved out first: the snapshot may hold the last reference to a creature whose host unregisters
    // from this roster as it goes, which clears the frame caches again.
    auto finished = std::move(interactionFrameSnapshot_);
    // Leaves the holder empty so the next frame context rebuilds the snapshot. The moved list is
    // dropped only when this function returns, after the reset.
    interactionFrameSnapshot_.reset();
}

void GlimmetRoster::registerParticipant(const std::shared_ptr<Participant>& participant) {
    if (!participant) return;
    // A second registration with the same id replaces the first entry; the caches clear so the
    // next frame includes the newcomer.
    boxes_[participant->participantId()] = participant;
    clearFrameCaches();
}

void GlimmetRoster::unregisterParticipant(Participant& participant) {
    // The creature leaves the table before coordinators hear of it, so any participant list
    // rebuilt during the notices no longer holds it.
    boxes_.erase(participant.participantId());
    clearFrameCaches();
    notifyParticipantUnavailable(participant);
}

void GlimmetRoster::prune() {
    // Drops entries whose creature no longer exists.
    std::erase_if(boxes_, [](const auto& entry) { return entry.second.expired(); });
}

GlimmetRoster::ParticipantList GlimmetRoster::allControllers() {
    prune();
    ParticipantList live;
    live.reserve(boxes_.size());
    for (const auto& [id, box] : boxes_) {
        if (auto p = box.lock()) live.push_back(std::move(p));
    }
    return live;
}

// This is const and does not prune; dead entries are skipped instead.
GlimmetRoster::ParticipantList GlimmetRoster::interactionParticipants() const {
    // Keys are read once per creature, not once per comparison.
    std::vector<std::pair<GlimmetParticipantOrderKey, std::shared_ptr<Participant>>> keyed;
    keyed.reserve(boxes_.size());
    for (const auto& [id, box] : boxes_) {
        if (auto p = box.lock()) {
            const auto key = orderKey(*p);
            keyed.emplace_back(key, std::move(p));
        }
    }
    // Sorting makes the pass order independent of the table's own order.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return GlimmetParticipantOrder::precedes(a.first, b.first); });
    ParticipantList live;
    live.reserve(keyed.size());
    for (auto& entry : keyed) live.push_back(std::move(entry.second));
    return live;
}

void GlimmetRoster::clearFrameCaches() {
    releaseFrameSnapshot();
    pointerMicroPhysicsFrameSnapshot_.reset();
    didCapturePointerMicroPhysicsFrame_ = false;
}

// Unlike clearFrameCaches, this also resets the pointer host's own state and leaves the
// participant snapshot alone.
void GlimmetRoster::resetPointerFrame() {
    pointerHost_.reset();
    pointerMicroPhysicsFrameSnapshot_.reset();
    didCapturePointerMicroPhysicsFrame_ = false;
}

GlimmetWorldFrameContext GlimmetRoster::worldFrameContext(double deltaTime) {
    prune();
    // Built at most once until a cache clear or a release, so later calls in the same frame reuse
    // it.
    if (!interactionFrameSnapshot_) {
        interactionFrameSnapshot_ = interactionParticipants();
        GlimmetRuntimeMetrics::recordParticipantSnapshot();
    }
    if (!didCapturePointerMicroPhysicsFrame_) {
        std::vector<GlimmetPointerMicroPhysicsParticipant> interested;
        for (const auto& p : *interactionFrameSnapshot_) {
            // Only creatures that are visible, unsuppressed and unpaused, and that nobody is
            // dragging or holding, are offered to the pointer capture, each with its scaled
            // contact frame.
            if (!takesPartInPointerMicroPhysics(*p) || !p->isPanelVisible() ||
                p->isInteractionPresentationSuppressed() || p->isPhotoPaused() || p->isUserDragging() ||
                p->isHeldByAnotherCreature()) {
                continue;
            }
            interested.push_back({p->participantId(), p->scaledContactFrame()});
        }
        pointerMicroPhysicsFrameSnapshot_ = pointerHost_.capture(interested);
        // The flag, not the capture's result, marks the capture done, so an empty capture is not
        // retaken within the frame.
        didCapturePointerMicroPhysicsFrame_ = true;
    }
    return {deltaTime, *interactionFrameSnapshot_, pointerMicroPhysicsFrameSnapshot_};
}

void GlimmetRoster::runWorldInteractionPass(const GlimmetWorldFrameContext& context) {
    std::vector<Participant*> active;
    active.reserve(context.participants.size());
    for (const auto& p : context.participants) {
        // Photo-paused creatures are left out of every coordinator's view of the frame.
        if (!p->isPhotoPaused()) active.push_back(p.get());
    }
    const bool metrics = GlimmetRuntimeMetrics::isEnabled();
    const double started = metrics && environment_.uptime ? environment_.uptime() : 0;

    // The hay-bale ensemble runs before the coordinators begin the pass, with an empty bale list
    // when no world-object coordinator is set.
    if (baleEnsemble_) {
        const auto coordinator = worldObjects();
        baleEnsemble_(active, coordinator ? coordinator->liveHayBales() : std::vector<GlimmetHayBale>{},
                      environment_.uptime ? environment_.uptime() : 0);
    }
    forEachCoordinator([&](GlimmetInteractionCoordinator& c) { c.beginWorldInteractionPass(active); });
    std::vector<Participant*> changed;
    for (auto* source : active) {
        // A creature is ticked only if it is visible and simulated this frame, with the time its
        // last simulation step covered.
        if (!source->isPanelVisible() || !source->didSimulateThisFrame()) continue;
        bool didChange = false;
        const GlimmetInteractionContext interaction{*source, active};
        // Every coordinator is offered the creature, even after one changed it.
        forEachCoordinator([&](GlimmetInteractionCoordinator& c) {
            if (c.handles(*source) && c.tick(interaction, source->lastSimulationStepDelta())) didChange = true;
        });
        if (didChange) changed.push_back(source);
    }
    // Views sync once per changed creature, after every coordinator has ticked every creature.
    for (auto* p : changed) p->syncViewFromBehavior();

    if (metrics && environment_.uptime) GlimmetRuntimeMetrics::recordInteractionPass(environment_.uptime() - started);
    // Release events gathered since the previous pass are dropped once this pass is done.
    userReleaseEvents_.clear();  // keeps its capacity
}

double GlimmetRoster::secondsUntilWorldPassesDue() {
    // 0 means the passes are due now; infinity means nothing asks for them. Observation sessions,
    // live hay bales, held creatures, and visible creatures with pointer physics or eye tracking
    // each make the passes due at once.
    if (observationHub_.hasSessions()) return 0;
    if (baleEnsemble_) {
        const auto coordinator = worldObjects();
        if (coordinator && !coordinator->liveHayBales().empty()) return 0;
    }
    for (const auto& [id, box] : boxes_) {
        const auto p = box.lock();
        if (!p) continue;
        // A creature held by an act, shown or not: acts time themselves from pass to pass.
        if (p->isInteractionPresentationSuppressed()) return 0;
        if (const auto* held = p->interactionControlled(); held && held->isInteractionControlled()) {
            return 0;
        }
        if (!p->isPanelVisible()) continue;
        if (takesPartInPointerMicroPhysics(*p)) return 0;
        if (p->interactiveEyeTracking()) return 0;
    }
    // With none of those, the rare-life ambient pass decides: its own due time if it reports one,
    // else due at once when the pass exists.
    if (worldPasses_.rareLifeAmbientDue) return worldPasses_.rareLifeAmbientDue();
    return worldPasses_.rareLifeAmbientPass ? 0 : std::numeric_limits<double>::infinity();
}

void GlimmetRoster::attach(GlimmetDisplayClock& clock) {
    // Every closure keeps this roster's address, so the roster has to stay alive as long as the
    // clock may call them.
    worldPasses_.worldFrameContext = [this](double deltaTime) { return worldFrameContext(deltaTime); };
    worldPasses_.worldInteractionPass = [this](const GlimmetWorldFrameContext& c) { runWorldInteractionPass(c); };
    worldPasses_.worldObservationPass = [this](const GlimmetWorldFrameContext& c) { observationHub_.runPass(c); };
    clock.setFrameCachesReset([this] { clearFrameCaches(); });
    clock.setWorldPassesDue([this] { return secondsUntilWorldPassesDue(); });
    clock.setWorldPasses([this](double deltaTime) {
        worldPasses_.run(deltaTime);
        // A creature put away between frames goes at once, not when the next frame begins.
        releaseFrameSnapshot();
    });
}

void GlimmetRoster::notifyParticipantBeganDirectManipulation(Participant& participant) {
    // The overlay owned by the grabbed creature closes before the coordinators hear of the grab.
    dismissPlacementOverlayOf(participant);
    forEachCoordinator([&](GlimmetInteractionCoordinator& c) { c.participantBeganDirectManipulation(participant); });
}

namespace {

// A creature's own short acts end and its eyes look ahead again, whatever its species.
void endTransientActsOf(GlimmetRoster::Participant& participant) {
    // The view syncs only when there were acts to end.
    if (auto* acts = dynamic_cast<GlimmetTransientActsEnding*>(&participant.behavior()); acts && acts->endTransientActs()) {
        participant.syncViewFromBehavior();
    }
    if (auto* eyes = participant.interactiveEyeTracking()) {
        eyes->applyInteractiveEyeGaze(GlimmetInteractiveEyeGaze::center);
    }
}

}  // namespace

void GlimmetRoster::notifyParticipantUnavailable(Participant& participant) {
    dismissPlacementOverlayOf(participant);
    endTransientActsOf(participant);
    forEachCoordinator([&](GlimmetInteractionCoordinator& c) { c.participantRemoved(participant); });
    // Only a creature that takes part in pointer physics resets the pointer frame.
    if (takesPartInPointerMicroPhysics(participant)) resetPointerFrame();
}

void GlimmetRoster::dismissAllInteractions() {
    if (placementOverlay_) placementOverlay_->dismiss();
    // Each call to allControllers prunes and takes a fresh list of live creatures.
    observationHub_.cancelAll(allControllers());
    for (const auto& participant : allControllers()) {
        if (participant) endTransientActsOf(*participant);
    }
    resetPointerFrame();
    // Coordinators are dismissed last, after the sessions, the acts and the pointer state.
    forEachCoordinator([](GlimmetInteractionCoordinator& c) { c.dismiss(); });
}

void GlimmetRoster::setCoordinator(GlimmetInteractionCoordinatorSlot slot,
                                   std::shared_ptr<GlimmetInteractionCoordinator> coordinator) {
    coordinators_[static_cast<std::size_t>(slot)] = std::move(coordinator);
}

GlimmetInteractionCoordinator* GlimmetRoster::coordinator(GlimmetInteractionCoordinatorSlot slot) const {
    // An empty slot gives null.
    return coordinators_[static_cast<std::size_t>(slot)].get();
}

GlimmetWorldObjectPlacing* GlimmetRoster::worldObjectCoordinator() const {
    // Null when the slot is empty or holds a coordinator without placement.
    return dynamic_cast<GlimmetWorldObjectPlacing*>(coordinator(GlimmetInteractionCoordinatorSlot::worldObject));
}

std::shared_ptr<GlimmetWorldObjectCoordinator> GlimmetRoster::worldObjects() const {
    return std::dynamic_pointer_cast<GlimmetWorldObjectCoordinator>(
        coordinators_[static_cast<std::size_t>(GlimmetInteractionCoordinatorSlot::worldObject)]);
}

void GlimmetRoster::prepareReservedApproach(Participant& creature) {
    const auto slot = GlimmetInteractionCoordinatorSlot::worldObject;
    // Does nothing unless the world-object slot holds a world-object coordinator.
    if (auto* props = dynamic_cast<GlimmetWorldObjectCoordinator*>(coordinator(slot))) {
        props->prepareReservedApproach(creature);
    }
}

void GlimmetRoster::setWorldObjectPlacementController(std::shared_ptr<GlimmetWorldObjectPlacementOverlay> overlay) {
    placementOverlay_ = std::move(overlay);
}

void GlimmetRoster::dismissPlacementOverlayOf(const Participant& participant) {
    if (placementOverlay_ && placementOverlay_->isOwnedBy(participant)) placementOverlay_->dismiss();
}

bool GlimmetRoster::beginWorldObjectPlacement(GlimmetWorldObjectKind kind, Participant& creature) {
    GlimmetWorldObjectPlacing* placing = worldObjectCoordinator();
    // Returns false, with nothing begun, when there is no placing coordinator or overlay, or the
    // creature may not place this kind.
    if (!placing || !placementOverlay_ || !placing->canPlace(kind, creature, true)) return false;
    placing->host().endRemovalMode();
    // The commit may come after the creature or the coordinator went away: it then places nothing.
    const GlimmetParticipantHandle owner = creature.handle();
    return placementOverlay_->begin(kind, creature, [this, owner, kind](DesktopPoint screenPoint) {
        GlimmetWorldObjectPlacing* coordinator = worldObjectCoordinator();
        // Both are looked up again at commit time; the handle yields null once the creature is
        // gone.
        Participant* alive = owner.get();
        if (!coordinator || !alive) return false;
        coordinator->host().endRemovalMode();
        return coordinator->place(kind, *alive, GlimmetWorldObjectOrigin::user, screenPoint);
    });
}

void GlimmetRoster::setReleaseCapture(GlimmetReleaseCaptureSlot slot, ReleaseCapture capture) {
    releaseCaptures_[static_cast<std::size_t>(slot)] = std::move(capture);
}

GlimmetReleaseCaptureOutcome GlimmetRoster::offerUserRelease(Participant& released, DesktopPoint screenPoint,
                                                             DesktopPoint velocity) {
    // Every release is recorded, whatever a capture decides; the interaction pass clears the list.
    userReleaseEvents_.push_back({released.participantId(), released.positionStoreId(), screenPoint, velocity,
                                  environment_.uptime ? environment_.uptime() : 0});
    // Captures are offered in slot order, and the first that does not decline wins. Each capture
    // gets a freshly pruned, sorted participant list.
    for (const auto& capture : releaseCaptures_) {
        if (!capture) continue;
        prune();
        const auto outcome = capture(released, interactionParticipants());
        if (outcome != GlimmetReleaseCaptureOutcome::declined) return outcome;
    }
    return GlimmetReleaseCaptureOutcome::declined;
}

}  // namespace glimmets
