#pragma once

#include "Characters/ZuzoroRozav/DizuModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

namespace glimmets {

// Dizu's placeholder: a brown body, a big white beard, two small dark eyes above it.
class PlaceholderDizuRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderDizuRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Dizu's sprites: the large art first (the core poses, the walk, one large pose per beat and the nap),
// then the small frames, crisp.
class PixelArtDizuRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtDizuRenderer();
};

// Dizu's view: the shared Zuzoro Rozav view over a DizuModel, with "Place Tea…", whose spot the user
// picks.
class DizuView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Dizu's idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    DizuView();
    DizuView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    DizuAction action() const { return static_cast<DizuAction>(presentation().action); }

    void placeTeaFromContextMenu() { beginObjectPlacementFromContextMenu(GlimmetWorldObjectKind::tea); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<DizuModel*>(&behavior); }
};

}  // namespace glimmets
