#pragma once

#include "Characters/Circus/CircusActivityEvent.h"
#include "Characters/Circus/ClownInteractionRules.h"
#include "Interactions/Circus/CircusActPanels.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <memory>
#include <optional>

namespace glimmets {

class ClownModel;

// The clown's hide-behind prank: once the evaluation interval has passed, the first free clown walks up
// behind the nearest other creature on its screen (never a clown, the cannon or the C130), tucks his
// window directly below that creature's, stays hidden for a while and pops out celebrating. The target
// is never taken over. Main thread only; partners are held weakly.
class ClownPrankInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    enum class Step { approachBehind, hiding };

    static constexpr double passDuration = 1.0 / 60;
    static constexpr double hideVerticalInset = 10;
    static constexpr double arriveDistanceSquared = 784;

    explicit ClownPrankInteractionCoordinator(std::shared_ptr<CircusActPanels> panels = {});

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override { endFor(participant); }
    void participantBeganDirectManipulation(Participant& participant) override { endFor(participant); }
    void dismiss() override;

    // The cannon carry takes the clown: his prank ends without a cooldown.
    void yieldClownToCannonCarry(const Participant& clown);

    Participant* activeClown() const { return activeClown_.get(); }
    Participant* activeTarget() const { return activeTarget_.get(); }
    Step step() const { return step_; }
    double prankEvaluationElapsed() const { return prankEvaluationElapsed_; }
    const ClownPrankInteraction& interaction() const { return interaction_; }

private:
    void endFor(const Participant& participant);
    void tryBeginPrank(std::span<Participant* const> participants);
    void reconcileActiveTransaction(std::span<Participant* const> participants);
    std::optional<ClownPrankTeardownReason> interruptionReason(Participant& clownController, ClownModel& clown) const;
    void finishTransaction(ClownPrankTeardownReason reason);

    ClownPrankInteraction interaction_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activeClown_;
    GlimmetParticipantHandle activeTarget_;
    Step step_ = Step::approachBehind;
    double stepElapsed_ = 0;
    double prankEvaluationElapsed_ = 0;
    std::shared_ptr<CircusActPanels> panels_;
};

}  // namespace glimmets
