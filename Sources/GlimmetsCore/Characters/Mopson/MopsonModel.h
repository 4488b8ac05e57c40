#pragma once

#include "Characters/Mopson/MopsonFloorProp.h"
#include "Characters/Mopson/MopsonTuning.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/MotionMath.h"
#include "World/RareLifeSoloBeats.h"

#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

// Mopson the desk janitor: idles, walks the floor, plays short action clips, stages cleaning incidents
// (a dust bunny he first hunts down, a suspicious pixel, a wet floor), plays a duck gag and keeps the
// floor props that the window controller shows in panels of their own. The window controller calls
// noteWorldGeometry() before every step. Draws come from `random` (uniform in [0, 1), the system
// generator by default); the four next…Roll members replace one draw each, once. Main thread only.
class MopsonModel final : public GlimmetSteeredWalkingBody<MopsonState>, public RareLifeDuckGagBeat {
public:
    explicit MopsonModel(const MopsonTuning& tuning = {}, UnitRandom random = nullptr);
    // As the catalogue makes him: default tuning, and the duck gag left to the rare-life host.
    static std::unique_ptr<MopsonModel> catalogued(UnitRandom random = nullptr);

    const MopsonTuning& tuning() const { return tuning_; }
    MopsonDuckGagPhase duckGagPhase() const { return duckGagPhase_; }
    MopsonActionClip actionClip() const { return actionClip_; }
    MopsonIncidentKind incidentKind() const { return incidentKind_; }
    MopsonIncidentPhase incidentPhase() const { return incidentPhase_; }
    // In placement order; at most one of each kind.
    const std::vector<MopsonFloorProp>& floorProps() const { return floorProps_; }
    bool isAssistWindowActive() const { return assistWindowActive_; }

    // Mopson's own walking may start the duck gag; the catalogue turns it off so that only the
    // rare-life host offers it.
    bool autonomousRareLifeOffersEnabled = true;
    // One-shot replacements of the next draws (cleared when used).
    std::optional<double> nextDuckGagRoll;
    std::optional<double> nextInspectRoll;
    std::optional<double> nextIncidentRoll;
    std::optional<int> nextIncidentKindIndex;

    int walkFrame() const;
    int actionClipFrame() const;
    bool isDuckGagActive() const { return state_ == MopsonState::duckGag; }
    bool isActionClipActive() const { return state_ == MopsonState::actionClip; }
    bool isIncidentActive() const { return state_ == MopsonState::incident; }

    // Gates.
    bool hasDustBait() const;
    bool canBeginDuckGag() const;
    bool canBeginIncident() const { return canBeginDuckGag(); }
    bool canBeginDustBunnyHunt() const { return canBeginDuckGag(); }
    bool canBeginActionClip() const;

    // Starts; each answers false and changes nothing when refused.
    bool startActionClip(MopsonActionClip clip);
    bool startInspectGag() { return startActionClip(MopsonActionClip::inspect); }
    bool startDeadpanGag() { return startActionClip(MopsonActionClip::deadpan); }
    bool startSaluteGag() { return startActionClip(MopsonActionClip::salute); }
    bool startIncident(MopsonIncidentKind kind);
    // Puts the dust bait down (or marks it pending until geometry is known) and walks to it; the
    // dust-bunny incident starts when he reaches it.
    bool startDustBunnyHunt();
    // The user clicked the dust-assist prop: ends the dust bunny and salutes.
    bool acceptAssist();
    // The panel frame and the visible frame of its screen (the panel frame when there is none).
    void noteWorldGeometry(const DesktopRect& bodyFrame, const DesktopRect& playfield);

    // RareLifeDuckGagBeat
    bool canOfferDuckGag() const override;
    bool startDuckGag() override;
    bool isInDuckGag() const override { return isDuckGagActive(); }

    // GlimmetStandStillControlling
    void setStandStillEnabled(bool enabled) override;

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return state_ == MopsonState::walking && !standStill_; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void enterLanding() override;
    double draw();
    void resetTimers();  // the eight activity timers of a grab or throw
    void zeroWalkChecks();
    void enterIdle();
    void cancelRunningActivity();
    void cancelActionClip();
    void cancelDuckGag();
    void endIncident(bool leavesWetFloorSign);
    void prepareForStart();
    bool tryAmbientIncident(double roll, bool fromWalk);
    DesktopPoint stepIdle(double dt);
    DesktopPoint stepWalking(double dt);
    void advanceDuckGag(double dt);
    void advanceIncident(double dt);

    // Floor props.
    double floorLine() const;
    const MopsonFloorProp* firstProp(MopsonFloorPropKind kind) const;
    void removeProps(MopsonFloorPropKind kind);
    void placeProp(MopsonFloorPropKind kind);
    void placePendingProps();
    void pinPropsToFloor();
    void ageProps(double dt);
    void tryCollectDustBait();
    void clearDustBait();
    void openAssistWindow();
    void closeAssistWindow();
    DesktopPoint seekDisplacement(double dt);

    MopsonTuning tuning_;
    UnitRandom random_;
    MopsonDuckGagPhase duckGagPhase_ = MopsonDuckGagPhase::notice;
    MopsonActionClip actionClip_ = MopsonActionClip::inspect;
    MopsonIncidentKind incidentKind_ = MopsonIncidentKind::dustBunny;
    MopsonIncidentPhase incidentPhase_ = MopsonIncidentPhase::notice;
    std::vector<MopsonFloorProp> floorProps_;
    bool assistWindowActive_ = false;

    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double gagElapsed_ = 0;
    double actionClipElapsed_ = 0;
    double incidentElapsed_ = 0;
    double assistElapsed_ = 0;
    double walkCheckElapsed_ = 0;
    double incidentWalkCheckElapsed_ = 0;
    double timeSinceDuckGag_;
    double timeSinceInspect_;
    double timeSinceIncident_;
    int nextFloorPropID_ = 1;
    bool hasWorldGeometry_ = false;
    DesktopRect lastBodyFrame_;
    DesktopRect lastPlayfield_;
    bool pendingDustBaitSpawn_ = false;
    bool pendingWetFloorSignSpawn_ = false;
    bool pendingDustAssistSpawn_ = false;
};

}  // namespace glimmets
