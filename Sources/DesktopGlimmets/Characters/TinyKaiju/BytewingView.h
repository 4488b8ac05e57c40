#pragma once

#include "Characters/TinyKaiju/BytewingModel.h"
#include "TinyKaijuPlaceholderRenderer.h"
#include "TinyKaijuView.h"
#include "TinyKaijuWalkLayoutRenderer.h"

namespace glimmets {

// Bytewing without its art: an orange rounded block.
class PlaceholderBytewingRenderer final : public TinyKaijuPlaceholderRenderer {
public:
    PlaceholderBytewingRenderer()
        : TinyKaijuPlaceholderRenderer({Shape::roundedRectangle, 0.22, 0.16, 8, bodyColour()}) {}
    static QColor bodyColour() { return QColor(0xEB, 0x61, 0x2E); }
};

// Bytewing's frames, all pinned by their feet; the six walk frames share one layout. Its fire breath
// reaches well past its body, so the panel widens for it.
class PixelArtBytewingRenderer final : public TinyKaijuWalkLayoutRendererOf<PixelArtBytewingRenderer, BytewingAction> {
public:
    explicit PixelArtBytewingRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

    static const Stems& memberStems();
};

// Bytewing's view: sized by the art of the pose shown (the host refits the panel about its bottom
// centre after every change); "Actions" offers the wing stretch and the fire breath.
class BytewingView final : public TinyKaijuView {
public:
    // The pixel art when every one of `requiredStems()` exists, otherwise the placeholder; decided once.
    BytewingView();
    BytewingView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                 const TinyKaijuArt& art = TinyKaijuArt::shared());

    static const std::vector<std::string>& requiredStems();
    static std::unique_ptr<TinyKaijuRenderer> chooseRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared());

    BytewingAction action() const { return static_cast<BytewingAction>(presentation().action); }

protected:
    TinyKaijuWalkerModel* ownModel(GlimmetBehavior& behavior) const override {
        return dynamic_cast<BytewingModel*>(&behavior);
    }
    DesktopSize designSizeFor(const TinyKaijuPresentation& presentation) const override {
        return PixelArtBytewingRenderer::designSize(presentation.state,
                                                    static_cast<BytewingAction>(presentation.action), art());
    }
};

}  // namespace glimmets
