#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Windowing/GlimmetOwnUserScale.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <QPainter>
#include <QSizeF>

#include <memory>
#include <span>
#include <string_view>

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// What the street fighters' views share; each fighter's view adds its presentation, renderer and
// canvases. A press moved 4 points drags, a shorter one is a click. The panel is 104 × 80 (140 × 168 at
// the large pixel scale), widened to the current pose canvas and scaled by the user's size of the
// species; a state with a canvas of its own refits the panel around its bottom centre when it begins or
// ends. The "Objects" menu drops the fighter's props beside it. Main thread only.
class NeonGauntletFighterView : public GlimmetPointerContentView, public GlimmetUserResizable {
public:
    static constexpr DesktopSize designSize{104, 80};

    // The panel at scale 1: 104 × 80 below pixel scale 1.5, else 140 × 168, widened to a wider canvas.
    static DesktopSize fittedPanel(QSizeF canvas, double pixelScale);

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }

    GlimmetResizeProfile userResizeProfile() const override { return userScale_.profile(); }
    double userDisplayScale() const override { return userScale_.scale(); }
    void setUserDisplayScale(double scale) override { userScale_.set(scale, *this); }

    // Ends the prop removal mode and drops one prop of the kind beside the fighter (origin user). Nothing
    // without a window-controller host or a world-object coordinator.
    void dropFromContextMenu(GlimmetWorldObjectKind kind);

    // "Objects": a "Drop …" item per kind, enabled while the fighter is neither dragged nor magnet-held
    // and the coordinator may place the kind beside it, then the shared prop management items.
    static void appendObjectsMenu(QMenu& menu, GlimmetWindowController& controller,
                                  std::span<const GlimmetWorldObjectKind> kinds);

protected:
    NeonGauntletFighterView(std::string_view speciesID, std::shared_ptr<PreferencesSuite> defaults);

    // The pose canvas of what is drawn now.
    virtual QSizeF currentCanvas() const = 0;
    // After the presentation changed: refits the host when the state moved into or out of the states that
    // have a canvas of their own (a move between two of them does not).
    void settleOwnCanvas(bool hadOwnCanvas, bool hasOwnCanvas);
    GlimmetWindowController* controller() const;

private:
    GlimmetOwnUserScale userScale_;
};

// A fighter's view over his model, presentation and renderers: the model is copied into the
// presentation every step and the view redraws only when that changed; the renderer is chosen when the
// view is made. Another creature's model is ignored.
template <class Model, class Presentation, class Renderer, class PixelArtRenderer>
class NeonGauntletFighterViewOf : public NeonGauntletFighterView {
public:
    void applyBehavior(const GlimmetBehavior& behavior) override {
        const auto* model = dynamic_cast<const Model*>(&behavior);
        if (!model) return;
        const bool hadOwnCanvas = PixelArtRenderer::hasOwnCanvas(presentation_.state);
        if (!GlimmetViewDirty::apply(*this, Presentation::of(*model), presentation_)) return;
        ++redraws_;
        settleOwnCanvas(hadOwnCanvas, PixelArtRenderer::hasOwnCanvas(presentation_.state));
    }

    const Presentation& presentation() const { return presentation_; }
    const Renderer& renderer() const { return *renderer_; }
    int redrawCount() const { return redraws_; }

protected:
    NeonGauntletFighterViewOf(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<Renderer> renderer)
        : NeonGauntletFighterView(Model::speciesID, std::move(defaults)), renderer_(std::move(renderer)) {}

    QSizeF currentCanvas() const override { return PixelArtRenderer::poseCanvas(presentation_.state); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        renderer_->draw(painter, presentation_, QRectF(rect()));
    }

private:
    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
    int redraws_ = 0;
};

}  // namespace glimmets
