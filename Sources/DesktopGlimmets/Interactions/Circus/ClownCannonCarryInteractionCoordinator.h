#pragma once

#include "Characters/Circus/ClownInteractionRules.h"
#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"
#include "Interactions/Circus/CircusActPanels.h"
#include "Motion/MotionMath.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <memory>
#include <optional>

namespace glimmets {

class ClownModel;

// The circus gag: the clown walks up to the sea lion, lifts it, carries it in his hand to the cannon,
// loads it and, after a beat, fires it. It starts by chance while a clown is on the desktop or from the
// sea lion's "Clown Launch"; the shot itself belongs to the cannon's coordinator. Partners never span
// two screens. Main thread only; partners are held weakly, a pending request strongly until the next pass.
class ClownCannonCarryInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    enum class Step { approachTarget, pickupHold, carryToCannon, loadHold, loadedAnticipation };

    static constexpr double passDuration = 1.0 / 60;
    static constexpr double pickupDistanceSquared = 1296;
    static constexpr double loadDistanceSquared = 1600;
    static constexpr double loadHorizontalInset = 8;
    static constexpr double carryLift = 8;
    static constexpr DesktopSize pickupFallbackDesignSize{104, 144};
    static constexpr DesktopSize pinFallbackDesignSize{104, 80};

    // Empty members take the application's hosts and the shared random source.
    explicit ClownCannonCarryInteractionCoordinator(std::shared_ptr<CannonPayloadInteractionCoordinator> cannonPayloadCoordinator,
                                                    std::shared_ptr<CircusActPanels> panels = {}, UnitRandom randomUnit = {});

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override { endFor(participant); }
    void participantBeganDirectManipulation(Participant& participant) override { endFor(participant); }
    void dismiss() override;

    // Whether the sea lion's menu may offer "Clown Launch".
    bool canOfferClownLaunch(const Participant& seaLion, std::span<Participant* const> participants);
    // The menu item: the carry is tried in the next pass.
    bool requestClownLaunch(Participant& seaLion);

    // Installed by the roster's owner: the prank gives up that clown.
    std::function<void(Participant& clown)> yieldHideBehindForClown;

    Participant* activeClown() const { return activeClown_.get(); }
    Participant* activeTarget() const { return activeTarget_.get(); }
    Participant* activeCannon() const { return activeCannon_.get(); }
    Step step() const { return step_; }
    double evaluationElapsed() const { return evaluationElapsed_; }
    const ClownCannonCarryInteraction& interaction() const { return interaction_; }
    bool hasPendingRequest() const { return hasPendingRequest_; }

private:
    bool isRunning() const { return activeClown_.get() != nullptr || interaction_.activeReservationCount() > 0; }
    void endFor(const Participant& participant);
    void tryBeginAutonomousCarry(std::span<Participant* const> participants);
    bool tryBeginCarry(Participant* forcedTarget, std::span<Participant* const> participants);
    bool isEligibleClown(const Participant& p, bool forMenu) const;
    bool isEligibleSeaLion(const Participant& p, const Participant* excludingClown) const;
    Participant* pickNearestCannon(const std::string& screenId, DesktopPoint from, std::span<Participant* const> participants);
    void refreshWalkToTarget();
    void beginPickup(ClownModel& clown, Participant& clownController, Participant& target);
    void pinCarriedTarget();
    void beginLoadTransfer(ClownModel& clown, Participant& clownController);
    std::optional<ClownCannonCarryTeardownReason> interruptionReason(Participant& clownController, ClownModel& clown) const;
    void reconcileActiveTransaction(std::span<Participant* const> participants);
    void finishTransaction(ClownCannonCarryTeardownReason reason);

    ClownCannonCarryInteraction interaction_;
    std::shared_ptr<CannonPayloadInteractionCoordinator> cannonPayloadCoordinator_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activeClown_;
    GlimmetParticipantHandle activeTarget_;
    GlimmetParticipantHandle activeCannon_;
    std::string activeClownId_;
    Step step_ = Step::approachTarget;
    double stepElapsed_ = 0;
    double evaluationElapsed_ = 0;
    std::optional<DesktopSize> payloadRestoredDesignSize_;
    // Until the next pass takes it; a sea lion put away before then simply starts no carry.
    bool hasPendingRequest_ = false;
    GlimmetParticipantHandle pendingForcedTarget_;
    std::shared_ptr<CircusActPanels> panels_;
    UnitRandom randomUnit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glimmets
