#pragma once

#include "Characters/Guitarist/GuitaristState.h"
#include "Characters/Guitarist/GuitaristStringLightPreference.h"
#include "Hosting/GlimmetWalkingBody.h"
#include "Motion/MotionMath.h"
#include "VisualPerformance/VisualPerformanceRuntime.h"

#include <memory>
#include <optional>

namespace glimmets {

struct GuitaristTuning {
    double gravity = -1700;  // points/s², y up
    double landingDuration = 0.28;
    double airDragPerSecond = 0.02;  // fraction of horizontal speed lost per second in flight
    double walkSpeed = 42;
    double pauseDurationMin = 1.2;
    double pauseDurationMax = 3.5;
    double walkDurationMin = 2.0;
    double walkDurationMax = 5.5;
    double ambientModeDurationMin = 14;
    double ambientModeDurationMax = 24;
    bool operator==(const GuitaristTuning&) const = default;
};

// The Guitarist on the floor: pauses and walks in turns, rotates between three playing intensities,
// headbangs on request, and flies and lands like every creature. It also owns one visual performance
// (seen, never heard) that a caller prepares with a go time on the monotonic clock; while it counts
// down or runs, every step reconciles it and the Guitarist stays where it is.
class GuitaristModel : public GlimmetSteeredWalkingBody<GuitaristState> {
public:
    enum class GroundPhase { paused, walking };

    // Without a source, the shared system generator. Draws at creation: the first pause, the first
    // ambient-mode length, then the facing (left below 0.5).
    explicit GuitaristModel(GuitaristTuning tuning = {}, UnitRandom randomUnit = {});

    const std::optional<VisualPerformanceRuntimeSnapshot>& performanceSnapshot() const { return track_.snapshot(); }
    const GuitaristTuning& tuning() const { return tuning_; }
    // Expires with the model, so a view that outlives it leaves it alone.
    std::weak_ptr<const bool> lifetime() const { return alive_; }
    GuitaristChoreographyMode ambientMode() const { return ambientMode_; }
    double ambientPoseClock() const { return ambientPoseClock_; }
    bool isHeadbangEnabled() const { return isHeadbangEnabled_; }
    double headbangIntensity() const { return headbangIntensity_; }
    GroundPhase groundPhase() const { return groundPhase_; }
    double groundPhaseDuration() const { return groundPhaseDuration_; }
    double ambientModeDuration() const { return ambientModeDuration_; }

    bool isVisualPerformancePreparingOrActive() const;
    VisualPerformanceSessionPhase performancePhase() const { return track_.runtime().session().phase(); }
    double visualPerformanceOffset() const { return track_.runtime().session().visualOffset(); }
    const VisualPerformanceProfileID& activeVisualPerformanceProfileID() const { return track_.runtime().profile().id; }
    const VisualPerformanceRuntime& performanceRuntime() const { return track_.runtime(); }
    // High while headbanging, else the ambient mode.
    GuitaristChoreographyMode effectiveChoreographyMode() const;
    double landingProgress() const;

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetStandStillControlling: switching on ends a walk and zeroes the velocity in any state.
    void setStandStillEnabled(bool enabled) override;

    // Switching headbang on starts a fresh pause; the ambient mode and the performance are untouched.
    void setHeadbangEnabled(bool enabled);
    void toggleHeadbangEnabled() { setHeadbangEnabled(!isHeadbangEnabled_); }
    // Limited to [0, 1]; a value that is not finite sets 0.45.
    void setHeadbangIntensity(double value);

    // The shipped resource profile, or the foundation profile when that cannot be loaded. Both begin
    // only when idle or landing and answer whether the countdown started.
    bool beginVisualPerformance(double goEpoch, std::optional<double> visualOffset);
    bool beginFoundationPerformance(double goEpoch, std::optional<double> visualOffset);
    bool beginPerformance(const VisualPerformanceProfile& profile, double goEpoch, std::optional<double> visualOffset);
    // Stores the runtime's report; true when it differs from the stored one.
    bool reconcileVisualPerformance(double now);
    bool setVisualPerformanceOffset(double offset, double now);
    void stopVisualPerformance();
    void cancelVisualPerformance(VisualPerformanceInterruptionReason reason);
    void resetVisualPerformance();

    // The mode after `current`: the first of the other two (in declaration order) below 0.5.
    static GuitaristChoreographyMode nextAmbientMode(GuitaristChoreographyMode current, double unit);

private:
    void enterLanding() override;
    double draw(double a, double b);
    void startPause();
    void beginWalk();
    void advanceAmbient(double dt);
    DesktopPoint groundMotion(double dt);

    GuitaristTuning tuning_;
    GuitaristChoreographyMode ambientMode_ = GuitaristChoreographyMode::medium;
    double ambientPoseClock_ = 0;
    bool isHeadbangEnabled_ = false;
    double headbangIntensity_ = 0.45;
    double stateElapsed_ = 0;
    VisualPerformanceTrack track_;
    GroundPhase groundPhase_ = GroundPhase::paused;
    double groundElapsed_ = 0;
    double groundPhaseDuration_ = 0;
    double ambientModeElapsed_ = 0;
    double ambientModeDuration_ = 0;
    UnitRandom randomUnit_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace glimmets
