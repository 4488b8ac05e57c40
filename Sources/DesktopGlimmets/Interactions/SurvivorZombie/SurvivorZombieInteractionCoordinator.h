#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieOutcome.h"
#include "Interactions/SurvivorZombie/SurvivorZombieParticipants.h"
#include "Motion/MotionMath.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetRoster;

// Survivors against zombies. Each pass pairs every eligible survivor with at most one eligible zombie
// (the pairing with the lower total distance, within 520 points; kept up to 600); paired survivors keep
// their distance and paired zombies close in while alert (off the floor, to the survivor's height as
// well, also while they fight). One scripted fight runs at a time on the whole desktop, driven by its
// survivor's tick, and ends in a random winner: a beaten zombie falls, lies buried under a mound and
// rises again; a beaten survivor is downed, turns and is replaced by its zombie. The markers let the
// user wake the buried zombie early or save the downed survivor. Main thread only.
class SurvivorZombieInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;

    enum class EncounterPhase {
        idle,
        notice,
        squareOff,
        survivorWindup,
        survivorSwing,
        zombieHit,
        zombieCounter,
        survivorHit,
        resolve
    };

    // What the coordinator asks of a creature's host beyond the participant: the markers, the
    // conversion mark and the conversion itself. Empty members take the application's.
    struct Host {
        std::function<void(Participant&, bool)> setBurialMoundVisible;
        std::function<void(Participant&, bool)> setSurvivorSaveVisible;
        std::function<void(Participant&, bool)> setSurvivorRestoreVisible;
        std::function<std::optional<std::string>(const Participant&)> convertedFromSurvivorSpeciesId;
        // Replaces the survivor by its zombie.
        std::function<void(Participant&)> requestSurvivorConversion;
    };

    struct LiveOutcome {
        SurvivorZombieOutcomeSession session;
        GlimmetParticipantHandle survivor;
        GlimmetParticipantHandle zombie;
    };

    static constexpr double detectionDistance = 520;
    static constexpr double assignmentReleaseDistance = 600;
    static constexpr double encounterCooldownDuration = 8;
    static constexpr double initialEncounterCooldown = 1.5;
    static constexpr double noticeDuration = 0.55;
    static constexpr double resolveDuration = 0.55;
    // Zombies close in at the faster speed within this distance.
    static constexpr double rusherSprintDistance = 248;

    struct SurvivorConstants {
        double keepAwayDistance;
        double retreatSpeed;
        std::optional<double> closeInDistance;
        double approachSpeed;
        double encounterStartDistance;
        double knockBack;
    };
    struct ZombieConstants {
        double stopDistance;
        double nearSpeed;
        double farSpeed;
        double knockBack;
    };
    static SurvivorConstants constants(SurvivorProfile profile);
    static ZombieConstants constants(ZombieProfile profile);

    explicit SurvivorZombieInteractionCoordinator(UnitRandom randomUnit = {}, Host host = {});

    // Fills the roster's slot unless one of this kind is there (a given coordinator replaces it), and
    // wires the markers' clicks to the installed coordinator and to the roster's restore.
    static void installIn(GlimmetRoster& roster, std::shared_ptr<SurvivorZombieInteractionCoordinator> coordinator = {});
    static SurvivorZombieInteractionCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // The mound's click: a buried zombie starts rising at once. Nothing in any other case.
    void wakeBuriedZombieEarly(Participant& controller);
    // The first-aid marker's click: a downed or turning survivor gets up and is not converted.
    void rescueInfectedSurvivor(Participant& controller);

    EncounterPhase encounterPhase() const { return encounterPhase_; }
    double encounterElapsed() const { return encounterElapsed_; }
    double encounterCooldownRemaining() const { return encounterCooldownRemaining_; }
    Participant* encounterSurvivor() const { return encounterSurvivor_.get(); }
    Participant* encounterZombie() const { return encounterZombie_.get(); }
    // The zombie paired with the survivor, by participant id.
    std::optional<std::uint64_t> assignedZombie(const Participant& survivor) const;
    std::optional<std::uint64_t> assignedSurvivor(const Participant& zombie) const;
    std::size_t pairCount() const { return survivorToZombie_.size(); }
    const std::map<std::uint64_t, LiveOutcome>& liveOutcomes() const { return liveOutcomes_; }
    const LiveOutcome* liveOutcome(const Participant& participant) const;

    bool isEncounterEligible(const Participant& participant) const;

private:
    void refreshAssignments(std::span<Participant* const> participants);
    Participant* assignedOpponent(const Participant& creature, std::span<Participant* const> participants) const;
    bool tickSurvivor(Participant& survivor, std::span<Participant* const> participants, double deltaTime);
    bool tickZombie(Participant& zombie, std::span<Participant* const> participants, double deltaTime);
    bool keepDistance(Participant& survivor, double distance, double horizontalDelta, double step);
    static double verticalApproach(const Participant& zombie, const Participant& survivor, double reach);
    bool tickAuthoredEncounter(Participant& survivor, Participant& zombie, double deltaTime);
    void enterPhase(EncounterPhase phase);
    void beginOutcomeAfterResolve(Participant& survivor, Participant& zombie);
    bool tickOutcomeIfNeeded(Participant& source, double deltaTime);
    void applyRestoreMarkerRule(Participant& zombie);
    void endEncounter();
    // A side that may not or cannot fight now: its encounter ends, or else it drops its focus; answers
    // whether the side was held, as the caller worked it out for each case.
    bool standDown(bool inEncounter, bool heldIfEnded, bool heldIfDropped, const std::function<void()>& dropFocus);
    void removal(const Participant& participant);

    std::map<std::uint64_t, std::uint64_t> survivorToZombie_;
    std::map<std::uint64_t, std::uint64_t> zombieToSurvivor_;
    EncounterPhase encounterPhase_ = EncounterPhase::idle;
    double encounterElapsed_ = 0;
    double encounterCooldownRemaining_ = initialEncounterCooldown;
    GlimmetParticipantHandle encounterSurvivor_;
    GlimmetParticipantHandle encounterZombie_;
    std::map<std::uint64_t, LiveOutcome> liveOutcomes_;
    UnitRandom randomUnit_;
    Host host_;
};

}  // namespace glimmets
