#pragma once

#include "Characters/PeanutButterJelly/PeanutButterJellyMenuRequests.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyPairSequence.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyStandaloneModel.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace glimmets {

class GlimmetRoster;
class PeanutButterJellyCombinedModel;

// The sandwich reunion, only ever on the user's word. "Combine" on Peanut Butter or Jelly finds the
// other one free on the same screen (or has the application bring it beside the first), runs the two
// together, lets them reach and touch fingertips (0.7 + 0.4 + 0.35 s), then has the application
// replace both by the combined sandwich. "Separate" on that one lets it split, then has the application
// put it away and throw fresh halves apart. Either way round no new reunion or split starts for 5 s
// after a split or after the combined sandwich leaves. Main thread only.
class PeanutButterJellyInteractionCoordinator final : public GlimmetInteractionCoordinator,
                                                      public PeanutButterJellyMenuRequests {
public:
    using Participant = GlimmetInteractionParticipant;
    enum class SessionMode { choreography, combined, separating };

    // What the reunion needs of the application; the default one goes through the shared roster and
    // PeanutButterJellyTransform on the application's creature stage.
    class Stage {
    public:
        virtual ~Stage() = default;
        virtual bool hasTransformHost() = 0;
        // Shows the combined sandwich there and puts both halves away; none when it cannot.
        virtual Participant* presentCombined(DesktopPoint origin) = 0;
        virtual Participant* ensureStandaloneVisible(const std::string& speciesId, DesktopPoint origin) = 0;
        virtual bool canSummonStandalone(const std::string& speciesId) = 0;
        // From the combined sandwich's mid-x and bottom: fresh halves thrown apart, the combined one put away.
        virtual bool presentSeparated(DesktopPoint midBottom) = 0;
        // The visible frame of the creature's screen as "x:y:width:height".
        virtual std::string screenIdentifier(const Participant& creature) = 0;
        virtual void recordTransformAchievement() = 0;
    };

    static constexpr double postCompleteCooldown = 5;
    static constexpr double halfPanelWidth = 52;

    // No stage: the application's.
    explicit PeanutButterJellyInteractionCoordinator(std::unique_ptr<Stage> stage = nullptr,
                                                     PeanutButterJellyPairTuning tuning = {});
    ~PeanutButterJellyInteractionCoordinator() override;

    static void installIn(GlimmetRoster& roster);

    // The menus' requests, on any creature.
    bool canRequestActiveCombine(Participant& from, std::span<Participant* const> participants);
    bool requestCombine(Participant& from, std::span<Participant* const> participants);
    bool requestSeparation(Participant& from);

    // PeanutButterJellyMenuRequests
    bool canRequestActiveCombine(const PeanutButterJellyStandaloneView& view) override;
    void requestCombine(GlimmetWindowController& from, const GlimmetRoster::ParticipantList& participants) override;
    void requestSeparation(GlimmetWindowController& from) override;

    // GlimmetInteractionCoordinator
    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override { participantRemoved(participant); }
    void dismiss() override { cancelSession(nullptr); }

    bool hasSession() const { return session_ != nullptr; }
    std::optional<SessionMode> sessionMode() const;
    std::optional<PeanutButterJellyPairPhase> phase() const;
    double meetingX() const;
    double cooldownRemaining() const { return cooldownRemaining_; }
    Participant* sessionPeanutButter() const;
    Participant* sessionJelly() const;
    Participant* sessionCombined() const;

private:
    struct Session;

    bool isFreeStandalone(const Participant& p);
    Participant* findEligibleSameDisplayPartner(Participant& initiator, PeanutButterJellyStandaloneKind partnerKind,
                                                std::span<Participant* const> participants);
    bool canResolveCombinePair(Participant& from, std::span<Participant* const> participants);
    std::optional<std::pair<Participant*, Participant*>> resolveCombinePair(Participant& from,
                                                                           std::span<Participant* const> participants);
    void enterCurrentPhase(Session& session);
    bool applyCurrentPhase(Session& session);
    void placeAtApproach(Session& session);
    void commitTransform(Session& session);
    void commitSeparation(Participant& combined);
    void cancelSession(const Participant* removedParticipant);
    bool tickChoreography(Participant& source, double deltaTime);

    std::unique_ptr<Stage> stage_;
    PeanutButterJellyPairTuning tuning_;
    std::unique_ptr<Session> session_;
    double cooldownRemaining_ = 0;
    bool isCommittingTransform_ = false;
};

}  // namespace glimmets
