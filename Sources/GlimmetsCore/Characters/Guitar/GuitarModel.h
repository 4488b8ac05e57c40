#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "VisualPerformance/VisualPerformanceRuntime.h"

#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

struct GuitarIdentity {
    static constexpr std::string_view speciesID = "guitar";
    static constexpr std::string_view displayName = "Guitar";
    // Where a host spawns it, right of the screen's centre. The catalogue does not list the Guitar, so
    // it has no factory row that would carry this.
    static constexpr double defaultXOffset = 280;
};

enum class GuitarState {
    idle,     // standing
    grabbed,  // held by the user
    flying,   // thrown or dropped, under gravity
    landing,  // the short squash after touching down
};

struct GuitarTuning {
    double gravity = -1700;  // points/s², y up
    double landingDuration = 0.22;
    double airDragPerSecond = 0.02;  // share of the horizontal speed lost per second in flight
    bool operator==(const GuitarTuning&) const = default;
};

// The felt Guitar: it stands, is grabbed and thrown, flies and lands, and never walks. It owns one
// silent visual performance that a caller prepares with a go time on the monotonic clock; while it
// counts down or runs, every step reconciles it with the clock (not with the summed steps). Anything
// that moves the Guitar cancels a running performance.
class GuitarModel final : public GlimmetBodyBehavior<GuitarState> {
public:
    explicit GuitarModel(GuitarTuning tuning = {});
    GuitarModel(const GuitarModel&) = delete;
    GuitarModel& operator=(const GuitarModel&) = delete;

    // Expires when the model goes, for a view that must not outlive-use it.
    std::weak_ptr<const bool> lifetime() const { return alive_; }

    const std::optional<VisualPerformanceRuntimeSnapshot>& performanceSnapshot() const { return track_.snapshot(); }
    const GuitarTuning& tuning() const { return tuning_; }

    double landingProgress() const;
    VisualPerformanceSessionPhase performancePhase() const { return track_.runtime().session().phase(); }
    bool isVisualPerformancePreparingOrActive() const;
    const VisualPerformanceProfileID& activeVisualPerformanceProfileID() const { return track_.runtime().profile().id; }
    const VisualPerformanceRuntime& performanceRuntime() const { return track_.runtime(); }

    // GlimmetBehavior
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // Both begin only when idle or landing, each with a fresh runtime, and answer whether the
    // countdown started. A profile that fails validation is replaced by the foundation profile.
    bool beginVisualPerformance(double goEpoch);
    bool beginFoundationPerformance(double goEpoch);
    // Stores the runtime's report; true when it differs from the stored one.
    bool reconcileVisualPerformance(double now);
    void stopVisualPerformance();
    void cancelVisualPerformance(VisualPerformanceInterruptionReason reason);
    void resetVisualPerformance();
    // The two begins above with any profile (tests hand it one that does not validate).
    bool beginPerformance(const VisualPerformanceProfile& profile, double goEpoch);

private:

    GuitarTuning tuning_;
    double stateElapsed_ = 0;
    VisualPerformanceTrack track_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace glimmets
