#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class GlimmetReturningPropFrameKind : std::uint8_t {
    travel,        // the prop in flight
    catchSupport,  // the moment the owner catches it
};

// What the prop's panel shows for one frame.
struct GlimmetReturningPropPresentationSample {
    bool isVisible = false;
    DesktopPoint position;  // the prop's centre
    double rotationRadians = 0;
    GlimmetReturningPropFrameKind frameKind = GlimmetReturningPropFrameKind::travel;

    // Shows nothing.
    static GlimmetReturningPropPresentationSample cleared() { return {}; }

    bool operator==(const GlimmetReturningPropPresentationSample&) const = default;
};

namespace GlimmetReturningPropPresentation {

// The prop's panel at scale 1.
inline constexpr DesktopSize designSize{48, 48};
// From this share of a return leg that touched the target, the owner's catch pose shows instead.
inline constexpr double catchHandOverProgress = 0.92;

GlimmetReturningPropPresentationSample sample(const GlimmetReturningPropSessionSample& from, double spinElapsed,
                                              double spinRadiansPerSecond, std::optional<double> frozenSpin);

}  // namespace GlimmetReturningPropPresentation

// Turns a flight's session samples into presentation samples, spinning the prop until it touches the
// target. Cleared until attach(). Main thread only; a tick allocates nothing.
class GlimmetReturningPropPresentationDriver final {
public:
    explicit GlimmetReturningPropPresentationDriver(double spinRadiansPerSecond)
        : spinRadiansPerSecond_(spinRadiansPerSecond) {}

    void attach();
    GlimmetReturningPropPresentationSample tick(const GlimmetReturningPropSessionSample& sessionSample,
                                                double deltaTime);
    void applyTeardownClear(bool shouldClear);
    void clear();
    bool hasActivePresentation() const { return !isCleared_; }

    double spinElapsed() const { return spinElapsed_; }
    const std::optional<double>& frozenSpinRadians() const { return frozenSpinRadians_; }
    bool isCleared() const { return isCleared_; }
    double spinRadiansPerSecond() const { return spinRadiansPerSecond_; }
    void setSpinRadiansPerSecond(double value) { spinRadiansPerSecond_ = value; }

private:
    double spinElapsed_ = 0;
    std::optional<double> frozenSpinRadians_;
    bool isCleared_ = true;
    double spinRadiansPerSecond_ = 0;
};

}  // namespace glimmets
