#pragma once

#include "Characters/SillyTurtles/DididaAction.h"
#include "Characters/SillyTurtles/SillyTurtleBody.h"
#include "Characters/SillyTurtles/SillyTurtleTuning.h"
#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "World/GlimmetWalkingSpeechCadence.h"
#include "World/GlimmetWalkingSpeechProviding.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Didida, the digging turtle. Shares the turtles' six states, throw, flight and landing; idles, then
// walks until something stops him, muttering field notes. His T-rex beat: he digs, a T-rex bursts out
// of the dig site, and he turns and flees at 2.6 times his speed, off the screen, ignoring the screen
// sides and Stand Still; the host reports the exit (or a watchdog ends the flee after 30 s), and each
// completed flee is told once to `onTrexFleeCompleted` with a new occurrence id. A grab or throw in any
// phase abandons the beat untold. Time steps are clamped to [0, 0.05] s; a step that is not positive
// changes nothing. The first facing draws from `systemRandom` (the system generator by default). Main
// thread only.
class DididaModel final : public SillyTurtleBody,
                          public GlimmetStandStillControlling,
                          public GlimmetWalkingSpeechProviding,
                          public GlimmetClickReacting,
                          public GlimmetWorldObjectApproaching,
                          public GlimmetWorldObjectCapabilityResponding,
                          public DididaDigSiteResponding {
public:
    using OccurrenceIDMaker = std::function<std::string()>;
    using FleeCompletion = std::function<void(const std::string& occurrenceID)>;

    // Without an occurrence-id maker each completed flee gets a new UUID.
    explicit DididaModel(const DididaTuning& tuning = SillyTurtleTunings::didida(),
                         OccurrenceIDMaker trexFleeOccurrenceID = nullptr, FleeCompletion onTrexFleeCompleted = nullptr,
                         UnitRandom systemRandom = nullptr);

    // SillyTurtlePropResponding, DididaDigSiteResponding
    SillyTurtleState state() const override { return state_; }
    double facing() const override { return facing_; }
    DididaTrexPhase trexPhase() const override { return trexPhase_; }
    std::optional<DesktopRect> digSiteAnchor() const override { return digSiteAnchor_; }
    void noteDigSiteAnchor(const DesktopRect& anchor) override { digSiteAnchor_ = anchor; }
    bool canBeginWorldObjectInteraction() const override;
    // Begins the T-rex beat at the stored anchor.
    bool beginExcavationFromObject() override;

    DididaAction action() const { return action_; }
    const DididaTuning& tuning() const { return tuning_; }
    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double fleeElapsed() const { return fleeElapsed_; }

    // Read by the host and the view.
    bool allowsOffscreenHorizontal() const { return trexPhase_ == DididaTrexPhase::flee; }
    bool isTrexEmergeActive() const { return trexPhase_ == DididaTrexPhase::surprise; }
    bool isTrexChaseActive() const { return trexPhase_ == DididaTrexPhase::flee; }
    bool isTrexSignatureActive() const { return trexPhase_ != DididaTrexPhase::inactive; }
    int walkFrame() const;
    int trexEmergeFrame() const;
    int trexChaseFrame() const;
    int actionFrame() const;
    double actionProgress() const;
    bool actionPoseVisible() const;
    std::string_view bodyAssetStem() const;

    // Not grabbed, flying or landing, and no T-rex beat running.
    bool canBeginAction() const;
    // Refused (false) unless an action may begin. The T-rex reveal begins the whole beat at the anchor
    // (the host supplies one later when none is given); any other action clears the anchor. An action
    // may cut into another action or a walk.
    bool startAction(DididaAction action, std::optional<DesktopRect> emergeAnchor = std::nullopt);
    // The host saw the chasing T-rex leave the screen: only while fleeing, he walks on at his own
    // speed the way he fled, and the completion is told.
    void completeTrexFleeOffscreen();

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    // A fleeing Didida runs on past the screen sides.
    void hitHorizontalBoundary() override;
    void land() override;

    // GlimmetStandStillControlling: switching on stops a walk and zeroes the velocity (a flying Didida
    // falls from rest), but never a flee.
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetWalkingSpeechProviding: off with every new model.
    bool isWalkingSpeechEnabled() const override { return walkingSpeech_.isEnabled(); }
    std::optional<std::string> walkingSpeechText() const override { return walkingSpeech_.text(); }
    void setWalkingSpeechEnabled(bool enabled) override;

    // GlimmetClickReacting: a dusty sneeze.
    bool reactToClick() override { return startAction(DididaAction::dustySneeze); }

    // GlimmetWorldObjectApproaching, GlimmetWorldObjectCapabilityResponding: dig sites.
    bool canBeginWorldObjectApproach() const override { return canBeginWorldObjectInteraction(); }
    double worldObjectApproachSpeed() const override { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::excavation};
    }

private:
    void beginAction(DididaAction action);
    void beginTrexSignature(std::optional<DesktopRect> anchor);
    void enterFleePhase();
    void zeroTimers();
    DesktopPoint stepAction(double deltaTime);

    DididaAction action_ = DididaAction::digSiteEngage;
    DididaTrexPhase trexPhase_ = DididaTrexPhase::inactive;
    std::optional<DesktopRect> digSiteAnchor_;
    DididaTuning tuning_;
    double idleElapsed_ = 0;
    double walkElapsed_ = 0;
    double actionElapsed_ = 0;
    double landingElapsed_ = 0;
    double fleeElapsed_ = 0;
    GlimmetWalkingSpeechCadence walkingSpeech_;
    GlimmetWalkingSpeechCadence::LineAt lineAt_;
    OccurrenceIDMaker trexFleeOccurrenceID_;
    FleeCompletion onTrexFleeCompleted_;
};

}  // namespace glimmets
