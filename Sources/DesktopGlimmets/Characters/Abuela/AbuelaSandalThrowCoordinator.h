#pragma once

#include "Characters/Abuela/AbuelaSandalCues.h"
#include "Characters/Abuela/AbuelaSandalThrowRules.h"
#include "Foundation/Uuid.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Interaction/GlimmetReturningPropPresentationCoordinator.h"
#include "WorldObjects/GlimmetReturningPropLifecycle.h"
#include "WorldObjects/GlimmetReturningPropOwnership.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmets {

class GlimmetPanel;
class GlimmetRoster;
class GlimmetScreenSource;
class GlimmetWindowController;

// Abuela's sandal gag: she winds up, the sandal flies past Grandson (or bonks him) and back into her
// hand, and after a throw at him the two hug. A throw starts from Grandson's harmless mischief near an
// Abuela (drained from the shared log once per world pass) or from "Throw sandal" in her menu; without a
// Grandson the sandal flies at an empty spot ahead of her and back. One throw at a time, then a 4 s
// cooldown. The creatures are held weakly; the sandal flies in its own click-through panel. Only the
// thrower's ticks move a throw on, so a second Abuela does not speed it up. Main thread only.
class AbuelaSandalThrowCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    using TeardownReason = GlimmetReturningPropTeardownReason;

    // What the coordinator reads of the process; every member left empty takes the application's.
    struct Services {
        // The desktop's reduce-motion setting (sampled off the frame path).
        std::function<bool()> reducedMotion;
        // The user's sound setting as the thrower's host reads it; off when absent or without a host.
        // Once her host is gone, the reading taken when the throw began stands.
        std::function<bool(const Participant& owner)> soundEnabled;
        // The user's pixel scale as the thrower's host reads it; 1 without a host.
        std::function<double(const Participant& owner)> pixelScale;
        // The screens the thrower's host places her on; none without a host.
        std::function<const GlimmetScreenSource*(const Participant& owner)> screens;
        // The thrower's panel, which the sandal's panel stays directly above; none without a host.
        std::function<GlimmetPanel*(Participant& owner)> panel;
        // Plays a cue by stem from the application's resources when sound is on; a missing file is silent.
        std::function<void(const std::string& stem, bool soundEnabled)> playCue;
        // Asks assistive technology to speak the text.
        std::function<void(std::string_view text)> announce;
        // The sandal's sprite lookup; the application's pixel art when empty.
        GlimmetReturningPropView::ReadyImage sandalImage;
    };

    static constexpr double cooldownDuration = 4;
    // Where the sandal leaves her hand: this share of her panel's height above its bottom.
    static constexpr double launchHeightFraction = 0.55;
    // A horizontal offset at most this long turns nobody.
    static constexpr double facingEpsilon = 0.001;

    AbuelaSandalThrowCoordinator();
    explicit AbuelaSandalThrowCoordinator(Services services);
    ~AbuelaSandalThrowCoordinator() override;

    // Fills the roster's sandal-throw slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static AbuelaSandalThrowCoordinator* installed(const GlimmetRoster& roster);
    // "Throw sandal" from an Abuela's menu: a throw from her with the roster's creatures and no named
    // Grandson. False when refused or when no coordinator is installed.
    static bool requestThrowFromContextMenu(GlimmetWindowController& abuela);

    // GlimmetInteractionCoordinator
    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    // True while winding up, flying or hugging; false when free.
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // Starts a throw from the Abuela at a Grandson among the participants (the named one at any
    // distance, else the nearest within 920 points, else nobody). False, and nothing changes, while
    // a throw or the cooldown runs, when the thrower is not a free and visible Abuela, or when the
    // sandal's claim is refused.
    bool requestThrow(Participant& thrower, std::span<Participant* const> participants,
                      const std::optional<Uuid>& preferredTargetInstanceID);

    bool isWindingUp() const { return windUpRemaining_ > 0; }
    bool isFlying() const { return active_; }
    bool isHugging() const { return reconcileRemaining_ > 0; }
    bool isBusy() const { return isWindingUp() || isFlying() || isHugging(); }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double windUpRemaining() const { return windUpRemaining_; }
    double reconcileRemaining() const { return reconcileRemaining_; }
    const std::optional<std::string>& sessionId() const { return sessionId_; }
    const AbuelaSandalThrowPresentationProfile& presentationProfile() const { return profile_; }
    const std::optional<GlimmetReturningPropFrozenPlayfield>& frozenPlayfield() const { return frozenPlayfield_; }
    // Why the last throw was broken off; none until one was.
    const std::optional<TeardownReason>& lastFinishReason() const { return lastFinishReason_; }
    Participant* owner() const { return owner_.get(); }
    Participant* target() const { return target_.get(); }
    const GlimmetReturningPropOwnership& ownership() const { return ownership_; }
    GlimmetReturningPropPresentationCoordinator& presentation() { return presentation_; }
    const GlimmetReturningPropPresentationCoordinator& presentation() const { return presentation_; }

    // Where the sandal leaves and comes back: her panel's middle, 55 % of its height up.
    static DesktopPoint launchPoint(const Participant& abuela);

private:
    struct PendingFlight {
        GlimmetReturningPropSessionIdentity identity;
        GlimmetReturningPropPath path;
        GlimmetReturningPropFrozenPlayfield playfield;
        bool hasTarget = false;
    };

    void drainMischief(std::span<Participant* const> participants);
    Participant* pickGrandsonTarget(std::span<Participant* const> participants, const Participant& thrower,
                                    const std::optional<Uuid>& preferredInstanceID) const;
    std::optional<TeardownReason> flightOrWindUpInterruptReason() const;
    bool isPlayfieldDiscontinuous() const;
    bool shouldEndReconcileFromHost() const;
    GlimmetReturningPropFrozenPlayfield playfieldOf(const Participant& thrower) const;
    void applyWindUp();
    void startFlight();
    bool tickFlight(double deltaTime);
    bool tickReconcile(double deltaTime);
    void applyReconcile();
    void endReconcile();
    void finish(TeardownReason reason);
    // Owner, target, frozen playfield, latches and last phase.
    void forgetThrow();
    void playCue(AbuelaSandalAudioCue cue, bool contactOccurred = false, bool alreadySawContact = false);
    void announce(AbuelaSandalAccessibilityAnnouncement beat);
    bool involves(const Participant& participant) const;

    Services services_;
    GlimmetReturningPropOwnership ownership_;
    GlimmetReturningPropPresentationCoordinator presentation_;
    GlimmetParticipantHandle owner_;
    GlimmetParticipantHandle target_;
    // The participant ids behind the two handles, which a removal is matched against (0: none).
    std::uint64_t ownerParticipantId_ = 0;
    std::uint64_t targetParticipantId_ = 0;
    std::optional<std::string> sessionId_;
    std::optional<PendingFlight> pendingFlight_;
    double windUpRemaining_ = 0;
    bool sawContact_ = false;
    bool sawNearMiss_ = false;
    bool sawCatch_ = false;
    double cooldownRemaining_ = 0;
    double reconcileRemaining_ = 0;
    bool didStartReconcile_ = false;
    bool active_ = false;
    std::optional<GlimmetReturningPropSessionPhase> lastPhase_;
    std::optional<GlimmetReturningPropFrozenPlayfield> frozenPlayfield_;
    AbuelaSandalThrowPresentationProfile profile_ = AbuelaSandalThrowPresentationProfile::full;
    bool isFinishing_ = false;
    std::optional<TeardownReason> lastFinishReason_;
    // The sound setting as read when the throw began, for a cue once her host is gone.
    bool soundEnabledAtRequest_ = false;
    // The free cooldown counts once per world pass, however many Abuelas are ticked in it.
    bool cooldownCountedThisPass_ = false;
};

}  // namespace glimmets
