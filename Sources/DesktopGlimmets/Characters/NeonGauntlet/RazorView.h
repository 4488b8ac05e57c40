#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterView.h"
#include "Characters/NeonGauntlet/RazorRenderer.h"

#include <memory>

class QMenu;

namespace glimmets {

// Razor in his panel: what his model shows, drawn by the renderer chosen when the view is made, and
// redrawn only when that changes. His trash-bin throw and his trash search stand on canvases of their own.
class RazorView final : public NeonGauntletFighterView {
public:
    // `defaults` holds the pixel scale and his size (the app's preferences by default); without a
    // renderer the view chooses one from the art that exists.
    explicit RazorView(std::shared_ptr<PreferencesSuite> defaults = nullptr,
                       std::unique_ptr<RazorRenderer> renderer = nullptr);
    ~RazorView() override;

    // A Razor model is copied; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const RazorPresentation& presentation() const { return presentation_; }
    const RazorRenderer& renderer() const { return *renderer_; }
    int redrawCount() const { return redraws_; }

    // His menu: "Objects" with his three props and the management items.
    static void appendMenu(QMenu& menu, GlimmetWindowController& controller);

protected:
    QSizeF currentCanvas() const override { return PixelArtRazorRenderer::poseCanvas(presentation_.state); }
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<RazorRenderer> renderer_;
    RazorPresentation presentation_;
    int redraws_ = 0;
};

}  // namespace glimmets
