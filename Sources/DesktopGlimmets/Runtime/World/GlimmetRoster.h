#pragma once

#include "Runtime/Core/GlimmetWorldPasses.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/World/GlimmetRosterHosts.h"
#include "World/GlimmetRosterSlots.h"
#include "Runtime/World/GlimmetWorldFrameContext.h"
#include "World/GlimmetPointerMicroPhysicsHost.h"
#include "World/GlimmetUserReleaseEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class GlimmetDisplayClock;
class GlimmetWindowController;
class GlimmetWorldObservationHub;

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
    // The display clock runs it at the start of every frame; registering and unregistering too.
    void clearFrameCaches();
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

    // Releases.
    void setReleaseCapture(GlimmetReleaseCaptureSlot slot, ReleaseCapture capture);
    // Records the release for the rest of the frame, then offers the creature to the captures in
    // their order; the first that does not decline answers.
    GlimmetReleaseCaptureOutcome offerUserRelease(Participant& released, DesktopPoint screenPoint, DesktopPoint velocity);
    const std::vector<GlimmetUserReleaseEvent>& userReleaseEvents() const { return userReleaseEvents_; }

    // The hosts that make, show and put away creatures for the joint acts, held weakly; a getter
    // answers none once its host is gone.
    void setSurvivorZombieOutcomeHost(std::weak_ptr<SurvivorZombieOutcomeHost> host);
    void setClownBalloonReleaseHost(std::weak_ptr<ClownBalloonReleaseHost> host);
    void setPeanutButterJellyTransformHost(std::weak_ptr<PeanutButterJellyTransformHost> host);
    void setDedazJoyrideSummonHost(std::weak_ptr<DedazJoyrideSummonHost> host);
    void setZuvudoBoneSpawnHost(std::weak_ptr<ZuvudoBoneSpawnHost> host);
    void setBoosterRocketSummonHost(std::weak_ptr<BoosterRocketSummonHost> host);
    std::shared_ptr<SurvivorZombieOutcomeHost> survivorZombieOutcomeHost() const;
    std::shared_ptr<ClownBalloonReleaseHost> clownBalloonReleaseHost() const;
    std::shared_ptr<PeanutButterJellyTransformHost> peanutButterJellyTransformHost() const;
    std::shared_ptr<DedazJoyrideSummonHost> dedazJoyrideSummonHost() const;
    std::shared_ptr<ZuvudoBoneSpawnHost> zuvudoBoneSpawnHost() const;
    std::shared_ptr<BoosterRocketSummonHost> boosterRocketSummonHost() const;

    // A survivor becomes its zombie at the survivor's origin, in the survivor's art variant.
    // Survivors without a zombie and a missing host change nothing; the outcome is logged.
    void requestSurvivorConversion(GlimmetWindowController& survivor);
    // A zombie made from a survivor turns back into it at the zombie's origin; unmarked zombies and a
    // missing host change nothing. The outcome is logged.
    void requestSurvivorRestore(GlimmetWindowController& zombie);

    GlimmetPointerMicroPhysicsHost& pointerMicroPhysicsHost() { return pointerHost_; }
    GlimmetWorldObservationHub& observationHub() { return observationHub_; }

private:
    void prune();
    void resetPointerFrame();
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
    std::array<std::shared_ptr<GlimmetInteractionCoordinator>,
               static_cast<std::size_t>(GlimmetInteractionCoordinatorSlot::count)>
        coordinators_;
    std::array<ReleaseCapture, static_cast<std::size_t>(GlimmetReleaseCaptureSlot::count)> releaseCaptures_;
    GlimmetWorldPasses<GlimmetWorldFrameContext> worldPasses_;
    std::weak_ptr<SurvivorZombieOutcomeHost> survivorZombieOutcomeHost_;
    std::weak_ptr<ClownBalloonReleaseHost> clownBalloonReleaseHost_;
    std::weak_ptr<PeanutButterJellyTransformHost> peanutButterJellyTransformHost_;
    std::weak_ptr<DedazJoyrideSummonHost> dedazJoyrideSummonHost_;
    std::weak_ptr<ZuvudoBoneSpawnHost> zuvudoBoneSpawnHost_;
    std::weak_ptr<BoosterRocketSummonHost> boosterRocketSummonHost_;
};

}  // namespace glimmets
