#pragma once

#include "Foundation/GlimmetActivityPolicy.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>

namespace glimmets {

class GlimmetRoster;
class OctopusModel;
class PirateModel;

// The Octopus robs the Pirate. When an Octopus comes within 330 points of the Pirate and the cooldown
// has run down on the Pirate's ticks, the two play one timed gag, in a fixed rotation that survives
// every ending: a hat theft (4.8 s), a map theft (5 s), both ending with the Pirate's success, then a
// sword tug (3.2 s) that ends with him frustrated. The cooldown is 1.5 s at first and 6 s after every
// ending; a Pirate tick without an eligible Octopus within 430 points ends any gag as a failure and
// restarts it, so it counts down only while the two are near. Main thread only.
class PirateOctopusInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    using ActivityModeSource = std::function<GlimmetActivityMode(const Participant& pirate)>;
    enum class Interaction { none, hatTheft, mapTheft, swordTug };

    static constexpr double maximumDistance = 330;
    static constexpr double resetDistance = 430;
    static constexpr double cooldownDuration = 6;
    static constexpr double initialCooldown = 1.5;
    static constexpr double hatTheftDuration = 4.8;
    static constexpr double mapTheftDuration = 5;
    static constexpr double swordTugDuration = 3.2;
    static constexpr double reachEnd = 0.7;
    static constexpr double hatSnatchEnd = 2.6;
    static constexpr double mapSnatchEnd = 2.3;

    // An empty source reads the Pirate host's settings.
    explicit PirateOctopusInteractionCoordinator(ActivityModeSource activityMode = {});

    static void installIn(GlimmetRoster& roster);
    static PirateOctopusInteractionCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override { participantRemoved(participant); }
    void dismiss() override { finishCurrent(false); }

    Interaction interaction() const { return interaction_; }
    double interactionElapsed() const { return interactionElapsed_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    int sequenceIndex() const { return sequenceIndex_; }
    Participant* activePirate() const { return activePirate_.get(); }
    Participant* activeOctopus() const { return activeOctopus_.get(); }

private:
    void drive(PirateModel& pirate, OctopusModel& octopus, double towardOctopus);
    void start(Participant& pirate, Participant& octopus, double towardOctopus);
    void finishCurrent(bool success);

    Interaction interaction_ = Interaction::none;
    double interactionElapsed_ = 0;
    double cooldownRemaining_ = initialCooldown;
    int sequenceIndex_ = 0;
    GlimmetParticipantHandle activePirate_;
    GlimmetParticipantHandle activeOctopus_;
    ActivityModeSource activityMode_;
};

}  // namespace glimmets
