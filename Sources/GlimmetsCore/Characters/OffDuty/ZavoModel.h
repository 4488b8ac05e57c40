#pragma once

#include "Characters/OffDuty/OffDutyLoungerModel.h"
#include "Characters/OffDuty/ZavoTuning.h"

#include <functional>
#include <string_view>

namespace glimmets {

// Zavo, the off-duty lounger: he idles, wanders, chills at a screen edge sipping his drink, drinks
// from his thermos and, when the shared off-duty token lets him (one prop gag at a time across all
// loungers), sets up a lawn chair, raises a mountain mug or eats lunch. The user pokes him with a
// click, toggles the lounge, sends him to an edge, makes him drink, grabs and throws him and attaches
// him to a window edge; Vizud's snow toss can hit him with a snowball. His timers advance by the whole
// step; only his motion is clamped to 0.05 s. Main thread only.
class ZavoModel final : public OffDutyLoungerModel<ZavoState, ZavoTuning> {
public:
    static constexpr std::string_view speciesID = "zavo";

    // The model's sources of chance and of the world; each has a default when left empty.
    struct Sources : OffDutyLoungerSources {
        std::function<ZavoState()> forcedAfterIdle;  // replaces the idle choice's chances (tests)
    };

    explicit ZavoModel(const ZavoTuning& tuning = {}, Sources sources = {});
    ZavoModel(const ZavoModel&) = delete;
    ZavoModel& operator=(const ZavoModel&) = delete;


    // Frames for the view.
    int walkFrame() const;
    int pokeFrame() const;
    int lawnChairDeployFrame() const { return 0; }
    int drinkFrame() const;
    // -1 outside the edge chill and between sips.
    int edgeChillFrame() const;
    int snowballImpactFrame() const;
    int mountainMugFrame() const;
    int lunchFrame() const;

    GlimmetActivityClass simulationActivityClass() const override;

    // On: into the lawn chair (with the token when it is free, without it when refused: the user asked).
    bool isLoungeToggleOn() const override { return loungeEnabled_; }
    void setLoungeEnabled(bool enabled) override;
    bool beginThermosDrink() override;

    // Vizud's snowball hits him; `facing` is his centre minus Vizud's. A repeat while hit answers false
    // and does not restart the hit.
    bool beginSnowballImpact(double facing);

private:
    void transition(ZavoState next) override;
    bool inChair() const override;
    void askForLounge() override;
    void endIdle() override;
    ZavoState nextStateAfterIdle();
    bool shouldBeginDrink();
    DesktopPoint stepState(double dt, double motionDt) override;

    std::function<ZavoState()> forcedAfterIdle_;
};

}  // namespace glimmets
