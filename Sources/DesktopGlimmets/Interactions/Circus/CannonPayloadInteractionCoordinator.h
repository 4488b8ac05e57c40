#pragma once

#include "Achievements/AchievementIdentity.h"
#include "Characters/Circus/CannonPayloadInteraction.h"
#include "Characters/Circus/CannonLaunchOffering.h"
#include "Interactions/Circus/CircusActPanels.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class CannonModel;
class GlimmetRoster;
struct GlimmetCannonLoadProfile;

// Puts a creature the user drops on the circus cannon inside it, keeps the two together while the
// cannon is loaded and shoots the creature out of the muzzle on a click, on "Launch Clown" or for the
// clown's carry act. There is at most one cannon on the desktop, so at most one load at a time. Partners
// are held weakly. Main thread only.
class CannonPayloadInteractionCoordinator final : public GlimmetInteractionCoordinator, public CannonLaunchOffering {
public:
    using Participant = GlimmetInteractionParticipant;
    // One firing for the achievements: payload species, instance id, occurrence id, date.
    using FiringRecorder = std::function<void(const std::string&, const std::optional<std::string>&, const std::string&,
                                              AchievementDate)>;

    static constexpr DesktopSize loadFallbackDesignSize{104, 144};
    static constexpr DesktopSize restoreFallbackDesignSize{104, 80};

    // Empty members take the application's: its creature hosts and its achievement recording.
    explicit CannonPayloadInteractionCoordinator(std::shared_ptr<CircusActPanels> panels = {},
                                                 FiringRecorder recordFiring = {});

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // The user just let go of a creature; true when it went into a cannon (it is then not thrown).
    bool tryLoadOnUserRelease(Participant& payload, std::span<Participant* const> participants);
    // True when that cannon held the active load and fired it.
    bool tryFireLoadedCannon(Participant& cannon);
    // The clown's carry hands over a creature it already controls and has hidden.
    bool adoptLoadedFromPrank(Participant& cannon, Participant& payload, DesktopSize restoredDesignSize);

    // CannonLaunchOffering
    bool canOfferLaunchClown(const GlimmetWindowController& cannon) const override;
    void launchClown(GlimmetWindowController& cannon) override;
    bool canOfferLaunchClown(const Participant& cannon) const;

    // Set by the clown's carry: a cannon it reserved takes no drop.
    std::function<bool(const std::string& cannonId)> isCannonReservedForPrank;

    Participant* activeCannon() const { return activeCannon_.get(); }
    Participant* activePayload() const { return activePayload_.get(); }
    const CannonPayloadInteraction& interaction() const { return interaction_; }

private:
    struct Winner {
        Participant* cannon = nullptr;
        CannonModel* model = nullptr;
    };

    std::optional<Winner> winningCannon(DesktopPoint payloadPoint, std::span<Participant* const> participants,
                                        const std::string& excludingPayloadId) const;
    void beginLoad(Participant& cannon, CannonModel& model, Participant& payload);
    void launchPayload(Participant& cannon, CannonModel& model, Participant& payload);
    std::optional<CannonPayloadTeardownReason> interruptionReason(Participant& cannon, CannonModel& model,
                                                                  Participant& payload) const;
    void finishLoad(CannonPayloadTeardownReason reason);
    void reconcileActiveLoad(std::span<Participant* const> participants);
    DesktopSize restoredDesignSize(Participant& payload);

    CannonPayloadInteraction interaction_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activeCannon_;
    GlimmetParticipantHandle activePayload_;
    std::map<std::uint64_t, DesktopSize> payloadRestoredDesignSizes_;  // by participant id
    std::shared_ptr<CircusActPanels> panels_;
    FiringRecorder recordFiring_;
};

}  // namespace glimmets
