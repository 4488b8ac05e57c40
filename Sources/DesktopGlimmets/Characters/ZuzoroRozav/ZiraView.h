#pragma once

#include "Characters/ZuzoroRozav/ZiraModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"

#include <string>
#include <vector>

namespace glimmets {

// Zira's placeholder: a brown body, a red scarf at the shoulder, dark hair, two small eyes.
class PlaceholderZiraRenderer : public ZuzoroRozavPlaceholderRenderer {
public:
    PlaceholderZiraRenderer() : ZuzoroRozavPlaceholderRenderer(shapes()) {}
    static Shapes shapes();
};

// Zira's sprites. The large art first: the core poses (also under their names without "-pixel"),
// the walk (falling back to the small walk frame, drawn just as smoothly), the personality poses, the
// meal and the nap. Then the small frames, crisp: four dangling frames while held, one pose per beat.
class PixelArtZiraRenderer : public ZuzoroRozavPixelArtRenderer {
public:
    PixelArtZiraRenderer();

    // "zira-walk-01" to "zira-walk-06" for walk frames 0 to 5.
    static const std::vector<std::string>& walkStems();
    // The small poses whose first decodable one gives the shared canvas.
    static const std::vector<std::string>& poseNames();
};

// Zira's view: the shared Zuzoro Rozav view over a ZiraModel, with "Place Food".
class ZiraView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when Zira's idle, grabbed, flying and landing sprites exist, otherwise
    // the placeholder; decided once.
    ZiraView();
    ZiraView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    ZiraAction action() const { return static_cast<ZiraAction>(presentation().action); }
    int grabbedFrame() const { return presentation().grabbedFrame; }

    void placeFoodFromContextMenu() { placeObjectFromContextMenu(GlimmetWorldObjectKind::food); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<ZiraModel*>(&behavior); }
};

}  // namespace glimmets
