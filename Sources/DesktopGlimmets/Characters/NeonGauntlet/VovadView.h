#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterView.h"
#include "Characters/NeonGauntlet/VovadRenderer.h"

#include <memory>

class QMenu;

namespace glimmets {

// Vovad in his panel: what his model shows, drawn by the renderer chosen when the view is made, and
// redrawn only when that changes. His grab and his trash-bin beat stand on canvases of their own.
class VovadView final
    : public NeonGauntletFighterViewOf<VovadModel, VovadPresentation, VovadRenderer, PixelArtVovadRenderer> {
public:
    // `defaults` holds the pixel scale and his size (the app's preferences by default); without a
    // renderer the view chooses one from the art that exists.
    explicit VovadView(std::shared_ptr<PreferencesSuite> defaults = nullptr,
                       std::unique_ptr<VovadRenderer> renderer = nullptr);
    ~VovadView() override;

    // His menu: "Objects" with his two props and the management items.
    static void appendMenu(QMenu& menu, GlimmetWindowController& controller);
};

}  // namespace glimmets
