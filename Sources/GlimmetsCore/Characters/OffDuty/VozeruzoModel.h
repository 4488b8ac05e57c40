#pragma once

#include "Characters/OffDuty/OffDutyLoungerModel.h"
#include "Characters/OffDuty/VozeruzoTuning.h"

#include <functional>
#include <string_view>

namespace glimmets {

// Vozeruzo, the lounging alligator of the off-duty loungers: between walks he chills at a screen edge
// sipping his drink, camouflages, drinks and, when the shared off-duty token lets him (one lawn chair
// at a time across all loungers), sets up a lawn chair and lounges in it. The user pokes him with a
// click, toggles the lounge, sends him to an edge, offers him the thermos, grabs and throws him and
// attaches him to a window edge. His timers advance by the whole step; only his motion is clamped to
// 0.05 s. Main thread only.
class VozeruzoModel final : public OffDutyLoungerModel<VozeruzoState, VozeruzoTuning> {
public:
    static constexpr std::string_view speciesID = "vozeruzo";
    // The length of a sip at the screen edge: the whole edge-chill sheet.
    static constexpr double sipDuration = VozeruzoTuning::edgeChillFrameCount * VozeruzoTuning::edgeChillFrameDuration;

    // The model's sources of chance and of the world; each has a default when left empty.
    struct Sources : OffDutyLoungerSources {
        std::function<VozeruzoState()> forcedAfterIdle;  // replaces the idle choice when present
    };

    explicit VozeruzoModel(const VozeruzoTuning& tuning = {}, Sources sources = {});
    VozeruzoModel(const VozeruzoModel&) = delete;
    VozeruzoModel& operator=(const VozeruzoModel&) = delete;

    double idleTargetDuration() const { return idleTargetDuration_; }
    double walkTargetDuration() const { return walkTargetDuration_; }

    // Frames for the view; each is 0 outside its state, the edge chill's -1 between sips.
    int walkFrame() const;
    int pokeFrame() const;
    int drinkFrame() const;
    int edgeChillFrame() const;

    GlimmetActivityClass simulationActivityClass() const override;

    // On also while a chair runs (not while he gets up). Turned on, he sits in the chair with the token
    // when it is free and without it when refused: the user asked.
    bool isLoungeToggleOn() const override;
    void setLoungeEnabled(bool enabled) override;
    bool beginThermosDrink() override;


private:
    void transition(VozeruzoState next) override;
    bool inChair() const override;
    void askForLounge() override;
    void prepareChairTargets();
    void endIdle() override;
    VozeruzoState nextStateAfterIdle();
    void beforeStep(double dt) override;
    DesktopPoint stepState(double dt, double motionDt) override;

    std::function<VozeruzoState()> forcedAfterIdle_;
    double camouflageTargetDuration_ = 0;
};

}  // namespace glimmets
