#pragma once

#include "Characters/Bobbleheads/BobbleheadRig.h"
#include "GrumpyCatGagPoses.h"
#include "GrumpyCatSoloGags.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/GlimmetFacing.h"
#include "Motion/MotionMath.h"
#include "SpringLoadedGrumpExpression.h"
#include "SpringLoadedGrumpIdentity.h"
#include "SpringLoadedGrumpLifeTypes.h"
#include "SpringLoadedGrumpTuning.h"

#include <functional>
#include <optional>

namespace glimmets {

// Optional delay sources, each returning seconds. A result that is not finite and above zero falls back
// to a uniform draw from the delay's own range (the living-stone micro act: to 12 s).
struct SpringLoadedGrumpDelays {
    std::function<double()> idleSurprise;
    std::function<double()> unblinkingMenace;
    std::function<double()> mightyRoar;
    std::function<double()> beautyEmergency;
    std::function<double()> royalCatastrophe;
    std::function<double()> tailBetrayal;
    std::function<double()> springLoadedShimmy;
    std::function<double()> grumbleAmbient;
    std::function<double()> munchAmbient;
    std::function<double()> scratchAmbient;
    std::function<double()> livingStoneMicro;
};

// The behaviour of every spring-mounted grump: a character on a damped spring above a pad. It is poked by
// a click (0.45 s late, so that a second click can change its resting face instead), pulled by the head,
// carried and thrown with its panel, and posed by the multi-cat gags. It keeps the head's offset, tilt and
// velocity for the view, chooses the face to show, and returns the panel's own motion per step (only in
// flight, or while Rirarez's spring walks to its chosen screen edge). Stand Still and the edge choice act on
// Rirarez's spring alone. Times come from the injected clock; every step counts at most 0.05 s.
class SpringLoadedGrumpModel final : public GlimmetBehavior,
                                     public GlimmetStandStillControlling,
                                     public GlimmetEdgeChillChoosing,
                                     public GlimmetSpringLoadedForm {
public:
    using Clock = std::function<double()>;

    // The spring all thirteen share.
    static const BobbleheadTuning rigTuning;
    // Points per second Rirarez's spring walks toward its edge; a yawn's spring-up kick.
    static constexpr double boosterEdgeWalkSpeed = 240;
    static constexpr double flightGravity = 1700;
    static constexpr double landingDuration = 0.22;
    // The dust a stretching or scratching gargoyle sheds with each micro act.
    static constexpr double livingStoneMicroDustStrength = 0.35;

    // `random` draws the default delays (a unit closure; none uses the system's generator).
    SpringLoadedGrumpModel(SpringLoadedGrumpIdentity identity, Clock clock, SpringLoadedGrumpDelays delays = {},
                           UnitRandom random = {});
    // A gargoyle dropped while hovered stops counting toward the shared stare.
    ~SpringLoadedGrumpModel() override;
    SpringLoadedGrumpModel(const SpringLoadedGrumpModel&) = delete;
    SpringLoadedGrumpModel& operator=(const SpringLoadedGrumpModel&) = delete;

    SpringLoadedGrumpIdentity identity() const { return identity_; }
    const SpringLoadedGrumpTuning& tuning() const { return tuning_; }
    DesktopPoint offset() const { return offset_; }
    DesktopPoint velocity() const { return velocity_; }
    double angle() const { return angle_; }
    SpringLoadedGrumpExpression defaultExpression() const { return defaultExpression_; }
    bool eyesClosed() const { return eyesClosed_; }
    bool isPoked() const { return isPoked_; }
    bool isSpringDragging() const { return isSpringDragging_; }
    bool motionPaused() const { return motionPaused_; }
    bool reducedMotion() const { return reducedMotion_; }
    const BobbleheadRig& rig() const { return rig_; }
    DesktopPoint flight() const { return flight_; }
    bool isBoosterEdgeChillPose() const { return isBoosterEdgeChillPose_; }

    bool ambientEnabled() const { return ambientEnabled_; }
    bool isMunchBugDevotionEnabled() const { return isMunchBugDevotionEnabled_; }
    bool isIdleSurpriseEnabled() const { return isIdleSurpriseEnabled_; }
    bool isRoyalRivalryEnabled() const { return isRoyalRivalryEnabled_; }
    bool isGreatYawnEnabled() const { return isGreatYawnEnabled_; }
    bool isSilentAgreementEnabled() const { return isSilentAgreementEnabled_; }
    bool isHissBattleEnabled() const { return isHissBattleEnabled_; }
    bool isUnblinkingMenaceEnabled() const { return isUnblinkingMenaceEnabled_; }
    bool isMightyRoarEnabled() const { return isMightyRoarEnabled_; }
    bool isBeautyEmergencyEnabled() const { return isBeautyEmergencyEnabled_; }
    bool isRoyalCatastropheEnabled() const { return isRoyalCatastropheEnabled_; }
    bool isTailBetrayalEnabled() const { return isTailBetrayalEnabled_; }
    bool isSpringLoadedShimmyEnabled() const { return isSpringLoadedShimmyEnabled_; }

    const std::optional<RoyalRivalryPose>& rivalryPose() const { return rivalryPose_; }
    const std::optional<GreatYawnPose>& yawnPose() const { return yawnPose_; }
    const std::optional<SilentAgreementPose>& agreementPose() const { return agreementPose_; }
    const std::optional<SilentAgreementPose>& hissPose() const { return hissPose_; }

    UnblinkingMenacePhase unblinkingMenacePhase() const { return unblinkingMenacePhase_; }
    const std::optional<UnblinkingMoth>& unblinkingMoth() const { return unblinkingMoth_; }
    MightyRoarPhase mightyRoarPhase() const { return mightyRoarPhase_; }
    const std::optional<MightyRoarFeather>& mightyRoarFeather() const { return mightyRoarFeather_; }
    BeautyEmergencyPhase beautyEmergencyPhase() const { return beautyEmergencyPhase_; }
    const std::optional<BeautyEmergencyProps>& beautyEmergencyProps() const { return beautyEmergencyProps_; }
    RoyalCatastrophePhase royalCatastrophePhase() const { return royalCatastrophePhase_; }
    const std::optional<RoyalCrown>& royalCrown() const { return royalCrown_; }
    TailBetrayalPhase tailBetrayalPhase() const { return tailBetrayalPhase_; }
    const std::optional<BetrayalTail>& betrayalTail() const { return betrayalTail_; }
    bool isSpringLoadedShimmyPlaying() const { return isSpringLoadedShimmyPlaying_; }
    GrumbletonFishTreatPhase fishTreatPhase() const { return fishTreatPhase_; }
    const std::optional<GrumbleAmbientAnimation>& grumbleAmbientAnimation() const { return grumbleAmbientAnimation_; }
    const std::optional<MunchAmbientAnimation>& munchAmbientAnimation() const { return munchAmbientAnimation_; }
    const std::optional<ScratchAmbientAnimation>& scratchAmbientAnimation() const { return scratchAmbientAnimation_; }
    const std::optional<ShimmyAmbientAnimation>& shimmyAmbientAnimation() const { return shimmyAmbientAnimation_; }

    // Scheduled starts (absolute clock times), for the gags' and ambients' own code and for tests.
    std::optional<double> nextIdleSurpriseAt() const { return nextIdleSurpriseAt_; }
    std::optional<double> nextUnblinkingMenaceAt() const { return nextUnblinkingMenaceAt_; }
    std::optional<double> nextMightyRoarAt() const { return nextMightyRoarAt_; }
    std::optional<double> nextBeautyEmergencyAt() const { return nextBeautyEmergencyAt_; }
    std::optional<double> nextRoyalCatastropheAt() const { return nextRoyalCatastropheAt_; }
    std::optional<double> nextTailBetrayalAt() const { return nextTailBetrayalAt_; }
    std::optional<double> nextSpringLoadedShimmyAt() const { return nextSpringLoadedShimmyAt_; }
    std::optional<double> nextGrumbleAmbientAt() const { return nextGrumbleAmbientAt_; }
    std::optional<double> nextMunchAmbientAt() const { return nextMunchAmbientAt_; }
    std::optional<double> nextScratchAmbientAt() const { return nextScratchAmbientAt_; }
    std::optional<double> nextLivingStoneMicroAt() const { return nextLivingStoneMicroAt_; }
    std::optional<double> livingStoneMicroStartedAt() const { return livingStoneMicroStartedAt_; }
    // +1 per micro act started; an odd count turns the next click reaction to the left.
    int livingStoneMicroVariation() const { return livingStoneMicroVariation_; }
    GrumbleAmbientAnimation nextGrumbleAmbient() const { return nextGrumbleAmbient_; }
    ScratchAmbientAnimation nextScratchAmbient() const { return nextScratchAmbient_; }
    bool stoneEyesObservationHovering() const { return stoneEyesObservationHovering_; }

    // What the view draws.
    SpringLoadedGrumpExpression displayedExpression() const;
    bool isAsleep() const;
    bool awaitsClickResolution() const { return pendingClickRemaining_.has_value(); }
    bool isIdleSurprisePlaying() const;
    bool isGreatYawnPlaying() const { return yawnPose_.has_value(); }
    bool isSilentAgreementPlaying() const { return agreementPose_.has_value(); }
    bool isHissBattlePlaying() const { return hissPose_.has_value(); }
    bool isUnblinkingMenacePlaying() const { return unblinkingMenacePhase_ != UnblinkingMenacePhase::waiting; }
    bool isMightyRoarPlaying() const { return mightyRoarPhase_ != MightyRoarPhase::waiting; }
    bool isBeautyEmergencyPlaying() const { return beautyEmergencyPhase_ != BeautyEmergencyPhase::waiting; }
    bool isRoyalCatastrophePlaying() const { return royalCatastrophePhase_ != RoyalCatastrophePhase::waiting; }
    bool isTailBetrayalPlaying() const { return tailBetrayalPhase_ != TailBetrayalPhase::waiting; }
    bool isGrumbleAmbientPlaying() const { return grumbleAmbientAnimation_.has_value(); }
    bool isMunchAmbientPlaying() const { return munchAmbientAnimation_.has_value(); }
    bool isScratchAmbientPlaying() const { return scratchAmbientAnimation_.has_value(); }
    bool isShimmyAmbientPlaying() const { return shimmyAmbientAnimation_.has_value(); }
    // The art frame an ambient animation shows instead of the face, if one plays (the first of grumble,
    // munch, scratch and shimmy). Stems point into constant frame tables.
    std::optional<std::string_view> grumbleAmbientStem() const;
    std::optional<std::string_view> munchAmbientStem() const;
    std::optional<std::string_view> scratchAmbientStem() const;
    std::optional<std::string_view> shimmyAmbientStem() const;
    std::optional<std::string_view> springLoadedAmbientStem() const;
    std::optional<MunchBugDevotionPresentation> munchBugDevotionPresentation() const;
    std::optional<BoredGargoyleMicroPose> livingStoneMicroPose() const;
    bool isLivingStoneMicroActPlaying() const { return livingStoneMicroPose().has_value(); }
    std::optional<BoredGargoyleStoneDustMoment> livingStoneDustMoment() const;
    bool isLivingStoneDustActive() const { return livingStoneDustMoment().has_value(); }
    bool isStoneEyesObservationActive() const;
    bool showsFishPlate() const;
    double fishPlateDrop() const;
    // Nothing moves, plays or waits: the host may skip redrawing and step it at the idle cadence.
    bool isQuiet() const;

    // GlimmetBehavior.
    bool isAirborne() const override { return isAirborne_; }
    bool isHeld() const override { return isHeld_; }
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return GlimmetPresentation{false, true, 1}; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { release({}); }
    void leaveSupport() override {}
    void applyContactImpulse(DesktopPoint) override {}
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override {}
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling, GlimmetEdgeChillChoosing: Rirarez's spring only.
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chosenEdgeChill_; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override;

    // GlimmetSpringLoadedForm.
    bool isBoosterSpring() const override { return identity_ == SpringLoadedGrumpIdentity::booster; }

    // The view's operations.
    void receiveClick();
    void beginSpringDrag();
    // The pointer's travel from the press, in design points.
    void updateSpringDrag(DesktopPoint delta);
    void endSpringDrag(DesktopPoint velocity);
    // The carried panel's origin at a clock time, once per frame while carried.
    void notePanelDrag(DesktopPoint point, double time);
    void setMotionPaused(bool paused);
    void setDefaultExpression(SpringLoadedGrumpExpression expression);
    void resetOrientation();
    void setStoneEyesObservationHovering(bool hovering);

    // The switches the host pushes every frame and the menu toggles. Pushing the current value changes
    // nothing.
    void setReducedMotionEnabled(bool enabled);
    void setAmbientEnabled(bool enabled);
    void setMunchBugDevotionEnabled(bool enabled);
    void setIdleSurpriseEnabled(bool enabled);
    void setRoyalRivalryEnabled(bool enabled);
    void setGreatYawnEnabled(bool enabled);
    void setSilentAgreementEnabled(bool enabled);
    void setHissBattleEnabled(bool enabled);
    void setUnblinkingMenaceEnabled(bool enabled);
    void setMightyRoarEnabled(bool enabled);
    void setBeautyEmergencyEnabled(bool enabled);
    void setRoyalCatastropheEnabled(bool enabled);
    void setTailBetrayalEnabled(bool enabled);
    void setSpringLoadedShimmyEnabled(bool enabled);

    // The multi-cat gags: who may join now, the poses they hand over (none lets go), and the spring-up at
    // the end of a great yawn.
    bool canPerformRoyalRivalry() const;
    bool canPerformGreatYawn() const;
    bool canPerformSilentAgreement() const;
    bool canPerformHissBattle() const;
    void setRivalryPose(std::optional<RoyalRivalryPose> pose);
    void setYawnPose(std::optional<GreatYawnPose> pose);
    void setAgreementPose(std::optional<SilentAgreementPose> pose);
    void setHissPose(std::optional<SilentAgreementPose> pose);
    void springFromGreatYawn();

private:
    enum class Hold { idle, grabbed, flying, landing };
    enum class IdleSurprisePhase { waiting, drooping, holding, settling };
    enum class SoloGag { unblinkingMenace, mightyRoar, beautyEmergency, royalCatastrophe, tailBetrayal };
    enum class Ambient { grumble, munch, scratch };

    double now() const;
    bool isGargoyle() const { return supportsSpringLoadedShimmy(identity_); }
    bool isBooster() const { return identity_ == SpringLoadedGrumpIdentity::booster; }
    bool motionRuns() const { return !motionPaused_; }
    bool isWalkingToEdge() const;
    bool anySoloGagPlaying() const;
    bool anyAmbientPlaying() const;
    bool blinkMayRun() const;
    bool joinsGag(bool joins, bool enabled) const;
    bool isEligibleBase() const;
    bool headIsFree() const;
    bool hasCoordinatorPose() const { return rivalryPose_ || yawnPose_ || agreementPose_ || hissPose_; }
    bool idleSurpriseAndFishWaiting() const;
    // Nothing holds, pulls, pokes or poses it, so an ambient animation may start or go on.
    bool isFreeForAmbient() const;
    bool mayRunLivingStoneMicroAct() const;

    double delay(const std::function<double()>& override, double lower, double upper) const;
    double soloGagDelay(SoloGag gag) const;
    bool ownsSoloGag(SoloGag gag) const;
    bool& soloGagEnabled(SoloGag gag);
    std::optional<double>& soloGagNextAt(SoloGag gag);
    void resetSoloGagPhase(SoloGag gag);
    void clearSoloGag(SoloGag gag, bool reschedule);
    void clearSoloGags(bool reschedule);
    void setSoloGagEnabled(SoloGag gag, bool enabled);

    bool ambientEligible(Ambient ambient) const;
    void clearAmbient(Ambient ambient, bool reschedule);
    void clearAmbients(bool reschedule);
    void scheduleAmbientIfNone(Ambient ambient);
    void scheduleLivingStoneMicroAct();
    void stopLivingStoneMicroAct(bool reschedule);
    void clearShimmy(bool reschedule);
    void scheduleShimmyIfNone();
    void restartIdleSurpriseTimer();

    void followRig(double dt);
    void followRigSinceLastFrame(double factor);
    void zeroHead();
    void poke();
    void stepAmbient(Ambient ambient);
    void stepLivingStoneMicroAct();
    void stepSpringLoadedShimmy();
    void stepSecretDance();
    void stepBlink(double dt);
    void stepHeadDrive(double dt);
    void stepTimedBehaviours();
    DesktopPoint stepHold(double dt);

    // The solo gags, the idle surprise and Grumbleton's fish treat (SpringLoadedGrumpModelSoloGags.cpp).
    bool isSoloGagPlaying(SoloGag gag) const;
    bool isUndisturbedForSoloGags() const;
    std::optional<double> soloGagElapsed(SoloGag gag, double& startedAt);
    void writeScriptedPose(const std::optional<SoloGagHeadPose>& pose);
    void stepUnblinkingMenace();
    void stepMightyRoar();
    void stepBeautyEmergency();
    void stepRoyalCatastrophe();
    void stepTailBetrayal();
    void stepIdleSurpriseGate();
    void stepIdleSurprise();
    void stepFishTreat();
    bool isFishTreatRunning() const { return fishTreatPhase_ != GrumbletonFishTreatPhase::waiting; }
    bool mayStartIdleSurprise(double t) const;
    void holdFishTreatClock();

    SpringLoadedGrumpIdentity identity_;
    SpringLoadedGrumpTuning tuning_;
    Clock clock_;
    SpringLoadedGrumpDelays delays_;
    UnitRandom random_;

    DesktopPoint offset_;
    DesktopPoint velocity_;
    double angle_ = 0;
    bool isHeld_ = false;
    bool isAirborne_ = false;
    SpringLoadedGrumpExpression defaultExpression_ = SpringLoadedGrumpExpression::idle;
    bool eyesClosed_ = false;
    bool isPoked_ = false;
    bool isSpringDragging_ = false;
    bool motionPaused_ = false;
    bool isStandStillEnabled_ = false;
    std::optional<GlimmetEdgeSide> chosenEdgeChill_;
    bool isBoosterEdgeChillPose_ = false;
    bool ambientEnabled_ = true;
    bool isMunchBugDevotionEnabled_ = true;
    bool reducedMotion_ = false;
    bool isIdleSurpriseEnabled_ = false;
    bool isRoyalRivalryEnabled_ = true;
    bool isGreatYawnEnabled_ = true;
    bool isSilentAgreementEnabled_ = true;
    bool isHissBattleEnabled_ = true;
    bool isUnblinkingMenaceEnabled_ = true;
    bool isMightyRoarEnabled_ = true;
    bool isBeautyEmergencyEnabled_ = true;
    bool isRoyalCatastropheEnabled_ = true;
    bool isTailBetrayalEnabled_ = true;
    bool isSpringLoadedShimmyEnabled_;
    std::optional<RoyalRivalryPose> rivalryPose_;
    std::optional<GreatYawnPose> yawnPose_;
    std::optional<SilentAgreementPose> agreementPose_;
    std::optional<SilentAgreementPose> hissPose_;

    UnblinkingMenacePhase unblinkingMenacePhase_ = UnblinkingMenacePhase::waiting;
    std::optional<UnblinkingMoth> unblinkingMoth_;
    MightyRoarPhase mightyRoarPhase_ = MightyRoarPhase::waiting;
    std::optional<MightyRoarFeather> mightyRoarFeather_;
    BeautyEmergencyPhase beautyEmergencyPhase_ = BeautyEmergencyPhase::waiting;
    std::optional<BeautyEmergencyProps> beautyEmergencyProps_;
    RoyalCatastrophePhase royalCatastrophePhase_ = RoyalCatastrophePhase::waiting;
    std::optional<RoyalCrown> royalCrown_;
    TailBetrayalPhase tailBetrayalPhase_ = TailBetrayalPhase::waiting;
    std::optional<BetrayalTail> betrayalTail_;
    bool isSpringLoadedShimmyPlaying_ = false;
    std::optional<GrumbleAmbientAnimation> grumbleAmbientAnimation_;
    std::optional<MunchAmbientAnimation> munchAmbientAnimation_;
    std::optional<ScratchAmbientAnimation> scratchAmbientAnimation_;
    std::optional<ShimmyAmbientAnimation> shimmyAmbientAnimation_;
    std::optional<double> livingStoneMicroStartedAt_;
    int livingStoneMicroVariation_ = 0;
    std::optional<double> livingStoneDustStartedAt_;
    double livingStoneDustStrength_ = 0;
    bool livingStoneDustIsInteractive_ = false;

    std::optional<double> pendingClickRemaining_;
    double pokedRemaining_ = 0;
    // The face a gargoyle's click holds while it is poked.
    std::optional<SpringLoadedGrumpExpression> pokedExpression_;
    bool stoneEyesObservationHovering_ = false;
    double blinkElapsed_ = 0;
    BobbleheadRig rig_;
    DesktopPoint dragOrigin_;
    DesktopPoint flight_;
    double landingElapsed_ = 0;
    Hold hold_ = Hold::idle;
    std::optional<DesktopPoint> lastPanelPoint_;
    std::optional<double> lastPanelTime_;
    DesktopPoint lastPanelVelocity_;
    bool hasPanelVelocity_ = false;

    std::optional<double> nextLivingStoneMicroAt_;
    std::optional<double> nextUnblinkingMenaceAt_;
    double unblinkingMenaceStartedAt_ = 0;
    std::optional<double> nextMightyRoarAt_;
    double mightyRoarStartedAt_ = 0;
    std::optional<double> nextBeautyEmergencyAt_;
    double beautyEmergencyStartedAt_ = 0;
    std::optional<double> nextRoyalCatastropheAt_;
    double royalCatastropheStartedAt_ = 0;
    std::optional<double> nextTailBetrayalAt_;
    double tailBetrayalStartedAt_ = 0;
    std::optional<double> nextSpringLoadedShimmyAt_;
    double springLoadedShimmyStartedAt_ = 0;
    bool hasPlayedShimmyAmbient_ = false;
    std::optional<double> nextGrumbleAmbientAt_;
    double grumbleAmbientStartedAt_ = 0;
    GrumbleAmbientAnimation nextGrumbleAmbient_ = GrumbleAmbientAnimation::readerScene;
    std::optional<double> nextMunchAmbientAt_;
    double munchAmbientStartedAt_ = 0;
    std::optional<double> nextScratchAmbientAt_;
    double scratchAmbientStartedAt_ = 0;
    ScratchAmbientAnimation nextScratchAmbient_ = ScratchAmbientAnimation::itchMagnet;
    std::optional<double> soloPauseStartedAt_;
    double unblinkingSwaySign_ = 1;

    IdleSurprisePhase idleSurprisePhase_ = IdleSurprisePhase::waiting;
    std::optional<double> nextIdleSurpriseAt_;
    double idleSurpriseSequenceStartedAt_ = 0;
    double idleSurpriseDroopEndsAt_ = 0;
    double idleSurpriseSnapAt_ = 0;
    std::optional<double> idleSurpriseSurpriseUntil_;
    double fishTreatStartedAt_ = 0;
    bool fishDidSpring_ = false;
    double fishTreatHeldElapsed_ = 0;
    bool fishTreatClockHeld_ = false;
    GrumbletonFishTreatPhase fishTreatPhase_ = GrumbletonFishTreatPhase::waiting;
    // How deep the sleepy nod drops: the spring's downward reach or the room above the floor.
    double floorNodTravel_ = 0;
};

}  // namespace glimmets
