#pragma once

#include "Hosting/GlimmetResizeProfile.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

class GlimmetWindowController;
class PreferencesSuite;

// What the off-duty loungers' views (Vizud, Zavo) share: a 104 × 80 design at the pixel scale, a
// user size kept under "glimmet.user-display-scale.<species>" and refitted keeping the bottom centre,
// the desktop's reduce-motion reading for their peek clocks, and press, drag and throw.
class OffDutyLoungerView : public GlimmetContentView, public GlimmetUserResizable, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    // A scale change no larger than this is none.
    static constexpr double scaleChangeTolerance = 0.0001;
    using ReduceMotion = std::function<bool()>;

    static GlimmetResizeProfile resizeProfile() { return GlimmetResizeProfile::standard(); }

    // MARK: GlimmetContentView
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    GlimmetEdgeInsets contactFrameInsets() const override;

    // MARK: GlimmetUserResizable
    GlimmetResizeProfile userResizeProfile() const override { return resizeProfile(); }
    double userDisplayScale() const override;
    // Clamped to 0.75…2; with a host the panel is refitted keeping its bottom centre.
    void setUserDisplayScale(double scale) override;

protected:
    // Without a reading, motion is never reduced; without preferences, the host's are used.
    OffDutyLoungerView(std::string_view speciesID, ReduceMotion reduceMotion, PreferencesSuite* preferences);

    GlimmetWindowController* controller() const;
    PreferencesSuite* preferences() const;
    bool reducedMotion() const { return reduceMotion_(); }
    // The design size at the pixel-scale setting, before the user's size.
    DesktopSize basePanelSize() const;
    DesktopSize userScaled(DesktopSize size) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string_view speciesID_;
    ReduceMotion reduceMotion_;
    PreferencesSuite* preferences_ = nullptr;
    // Read from the preferences the first time they can be reached (the host brings them).
    mutable std::optional<double> storedUserDisplayScale_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
