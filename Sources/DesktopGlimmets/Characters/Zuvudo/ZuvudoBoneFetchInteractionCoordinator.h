#pragma once

#include "Characters/Zuvudo/ZuvudoBoneFetchInteraction.h"
#include "Characters/Zuvudo/ZuvudoBoneFetchTeardownPlan.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class GlimmetRoster;
class ZuvudoBoneModel;
class ZuvudoModel;

// Fetch with Zuvudo: when her thrown bone comes to rest armed on her screen, she walks over, takes it
// in her mouth (its panel is hidden), walks back to where she stood, drops it at her feet and presents
// it. One fetch runs at a time, reserved in the claim table by the participants' ids. Grabbing, a
// Magnet's hold, put-away and removal end the fetch; a bone she carried is then dropped at her feet,
// visible and uncontrolled (unless the user took it). Main thread only; the partners are held weakly.
class ZuvudoBoneFetchInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    // What the fetch does to the creatures' panels beyond what every participant offers. The
    // application's is the creature host's; tests bring their own.
    class Panels {
    public:
        virtual ~Panels() = default;
        // Hides the panel for the fetch (isInteractionPresentationSuppressed then answers true).
        virtual void suppressInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
        virtual void restoreInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
        virtual void orderFront(GlimmetInteractionParticipant& participant) = 0;
        // Frames the panel at the origin with the design size scaled as the creature's host scales it.
        virtual void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design) = 0;
        // The frame of the screen the panel is on (the screen holding most of it, else the one holding
        // its centre); none off every screen.
        virtual std::optional<DesktopRect> screenFrame(const GlimmetInteractionParticipant& participant) const = 0;
        // The user's pixel scale, clamped to 1 or 2.
        virtual double pixelScale(const GlimmetInteractionParticipant& participant) const = 0;
    };

    // Without panels, those of the application's creature hosts.
    explicit ZuvudoBoneFetchInteractionCoordinator(std::shared_ptr<Panels> panels = nullptr);
    ~ZuvudoBoneFetchInteractionCoordinator() override;

    // Fills the roster's bone-fetch slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);

    // The text by which the claim table and Zuvudo's fetch phase name a creature.
    static std::string interactionId(const GlimmetInteractionParticipant& participant);
    // A screen frame as "x:y:width:height"; "main" without one.
    static std::string screenKey(const std::optional<DesktopRect>& screenFrame);

    // GlimmetInteractionCoordinator
    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    // The running fetch, for tests and diagnostics.
    const ZuvudoBoneFetchInteraction& interaction() const { return interaction_; }
    GlimmetInteractionParticipant* activeZuvudo() const { return activeZuvudo_.get(); }
    GlimmetInteractionParticipant* activeBone() const { return activeBone_.get(); }
    double presentX() const { return presentX_; }
    double approachStalledElapsed() const { return approachStalledElapsed_; }

private:
    void reconcileActiveFetch(std::span<GlimmetInteractionParticipant* const> participants);
    void pairIdleZuvudoWithArmedBone(std::span<GlimmetInteractionParticipant* const> participants);
    void finishFetch(ZuvudoBoneFetchTeardownReason reason, bool dropBoneIdle);
    std::optional<ZuvudoBoneFetchTeardownReason> interruptionReason(const GlimmetInteractionParticipant& zuvudoHost,
                                                                   const ZuvudoModel& zuvudo,
                                                                   const GlimmetInteractionParticipant& boneHost,
                                                                   const ZuvudoBoneModel& bone) const;
    void placeBoneAtFeet(GlimmetInteractionParticipant& boneHost, const GlimmetInteractionParticipant& zuvudoHost);
    void showBone(GlimmetInteractionParticipant& boneHost);
    // Walks Zuvudo toward goalX; ends the fetch once her approach stalled for too long.
    void approach(GlimmetInteractionParticipant& zuvudoHost, double goalX, double radius, double dt);
    std::string screenIdentifier(const GlimmetInteractionParticipant& participant) const;

    std::shared_ptr<Panels> panels_;
    ZuvudoBoneFetchInteraction interaction_;
    GlimmetParticipantHandle activeZuvudo_;
    GlimmetParticipantHandle activeBone_;
    std::optional<std::uint64_t> activeZuvudoId_;
    std::optional<std::uint64_t> activeBoneId_;
    double presentX_ = 0;
    bool isFinishing_ = false;
    double approachStalledElapsed_ = 0;
};

}  // namespace glimmets
