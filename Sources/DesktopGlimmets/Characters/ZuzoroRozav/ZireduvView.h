#pragma once

#include "Characters/ZuzoroRozav/ZireduvModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

namespace glimmets {

// Zireduv's placeholder: a red body, a white mask pushed to one side, dark hair, two brown eyes.
class PlaceholderZireduvRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderZireduvRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Zireduv's sprites: the large art first (the core poses, the walk, one large pose per beat and the
// rest), then the small frames, crisp.
class PixelArtZireduvRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtZireduvRenderer();
};

// Zireduv's view: the shared Zuzoro Rozav view over a ZireduvModel, with "Drop Paper Slip".
class ZireduvView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Zireduv's idle, grabbed, flying and landing sprites exist, otherwise
    // the placeholder; decided once.
    ZireduvView();
    ZireduvView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    ZireduvAction action() const { return static_cast<ZireduvAction>(presentation().action); }

    void dropPaperSlipFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::paperSlip); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override {
        return dynamic_cast<ZireduvModel*>(&behavior);
    }
};

}  // namespace glimmets
