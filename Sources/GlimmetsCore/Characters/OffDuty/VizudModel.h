#pragma once

#include "Characters/OffDuty/OffDutyLoungerModel.h"
#include "Characters/OffDuty/VizudTuning.h"

#include <functional>
#include <string_view>

namespace glimmets {

// Vizud, the off-duty penguin in blue goggles: he idles, wanders, chills against a screen edge, drinks
// from his thermos and, when the shared off-duty token lets him (one prop gag at a time across all
// loungers), unfolds a lawn chair and lounges in it. Near a Zavo the snow-toss coordinator has him
// throw a snowball. The user pokes him with a click, toggles the lounge, sends him to an edge, makes
// him drink, grabs and throws him and attaches him to a window edge. His timers advance by the whole
// step; only his motion is clamped to 0.05 s. Main thread only.
class VizudModel final : public OffDutyLoungerModel<VizudState, VizudTuning> {
public:
    static constexpr std::string_view speciesID = "vizud";

    // The model's sources of chance and of the world; each has a default when left empty.
    struct Sources : OffDutyLoungerSources {
        std::function<bool()> forcedLawnChairRoll;  // decides the chair offer alone when present (tests)
    };

    explicit VizudModel(const VizudTuning& tuning = {}, Sources sources = {});
    VizudModel(const VizudModel&) = delete;
    VizudModel& operator=(const VizudModel&) = delete;

    double snowTossCooldownRemaining() const { return snowTossCooldownRemaining_; }
    double idleTargetDuration() const { return idleTargetDuration_; }
    double walkTargetDuration() const { return walkTargetDuration_; }
    double edgeChillTargetDuration() const { return edgeChillTargetDuration_; }
    double lawnChairLoungeTargetDuration() const { return lawnChairLoungeTargetDuration_; }

    // Frames for the view; each is 0 outside its state.
    int idleFrame() const;
    int walkFrame() const;
    int edgeChillFrame() const;
    int pokeFrame() const;
    int lawnChairDeployFrame() const;
    int grabbedFrame() const;
    int thermosDrinkFrame() const;
    int snowTossFrame() const;

    GlimmetActivityClass simulationActivityClass() const override;

    // On also while a chair runs (not while it folds). Turned on, he unfolds the chair as soon as the
    // token is his, retrying on every step.
    bool isLoungeToggleOn() const override;
    void setLoungeEnabled(bool enabled) override;
    bool beginThermosDrink() override;

    // The snowball throw, turned towards `facing` (0 keeps his facing); at most one every 45 s.
    bool beginSnowToss(double facing);

private:
    void transition(VizudState next) override;
    bool inChair() const override;
    void askForLounge() override;
    void endIdle() override;
    bool shouldBeginLawnChair();
    void beforeStep(double dt) override;
    DesktopPoint stepState(double dt, double motionDt) override;

    std::function<bool()> forcedLawnChairRoll_;
    double idleAnimElapsed_ = 0;
    double grabbedElapsed_ = 0;
    double edgeChillAnimElapsed_ = 0;
    double snowTossCooldownRemaining_ = 0;
};

}  // namespace glimmets
