#pragma once

#include "OffDutyLoungerView.h"
#include "VizudRenderer.h"
#include "Characters/OffDuty/VizudWindowPeekAmbient.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"

#include <memory>
#include <optional>

namespace glimmets {

// Vizud's content view: his pose from VizudModel, a panel that grows for a taller chair and fits the
// thermos and snow-toss sheets, his own peek art (faces from an expression clock, a blink and the
// hanging swing from a VizudWindowPeekAmbient), press, drag and throw, and a user size kept under
// "glimmet.user-display-scale.vizud". His context menu is the default one, whose "Lounge", "Chill
// left", "Chill right", "Drink" and "Attach" sections his model's capabilities bring. It repaints only
// when what it copied from the model, or a peek clock's output, changed.
class VizudView final : public OffDutyLoungerFigureView<VizudFigure, VizudRenderer, PlaceholderVizudRenderer> {
public:
    // The renderer chosen from the shipped art, the desktop's reduce-motion setting, and the host's
    // preferences.
    VizudView();
    // Tests bring the renderer, the reduce-motion reading and the preferences.
    VizudView(std::unique_ptr<VizudRenderer> renderer, ReduceMotion reduceMotion, PreferencesSuite* preferences = nullptr);
    ~VizudView() override;

    // The sprite renderer when "vizud-idle" or the idle sheet exists, else the placeholder; decided once
    // per view.
    static std::unique_ptr<VizudRenderer> chooseRenderer();

    // MARK: GlimmetContentView
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // MARK: GlimmetAnimationTicking
    bool advanceAnimation(double deltaTime) override;

    const WindowPeekExpressionClock& peekExpression() const { return peekExpression_; }
    // The panel at the pixel scale before the user's size: 104 × 80, the chair's panel while a chair
    // image is ready, the thermos or snow-toss sheet's panel once its layout is ready.
    DesktopSize poseSize() const override;
    PixelArtImageRef peekImage() const override;
    // The expression a peek shows now: on a top edge the ambient blink, otherwise never a blink; on
    // the other edges the expression clock's face.
    WindowPeekExpression peekFace() const;

private:
    WindowPeekExpressionClock peekExpression_;
};

}  // namespace glimmets
