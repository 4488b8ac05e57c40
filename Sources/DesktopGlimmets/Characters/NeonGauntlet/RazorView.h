#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterView.h"
#include "Characters/NeonGauntlet/RazorRenderer.h"

#include <memory>

class QMenu;

namespace glimmets {

// Razor in his panel: what his model shows, drawn by the renderer chosen when the view is made, and
// redrawn only when that changes. His trash-bin throw and his trash search stand on canvases of their own.
class RazorView final
    : public NeonGauntletFighterViewOf<RazorModel, RazorPresentation, RazorRenderer, PixelArtRazorRenderer> {
public:
    // `defaults` holds the pixel scale and his size (the app's preferences by default); without a
    // renderer the view chooses one from the art that exists.
    explicit RazorView(std::shared_ptr<PreferencesSuite> defaults = nullptr,
                       std::unique_ptr<RazorRenderer> renderer = nullptr);
    ~RazorView() override;

    // His menu: "Objects" with his three props and the management items.
    static void appendMenu(QMenu& menu, GlimmetWindowController& controller);
};

}  // namespace glimmets
