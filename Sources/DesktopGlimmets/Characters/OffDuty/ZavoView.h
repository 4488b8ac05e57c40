#pragma once

#include "ZavoRenderer.h"
#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Hosting/GlimmetResizeProfile.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <functional>
#include <memory>
#include <optional>

namespace glimmets {

class GlimmetWindowController;
class PreferencesSuite;

// Zavo's content view: his pose from ZavoModel, a panel that grows for taller or wider poses (the
// edge chill keeps its base size), his own peek art animated by a VizudWindowPeekAmbient while he
// peeks over a window, press, drag and throw, and a user size kept under
// "glimmet.user-display-scale.zavo". His context menu is the default one, whose "Lounge", "Chill
// left", "Chill right", "Drink" and "Attach" sections his model's capabilities bring. It repaints only
// when what it copied from the model, or the peek clock's frame, changed.
class ZavoView final : public GlimmetContentView, public GlimmetUserResizable, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    // A scale change no larger than this is none.
    static constexpr double scaleChangeTolerance = 0.0001;

    // What the view copied from the model; two absent peeks are equal.
    struct Presentation {
        ZavoFigure figure;
        std::optional<WindowPeekPose> windowPeek;

        bool operator==(const Presentation&) const = default;
    };
    using ReduceMotion = std::function<bool()>;

    // The renderer chosen from the shipped art, the desktop's reduce-motion setting, and the host's
    // preferences.
    ZavoView();
    // Tests bring the renderer, the reduce-motion reading and the preferences.
    ZavoView(std::unique_ptr<ZavoRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences = nullptr);
    ~ZavoView() override;

    // The sprite renderer when "zavo-idle" exists, else the placeholder; decided once per view.
    static std::unique_ptr<ZavoRenderer> chooseRenderer();
    static GlimmetResizeProfile resizeProfile() { return GlimmetResizeProfile::standard(); }

    // MARK: GlimmetContentView
    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    GlimmetEdgeInsets contactFrameInsets() const override;

    // MARK: GlimmetUserResizable
    GlimmetResizeProfile userResizeProfile() const override { return resizeProfile(); }
    double userDisplayScale() const override;
    // Clamped to 0.75…2; with a host the panel is refitted keeping its bottom centre.
    void setUserDisplayScale(double scale) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    const Presentation& presentation() const { return presentation_; }
    const VizudWindowPeekAmbient& peekAmbient() const { return peekAmbient_; }
    const ZavoRenderer& renderer() const { return *renderer_; }
    // The panel at the pixel scale before the user's size: 104 × 80, or larger for a pose whose
    // ready image is taller or wider than the standing pose.
    DesktopSize poseSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    PreferencesSuite* preferences() const;
    bool drawWindowPeek(QPainter& painter, WindowPeekPose pose) const;

    std::unique_ptr<ZavoRenderer> renderer_;
    ReduceMotion reduceMotion_;
    PreferencesSuite* preferences_ = nullptr;
    // Read from the preferences the first time they can be reached (the host brings them).
    mutable std::optional<double> storedUserDisplayScale_;
    Presentation presentation_;
    VizudWindowPeekAmbient peekAmbient_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
