#pragma once

#include "Characters/NeonGauntlet/VovadRazorFightRules.h"
#include "Runtime/Interaction/InteractionHosts.h"
#include "Motion/MotionMath.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetRoster;
class RazorModel;
class VovadModel;

// The street fight between Vovad and Razor. While no fight runs it watches for the closest Vovad and Razor
// on one floor of one display; every few seconds it may roll for a fight. A fight reserves both, walks
// them to their fighting distance, holds a face-off, plays one of three two-hit exchanges with short hit
// stops and push-backs, holds a recovery pose and gives both back to their own life. Only Vovad's ticks
// drive it. A completed fight is recorded as the fight achievement. Main thread only.
class VovadRazorFightCoordinator final : public GlimmetInteractionCoordinator {
public:
    enum class Stage : std::uint8_t {
        idle,
        approaching,
        faceoff,
        technicalVovadJab,
        technicalVovadJabImpactHold,
        technicalCounterSettle,
        technicalRazorKick,
        technicalRazorKickImpactHold,
        answerRazorKick,
        answerRazorKickImpactHold,
        answerSettle,
        answerVovadKick,
        answerVovadKickImpactHold,
        guardedVovadJab,
        guardedVovadJabImpactHold,
        guardedSettle,
        guardedRazorKick,
        guardedRazorKickImpactHold,
        recovery,
    };
    // Records a completed fight under its occurrence id.
    using Recorder = std::function<void(const VovadRazorFightCompletion&, const std::string& occurrenceID)>;

    static constexpr std::string_view ownerId = "desktop.neonGauntlet.vovadRazor";
    static constexpr double initialCooldown = 2;
    static constexpr double offerInterval = 6;
    static constexpr double baseOfferChance = 0.22;
    static constexpr double maximumTimingStep = 0.25;
    static constexpr double maximumMotionStep = 0.05;
    static constexpr double faceoffHold = 0.3;
    static constexpr double settleHold = 0.18;
    static constexpr double recoveryHold = 0.3;

    // Empty parts are the application's: a uniform draw from [0, 1), the window controllers, and the
    // creatures' achievement sink with the current date.
    explicit VovadRazorFightCoordinator(UnitRandom randomUnit = {}, std::shared_ptr<InteractionHosts> hosts = nullptr,
                                        Recorder recorder = {});

    static void installIn(GlimmetRoster& roster);
    static VovadRazorFightCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    Stage stage() const { return stage_; }
    VovadRazorFightExchange activeExchange() const { return activeExchange_; }
    std::optional<VovadRazorFightExchange> lastCompletedExchange() const { return lastCompletedExchange_; }
    const VovadRazorFightSession& session() const { return session_; }
    const VovadRazorFightReservationStore& reservations() const { return reservations_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double offerElapsed() const { return offerElapsed_; }
    GlimmetInteractionParticipant* vovad() const { return vovadController_.get(); }
    GlimmetInteractionParticipant* razor() const { return razorController_.get(); }
    // The last fight's end, none before the first.
    std::optional<VovadRazorFightTeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

private:
    bool isFightRunning() const { return session_.isReserved() || session_.isActive(); }
    void refreshCandidate(std::span<GlimmetInteractionParticipant* const> participants);
    bool admitsAutonomousFight(const GlimmetInteractionParticipant& vovadHost);
    bool beginCurrentFight(VovadModel& vovad, RazorModel& razor, GlimmetInteractionParticipant& vovadHost,
                           GlimmetInteractionParticipant& razorHost);
    void tickCurrentFight(VovadModel& vovad, RazorModel& razor, GlimmetInteractionParticipant& vovadHost,
                          GlimmetInteractionParticipant& razorHost, double timingDelta, double motionDelta);
    void advanceStage(VovadModel& vovad, RazorModel& razor, GlimmetInteractionParticipant& vovadHost,
                      GlimmetInteractionParticipant& razorHost, double timingDelta, double motionDelta);
    void settlePair(GlimmetInteractionParticipant& vovadHost, GlimmetInteractionParticipant& razorHost,
                    double deltaTime);
    bool startSelectedExchange(VovadModel& vovad, RazorModel& razor);
    void applyAuthoredRecoil(GlimmetInteractionParticipant& defender, const GlimmetInteractionParticipant& attacker,
                             double distance);
    void syncBothPresentations();
    // Moves to a stage with its clock at 0.
    void enter(Stage next);
    // Advances the stage clock; true on the tick it reaches `duration`.
    bool held(double timingDelta, double duration);
    void finishCurrent(VovadRazorFightTeardownReason reason);

    VovadRazorFightReservationStore reservations_;
    VovadRazorFightSession session_;
    std::optional<VovadRazorFightReservation> currentReservation_;
    Stage stage_ = Stage::idle;
    VovadRazorFightExchange activeExchange_ = VovadRazorFightExchange::technicalCounter;
    std::optional<VovadRazorFightExchange> lastCompletedExchange_;
    bool reducedMotionForCurrentFight_ = false;
    GlimmetParticipantHandle vovadController_;
    GlimmetParticipantHandle razorController_;
    double cooldownRemaining_ = initialCooldown;
    double offerElapsed_ = 0;
    double stageElapsed_ = 0;
    bool didApplyFirstContactResponse_ = false;
    bool didApplySecondContactResponse_ = false;
    bool didAdvanceSharedTimingThisPass_ = false;
    bool isFinishing_ = false;
    std::optional<VovadRazorFightTeardownReason> lastTeardownReason_;
    UnitRandom randomUnit_;
    std::shared_ptr<InteractionHosts> hosts_;
    Recorder recorder_;
};

}  // namespace glimmets
