#pragma once

#include "Characters/ZuzoroRozav/ZadiModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

namespace glimmets {

// Zadi's placeholder: a green body, a red band at the waist, dark hair, two small eyes.
class PlaceholderZadiRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderZadiRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Zadi's sprites: the large art first (the core poses, the walk, one large pose per beat and the nap),
// then the small frames, crisp.
class PixelArtZadiRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtZadiRenderer();
};

// Zadi's view: the shared Zuzoro Rozav view over a ZadiModel, with "Place Gyoza".
class ZadiView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Zadi's idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    ZadiView();
    ZadiView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    ZadiAction action() const { return static_cast<ZadiAction>(presentation().action); }

    void placeGyozaFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::gyoza); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<ZadiModel*>(&behavior); }
};

}  // namespace glimmets
