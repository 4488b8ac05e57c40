#pragma once

#include "Interactions/SurvivorZombie/SurvivorZombieParticipants.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

class GlimmetRoster;

// Two zombies near each other play a short act: a rusher shoves a shambler aside, one rusher chases
// another until it is annoyed, two shamblers drift along as a pack. One pair at a time (a rusher with
// the first shambler when within 400 points, else two of a kind), kept while within 400 points; an act
// begins within 280 points once the cooldown (2.5 s at first, then 9 s from each start) has run down
// on the primary's ticks. Only the primary's tick drives the pair. The bumped or annoyed zombie plays
// its pose for the model's own length after the act has ended. Main thread only.
class ZombiePairInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    enum class Interaction { none, packDrift, rusherChase, shove };

    static constexpr double maximumDistance = 280;
    static constexpr double resetDistance = 400;
    static constexpr double cooldownDuration = 9;
    static constexpr double initialCooldown = 2.5;
    static constexpr double packDriftMinDuration = 5;
    static constexpr double packDriftMaxDuration = 12;
    static constexpr double packDriftDuration = (packDriftMinDuration + packDriftMaxDuration) / 2;
    static constexpr double rusherChaseDuration = 2.4;
    static constexpr double rusherChaseSpeed = 42;
    static constexpr double shoveKnockAside = 24;

    explicit ZombiePairInteractionCoordinator(SurvivorZombieParticipants::ActivityModeSource activityMode = {});

    static void installIn(GlimmetRoster& roster);
    static ZombiePairInteractionCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    Interaction interaction() const { return interaction_; }
    double interactionElapsed() const { return interactionElapsed_; }
    double interactionLimit() const { return interactionLimit_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double packFacing() const { return packFacing_; }
    Participant* primary() const { return primaryController_.get(); }
    Participant* secondary() const { return secondaryController_.get(); }
    // The zombie still playing its bumped or annoyed pose after an act, if any.
    Participant* reacting() const { return reaction_.zombie.get(); }

    // A candidate for pairing: a visible zombie that is not dragged, held by a magnet, flying or
    // target-locked.
    static bool isCandidate(const Participant& participant);
    // A candidate that is not outcome-locked either.
    static bool isEligible(const Participant& participant);
    // The candidates sorted by species id, then by panel minimum x.
    static std::vector<Participant*> eligibleZombies(std::span<Participant* const> participants);

private:
    struct Reaction {
        GlimmetParticipantHandle zombie;
        double remaining = 0;
    };

    void refreshPairAssignment(std::span<Participant* const> participants);
    void beginNextInteraction(Participant& primary, Participant& secondary, double horizontalDelta);
    void advanceAct(Participant& primary, Participant& secondary, double horizontalDelta, double step);
    void finishCurrent();
    // The reaction pose after the act, ended by this coordinator once its length has passed.
    void startReaction(Participant& zombie, double duration);
    bool tickReaction(Participant& source, double deltaTime);
    void endReaction();
    void removal(const Participant& participant);

    Interaction interaction_ = Interaction::none;
    double interactionElapsed_ = 0;
    double interactionLimit_ = 0;
    double cooldownRemaining_ = initialCooldown;
    GlimmetParticipantHandle primaryController_;
    GlimmetParticipantHandle secondaryController_;
    std::optional<std::uint64_t> assignedPrimaryId_;
    std::optional<std::uint64_t> assignedSecondaryId_;
    double packFacing_ = 1;
    Reaction reaction_;
    SurvivorZombieParticipants::ActivityModeSource activityMode_;
};

}  // namespace glimmets
