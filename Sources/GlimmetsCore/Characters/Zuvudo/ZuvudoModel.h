#pragma once

#include "Characters/Zuvudo/ZuvudoFetchPhase.h"
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Characters/Zuvudo/ZuvudoSpeechCadence.h"
#include "Characters/Zuvudo/ZuvudoState.h"
#include "Characters/Zuvudo/ZuvudoTuning.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetPeekingWalkingBody.h"
#include "Motion/MotionMath.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// Zuvudo, the guide dog: she idles and wanders along the floor, is petted with a "Woof!" when
// clicked, is grabbed and thrown, peeks over window edges and fetches her thrown bone when the fetch
// coordinator drives her through the fetch operations tick by tick (it moves her panel itself). She
// carries the first-run guide: the lessons that happen to her are recorded on the shared guide store,
// and her speech (guide prompts, hints, tips) is the bubble above her. Main thread only; the only
// random draw is the facing at creation.
class ZuvudoModel final : public GlimmetPeekingWalkingBody<ZuvudoState>,
                          public GlimmetClickReacting {
public:
    using ActivityPolicyProvider = ZuvudoSpeechCadence::ActivityPolicyProvider;

    // The provider answers the policy of the activity mode at each call (the normal mode's without
    // one). `randomUnit` is drawn once, for the facing (below 0.5 or not finite: left); the system
    // generator without one.
    explicit ZuvudoModel(ZuvudoTuning tuning = {}, ActivityPolicyProvider activityPolicy = {},
                         const UnitRandom& randomUnit = nullptr);

    const ZuvudoFetchPhase& fetchPhase() const { return fetchPhase_; }
    const ZuvudoSpeechBubbleState& speechBubble() const { return speech_.speechBubble(); }
    const ZuvudoTuning& tuning() const { return tuning_; }

    double idleElapsed() const { return idleElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double wanderElapsed() const { return wanderElapsed_; }
    double fetchBeatElapsed() const { return fetchBeatElapsed_; }
    double petElapsed() const { return petElapsed_; }

    bool isPetting() const { return state_ == ZuvudoState::petting; }
    bool isFetching() const { return !fetchPhase_.isNone(); }
    // Picking the bone up or carrying it back.
    bool isMouthHoldingBone() const;
    // 0 to 5 while walking, else 0.
    int walkFrame() const;

    // MARK: The first-run guide

    // Holds the store; nothing when it is the one already held.
    void enableFirstRunGuide(std::shared_ptr<ZuvudoGuideProgressStore> store);
    void restartFirstRunGuide();
    // The user opened her context menu (recorded before it shows).
    void recordGuideContextMenuOpened();
    bool isFirstRunGuideActive() const { return speech_.isFirstRunGuideActive(); }
    std::optional<ZuvudoGuideStep> firstRunGuideStep() const { return speech_.firstRunGuideStep(); }

    // MARK: GlimmetBehavior

    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { release(DesktopPoint{}); }
    // She falls as from a release, but nobody tossed her: the guide's lesson waits for the user (the host
    // also drops a new Zuvudo onto the floor this way).
    void leaveSupport() override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // MARK: Capabilities

    void setStandStillEnabled(bool enabled) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;

    // The click reaction: a "Woof!" and a short petting. Refused while peeking, fetching, held, in the
    // air or landing; petting again starts it over.
    bool beginPet();
    bool reactToClick() override { return beginPet(); }

    // MARK: The fetch, driven by the bone-fetch coordinator

    // Ignored while peeking, held, in the air or landing.
    void beginSeekingBone(const std::string& boneId);
    void beginWalkingToBone(const std::string& boneId);
    void beginPickingUp(const std::string& boneId);
    // True once the bone is in her mouth.
    bool advancePickup(double deltaTime);
    void beginReturning(const std::string& boneId, double presentX);
    void beginPresenting(const std::string& boneId);
    // True once the presentation is over (and on every later call until the fetch is cancelled).
    bool advancePresent(double deltaTime);
    // Runs the walk cycle while the coordinator walks her.
    void advanceFetchWalk(double deltaTime);
    void cancelFetch();

private:
    void enterLanding() override;
    void fall(DesktopPoint velocity);
    ZuvudoSpeechSituation speechSituation() const;
    void enterFetchWalk();
    void endPettingIfNeeded();
    void finishPetting();
    void zeroClocks();
    // idle, walk and wander clocks 0
    void zeroWalkClocks();

    ZuvudoTuning tuning_;
    ZuvudoSpeechCadence speech_;
    ZuvudoFetchPhase fetchPhase_;

    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double wanderElapsed_ = 0;
    double fetchBeatElapsed_ = 0;
    double petElapsed_ = 0;
};

}  // namespace glimmets
