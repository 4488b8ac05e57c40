#pragma once

#include "Characters/SurvivorZombie/SurvivorPairInteraction.h"
#include "Characters/SurvivorZombie/SurvivorPairSession.h"
#include "Interactions/SurvivorZombie/SurvivorZombieParticipants.h"
#include "Motion/MotionMath.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <optional>

namespace glimmets {

class GlimmetRoster;

// A scout and a scrapper standing near each other play short friendly beats: a scouting report, a
// greeting now and then, or a back-to-back watch that ends with a step apart. One pair at a time, the
// scout and the scrapper nearest to it, kept while within 420 points; a beat begins within 300 points
// once the cooldown (2 s at first, then 10 s from each start) has run down on the scout's ticks. Only
// the scout's tick drives the pair. In the quiet activity mode pairs form but play nothing. Main thread only.
class SurvivorPairInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    enum class Interaction { none, scoutReport, greeting, backToBack };

    static constexpr double maximumStartDistance = SurvivorPairPolicy::maximumStartDistance;
    static constexpr double resetDistance = SurvivorPairPolicy::resetDistance;
    static constexpr double loopCooldown = SurvivorPairPolicy::loopCooldown;
    static constexpr double greetingCooldown = SurvivorPairPolicy::greetingCooldown;
    static constexpr double initialCooldown = 2;
    static constexpr double initialGreetingCooldown = 70;
    static constexpr double reportChance = 0.5;
    static constexpr double backToBackStepApart = 18;

    // Empty sources take the platform's uniform draw and the hosts' activity mode.
    explicit SurvivorPairInteractionCoordinator(UnitRandom randomUnit = {},
                                                SurvivorZombieParticipants::ActivityModeSource activityMode = {});

    static void installIn(GlimmetRoster& roster);
    static SurvivorPairInteractionCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    Interaction activeBeat() const { return activeBeat_; }
    double interactionElapsed() const { return interactionElapsed_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double greetingCooldownRemaining() const { return greetingCooldownRemaining_; }
    const SurvivorPairSession& session() const { return session_; }
    const SurvivorPairInteraction& interaction() const { return interaction_; }
    Participant* scout() const { return scoutController_.get(); }
    Participant* scrapper() const { return scrapperController_.get(); }
    // The last beat's end, none before the first.
    const std::optional<SurvivorPairTeardownReason>& lastTeardownReason() const { return lastTeardownReason_; }

    static bool isEligible(const Participant& participant);

private:
    void refreshPairAssignment(std::span<Participant* const> participants);
    bool beginNextInteraction(Participant& scout, Participant& scrapper, double horizontalDelta);
    bool advanceBeat(Participant& scout, Participant& scrapper, double horizontalDelta);
    void finish(SurvivorPairTeardownReason reason);
    void clearPair();

    SurvivorPairInteraction interaction_;
    SurvivorPairSession session_;
    Interaction activeBeat_ = Interaction::none;
    double interactionElapsed_ = 0;
    double cooldownRemaining_ = initialCooldown;
    double greetingCooldownRemaining_ = initialGreetingCooldown;
    GlimmetParticipantHandle scoutController_;
    GlimmetParticipantHandle scrapperController_;
    bool isFinishing_ = false;
    std::optional<std::uint64_t> assignedScoutId_;
    std::optional<std::uint64_t> assignedScrapperId_;
    std::optional<SurvivorPairTeardownReason> lastTeardownReason_;
    UnitRandom randomUnit_;
    SurvivorZombieParticipants::ActivityModeSource activityMode_;
};

}  // namespace glimmets
