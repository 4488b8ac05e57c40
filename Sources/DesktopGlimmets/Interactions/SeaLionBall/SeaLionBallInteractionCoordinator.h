#pragma once

#include "Characters/SeaLion/SeaLionBallCatch.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class GlimmetHostCompanion;
class GlimmetInteractionControlled;
class SeaLionModel;
struct SeaLionPresentation;

// The sea lion's ball act. A Hopper or Ball the user lets go over the nose of a sea lion waiting on its
// stool is caught: the sea lion starts its act and the ball is taken over and pinned to the nose every
// frame, moved by the act's authored offset, until the act ends, either creature is grabbed, magnetised
// or put away, or the user clicks the ball off. While the user carries a ball, every waiting sea lion is
// told whether it is near and over the nose, so that it can watch it. One act at a time. Main thread only.
class SeaLionBallInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;

    static constexpr double heldBallHintRadius = 220;
    // A ball view without a design size of its own.
    static constexpr DesktopSize fallbackBallSize{104, 80};

    static void installIn(GlimmetRoster& roster);
    static SeaLionBallInteractionCoordinator* installed(const GlimmetRoster& roster);
    // What the Hopper and the Ball bring to their hosts: a click on one held on a nose knocks it off.
    static std::unique_ptr<GlimmetHostCompanion> makeKnockOffCompanion();

    // The user let the creature go: true when a sea lion caught it (its view is synced, no throw follows).
    bool tryCaptureOnUserRelease(Participant& ball, std::span<Participant* const> participants);
    // A click on the creature: true when it was the ball on the nose, which then drops off.
    bool tryKnockOff(Participant& ball);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    const SeaLionBallInteraction& interaction() const { return interaction_; }
    Participant* activeSeaLion() const { return activeSeaLion_.get(); }
    Participant* activeBall() const { return activeBall_.get(); }
    // The last act's end, none before the first.
    const std::optional<SeaLionBallTeardownReason>& lastTeardownReason() const { return lastTeardownReason_; }

    static bool isBallCreature(const Participant& participant);

private:
    struct Winner {
        Participant* seaLion = nullptr;
        SeaLionModel* model = nullptr;
    };
    Winner winningSeaLion(DesktopPoint ballPoint, std::span<Participant* const> among, const std::string& ballId) const;
    static void placeBall(Participant& ball, const Participant& seaLion, const SeaLionPresentation& presentation);
    // The act check: the reason the act must end, none while it goes on.
    static std::optional<SeaLionBallTeardownReason> failedCheck(const Participant& seaLion, const SeaLionModel& model,
                                                                const Participant& ball,
                                                                const GlimmetInteractionControlled& controlled);
    void reconcileActiveAct(std::span<Participant* const> participants);
    void refreshHeldBallHints(std::span<Participant* const> participants);
    void finishCapture(SeaLionBallTeardownReason reason);

    SeaLionBallInteraction interaction_;
    GlimmetParticipantHandle activeSeaLion_;
    GlimmetParticipantHandle activeBall_;
    bool isFinishing_ = false;
    std::optional<SeaLionBallTeardownReason> lastTeardownReason_;
};

}  // namespace glimmets
