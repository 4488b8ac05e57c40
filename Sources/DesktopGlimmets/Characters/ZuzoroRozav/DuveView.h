#pragma once

#include "Characters/ZuzoroRozav/DuveModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

namespace glimmets {

// Duve's placeholder: navy body, red sash, straw kasa.
class PlaceholderDuveRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    struct Palette {
        QColor body;
        QColor sash;
        QColor hat;
    };

    PlaceholderDuveRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Palette palette();
    static Shapes shapes();
};

// Duve's sprites; every beat draws from the wayfarer frames.
class PixelArtDuveRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    explicit PixelArtDuveRenderer(std::string idleStem = "duve-idle");
    // The small poses, in canvas order.
    static const std::vector<std::string>& poseNames();
};

// Duve's view: the shared Zuzoro Rozav view over a DuveModel.
class DuveView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Duve's idle, grabbed, flying and landing sprites exist, otherwise
    // the placeholder; decided once.
    DuveView();
    DuveView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    DuveAction action() const { return static_cast<DuveAction>(presentation().action); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<DuveModel*>(&behavior); }
};

}  // namespace glimmets
