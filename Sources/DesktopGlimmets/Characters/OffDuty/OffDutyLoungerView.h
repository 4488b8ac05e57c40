#pragma once

#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Hosting/GlimmetResizeProfile.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

class GlimmetWindowController;
class PreferencesSuite;

// What the off-duty loungers' views (Vizud, Zavo, Vozeruzo) share: a 104 × 80 design at the pixel scale, a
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

    // Paints a ready peek image over the whole view, flush with the window edge; false (nothing painted)
    // without a pose or an image.
    bool paintPeek(QPainter& painter, std::optional<WindowPeekPose> pose, const PixelArtImageRef& image,
                   double facing);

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

// A lounger's view over its own figure and renderer: the copy of the model it shows, the peek clock that
// starts afresh with every new peek pose, a panel that follows the pose at the user's size, and the
// paint: the peek image once it is ready, else the figure (for a peek not ready yet, the pose for this
// frame).
template <class Figure, class Renderer, class PlaceholderRenderer>
class OffDutyLoungerFigureView : public OffDutyLoungerView {
public:
    // What the view copied from the model; two absent peeks are equal.
    struct Presentation {
        Figure figure;
        std::optional<WindowPeekPose> windowPeek;

        bool operator==(const Presentation&) const = default;
    };

    // MARK: GlimmetContentView
    DesktopSize preferredSize() const override { return userScaled(poseSize()); }

    const Presentation& presentation() const { return presentation_; }
    const VizudWindowPeekAmbient& peekAmbient() const { return peekAmbient_; }
    const Renderer& renderer() const { return *renderer_; }
    // The panel at the pixel scale before the user's size.
    virtual DesktopSize poseSize() const = 0;
    // The peek image the view would draw now; none without a pose or while it is not ready.
    virtual PixelArtImageRef peekImage() const = 0;

protected:
    // Without a renderer the placeholder draws.
    OffDutyLoungerFigureView(std::string_view speciesID, std::unique_ptr<Renderer> renderer,
                             ReduceMotion reduceMotion, PreferencesSuite* preferences,
                             VizudWindowPeekAmbient::Settings peekSettings)
        : OffDutyLoungerView(speciesID, std::move(reduceMotion), preferences),
          renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderRenderer>()),
          peekAmbient_(peekSettings),
          peekSettings_(peekSettings) {}

    // Keeps what was copied from the model and repaints when it changed.
    void present(const Presentation& next) {
        const std::optional<WindowPeekPose> appliedPeek = presentation_.windowPeek;
        if (!GlimmetViewDirty::apply(*this, next, presentation_)) return;
        if (next.windowPeek != appliedPeek) peekAmbient_ = VizudWindowPeekAmbient(peekSettings_);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (paintPeek(painter, presentation_.windowPeek, peekImage(), presentation_.figure.facing)) return;
        renderer_->draw(painter, presentation_.figure, QRectF(rect()));
    }

    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
    VizudWindowPeekAmbient peekAmbient_;

private:
    VizudWindowPeekAmbient::Settings peekSettings_;
};

}  // namespace glimmets
