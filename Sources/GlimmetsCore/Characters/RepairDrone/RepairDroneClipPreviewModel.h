#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/MotionMath.h"
#include "Rendering/GlimmetAnimationPlayer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

enum class RepairDroneClipPreviewState { idle, grabbed, flying, landing };

// What the idle drone is doing: resting in its hover, or playing the arm cycle or the lens scan.
enum class RepairDroneIdleActivity { resting, repairing, scanning };

// The repair drone: it hovers at rest, and after each rest plays the next of its personality beats (a
// frame clip), returning to rest when the clip completes. It never moves itself while idle; grabbed,
// thrown and landed like any creature. A click plays the lens scan (guarded while held or dragged).
class RepairDroneClipPreviewModel final : public GlimmetBodyBehavior<RepairDroneClipPreviewState>,
                                          public GlimmetClickReacting {
public:
    // Seconds of the next rest.
    using RestGap = std::function<double()>;

    static constexpr double gravity = -1700;
    static constexpr double airDragPerSecond = 0.02;
    static constexpr double wallBounce = 0.4;

    // Without `firstRestGap` the first rest is drawn from `nextRestGap`. Resting entries of the beat list
    // are dropped; an empty list becomes [scanning, repairing]. Without a rest-gap source the rests are
    // drawn as the catalogue's drone draws them.
    RepairDroneClipPreviewModel(RestGap nextRestGap, std::optional<double> firstRestGap,
                                std::vector<RepairDroneIdleActivity> personalityBeats);

    // The catalogue's rests: uniform in [4, 8] s from the unit draw (the system generator when none).
    static RestGap uniformRestGap(UnitRandom randomUnit = {});

    RepairDroneIdleActivity idleActivity() const { return idleActivity_; }
    int frameIndex() const { return frameIndex_; }
    const std::optional<std::string>& frameID() const { return frameID_; }
    double landingElapsed() const { return landingElapsed_; }
    double hoverElapsed() const { return hoverElapsed_; }
    const std::vector<RepairDroneIdleActivity>& personalityBeats() const { return personalityBeats_; }
    int beatIndex() const { return beatIndex_; }
    double restGap() const { return restGap_; }

    bool isHovering() const { return state_ == RepairDroneClipPreviewState::idle; }
    // The place in the hover cycle, in [0, 1); 0 outside idle.
    double hoverPhase() const;

    // Start the lens scan or the arm cycle now; both refuse (false) unless the drone is idle and resting.
    // Beats started here do not move the beat rotation.
    bool beginLensScan();
    bool beginRepairBeat();

    GlimmetPresentation presentation() const override;

    void grab() override;
    void release(DesktopPoint velocity) override;

    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;

    GlimmetActivityClass simulationActivityClass() const override { return GlimmetActivityClass::realtime; }

    bool reactToClick() override { return beginLensScan(); }

private:
    void startBeat(RepairDroneIdleActivity beat);
    void startNextPersonalityBeat();
    void enterRest();
    void stepIdle(double dt);

    RepairDroneIdleActivity idleActivity_ = RepairDroneIdleActivity::resting;
    int frameIndex_ = 0;
    std::optional<std::string> frameID_;
    double landingElapsed_ = 0;
    double hoverElapsed_ = 0;
    GlimmetAnimationPlayer player_;
    RestGap nextRestGap_;
    std::vector<RepairDroneIdleActivity> personalityBeats_;
    int beatIndex_ = 0;
    double restElapsed_ = 0;
    double restGap_ = 0;
};

}  // namespace glimmets
