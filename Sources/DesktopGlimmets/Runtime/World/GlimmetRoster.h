#pragma once

#include "Runtime/Core/GlimmetWorldPasses.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "World/GlimmetReleaseCaptureOutcome.h"
#include "Runtime/World/GlimmetWorldFrameContext.h"
#include "World/GlimmetPointerMicroPhysicsHost.h"
#include "World/GlimmetUserReleaseEvent.h"
#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <typeindex>
#include <vector>

namespace glimmets {

class GlimmetDisplayClock;
// Declared only: a new slot recompiles the units that name slots, not every user of the roster.
enum class GlimmetInteractionCoordinatorSlot : std::size_t;
enum class GlimmetReleaseCaptureSlot : std::size_t;
class GlimmetWindowController;
class GlimmetWorldObjectCoordinator;
class GlimmetWorldObjectPlacementOverlay;
class GlimmetWorldObjectPlacing;
class GlimmetWorldObservationHub;
struct GlimmetHayBale;

// The registry of the creatures that live on the desktop and the owner of the interaction
// coordinators that make them act together. Creatures are held weakly and keyed by their participant
// id; a creature that went away without unregistering is dropped by the next operation that walks the
// registry. Once per frame it builds the world frame context (the ordered participants and the
// pointer frame, each computed at most once) and runs the interaction pass. Main thread only.
class GlimmetRoster {
public:
    using Participant = GlimmetInteractionParticipant;
    using ParticipantList = std::vector<std::shared_ptr<Participant>>;
    using ReleaseCapture = std::function<GlimmetReleaseCaptureOutcome(Participant& released, const ParticipantList& live)>;
    // The goats' bale ensemble: every pass, before the coordinators begin it, the pass's participants,
    // the live hay bales and the uptime.
    using BaleEnsemble = std::function<void(std::span<Participant* const> participants,
                                            const std::vector<GlimmetHayBale>& bales, double now)>;

    struct Environment {
        // The frame's single pointer reading, the screen-topology token and system uptime.
        GlimmetPointerMicroPhysicsHost::Providers pointer;
        std::function<double()> uptime;
    };

    // The roster of the running application: the pointer comes from the shared pointer source.
    static GlimmetRoster& shared();

    GlimmetRoster(Environment environment, GlimmetWorldObservationHub& observationHub);
    ~GlimmetRoster();
    GlimmetRoster(const GlimmetRoster&) = delete;
    GlimmetRoster& operator=(const GlimmetRoster&) = delete;

    // Registry.
    void registerParticipant(const std::shared_ptr<Participant>& participant);
    // Also tells the coordinators that the participant is gone.
    void unregisterParticipant(Participant& participant);
    // Prunes, then the live creatures in registration order.
    ParticipantList allControllers();
    // The live creatures by store id, panel x, panel y and window number; does not prune.
    ParticipantList interactionParticipants() const;

    // The frame.
    GlimmetWorldFrameContext worldFrameContext(double deltaTime);
    void runWorldInteractionPass(const GlimmetWorldFrameContext& context);
    // Seconds until the world passes next have work: 0 while an act holds a creature, a creature on
    // screen feels the pointer or follows it with its eyes, an observation is open or hay bales lie
    // about; otherwise until the rare-life director's next decision.
    double secondsUntilWorldPassesDue();
    // The display clock runs it at the start of every frame; registering and unregistering too.
    void clearFrameCaches();
    void releaseFrameSnapshot();
    // Hooks this roster into the clock: frame caches, the context builder and its own passes.
    void attach(GlimmetDisplayClock& clock);
    // The passes that follow each frame; other owners fill their slots.
    GlimmetWorldPasses<GlimmetWorldFrameContext>& worldPasses() { return worldPasses_; }

    void notifyParticipantBeganDirectManipulation(Participant& participant);
    void notifyParticipantUnavailable(Participant& participant);
    // Ends every act and watched event; the coordinators stay and are reused.
    void dismissAllInteractions();

    // Coordinators.
    void setCoordinator(GlimmetInteractionCoordinatorSlot slot, std::shared_ptr<GlimmetInteractionCoordinator> coordinator);
    GlimmetInteractionCoordinator* coordinator(GlimmetInteractionCoordinatorSlot slot) const;
    // The coordinator in the worldObject slot, as creature menus place props through it; none while
    // the slot is empty.
    GlimmetWorldObjectPlacing* worldObjectCoordinator() const;

    // World objects.
    // Before the model's step of a creature whose model walks up to props (the creature host calls it).
    void prepareReservedApproach(Participant& creature);
    // The one placement overlay; none until its owner sets it.
    void setWorldObjectPlacementController(std::shared_ptr<GlimmetWorldObjectPlacementOverlay> overlay);
    GlimmetWorldObjectPlacementOverlay* worldObjectPlacementController() const { return placementOverlay_.get(); }
    // Opens the placement overlay for the kind beside the creature when the world-object coordinator
    // could place it at a chosen spot; the overlay's commit places it there, for the user. False when
    // the coordinator refuses or there is no overlay. Ends the props' removal mode either way it opens.
    bool beginWorldObjectPlacement(GlimmetWorldObjectKind kind, Participant& creature);
    void setBaleEnsemble(BaleEnsemble ensemble) { baleEnsemble_ = std::move(ensemble); }

    // Releases.
    void setReleaseCapture(GlimmetReleaseCaptureSlot slot, ReleaseCapture capture);
    // Records the release for the rest of the frame, then offers the creature to the captures in
    // their order; the first that does not decline answers.
    GlimmetReleaseCaptureOutcome offerUserRelease(Participant& released, DesktopPoint screenPoint, DesktopPoint velocity);
    const std::vector<GlimmetUserReleaseEvent>& userReleaseEvents() const { return userReleaseEvents_; }

    // The hosts through which joint acts make creatures appear, disappear or change species, one per
    // interface type (each declared by the species that uses it). The application owns the creature
    // windows and fills the slots; the roster holds each weakly, and a getter answers none once its
    // host is gone or was never set.
    template <class Host>
    void setPresentationHost(std::weak_ptr<Host> host) {
        presentationHosts_[std::type_index(typeid(Host))] = std::weak_ptr<void>(host);
    }
    template <class Host>
    std::shared_ptr<Host> presentationHost() const {
        const auto found = presentationHosts_.find(std::type_index(typeid(Host)));
        if (found == presentationHosts_.end()) return nullptr;
        return std::static_pointer_cast<Host>(found->second.lock());
    }

    GlimmetPointerMicroPhysicsHost& pointerMicroPhysicsHost() { return pointerHost_; }
    GlimmetWorldObservationHub& observationHub() { return observationHub_; }

private:
    void prune();
    void resetPointerFrame();
    void dismissPlacementOverlayOf(const Participant& participant);
    // The worldObject slot's coordinator when it is the application's kind.
    std::shared_ptr<GlimmetWorldObjectCoordinator> worldObjects() const;
    template <class Visit>
    void forEachCoordinator(Visit&& visit) const {
        for (const auto& c : coordinators_) {
            if (c) visit(*c);
        }
    }

    Environment environment_;
    GlimmetWorldObservationHub& observationHub_;
    GlimmetPointerMicroPhysicsHost pointerHost_;
    std::map<std::uint64_t, std::weak_ptr<Participant>> boxes_;  // keyed by participant id
    std::optional<ParticipantList> interactionFrameSnapshot_;
    std::optional<GlimmetPointerMicroPhysicsWorldFrame> pointerMicroPhysicsFrameSnapshot_;
    bool didCapturePointerMicroPhysicsFrame_ = false;
    std::vector<GlimmetUserReleaseEvent> userReleaseEvents_;
    std::vector<std::shared_ptr<GlimmetInteractionCoordinator>> coordinators_;  // one per slot
    std::vector<ReleaseCapture> releaseCaptures_;                                 // one per slot
    GlimmetWorldPasses<GlimmetWorldFrameContext> worldPasses_;
    std::map<std::type_index, std::weak_ptr<void>> presentationHosts_;
    std::shared_ptr<GlimmetWorldObjectPlacementOverlay> placementOverlay_;
    BaleEnsemble baleEnsemble_;
};

}  // namespace glimmets
