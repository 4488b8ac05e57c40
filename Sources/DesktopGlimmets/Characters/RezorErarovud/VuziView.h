#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Characters/RezorErarovud/VuziModel.h"

#include <QColor>

namespace glimmets {

// Vuzi drawn from filled shapes while its sprites are missing: a grey head band, a dark oval body, a
// white belly, an orange beak and two black eyes (strokes when closed). It rocks a little on its walk
// and squashes when grabbed, flying or landing; the pose is not drawn.
class PlaceholderVuziRenderer : public PersonalityPenguinRenderer {
public:
    struct Palette {
        QColor head;
        QColor body;
        QColor belly;
        QColor beak;
        QColor eyes;
    };
    static Palette palette();

    void draw(QPainter& painter, const PersonalityPenguinPresentation& presentation, const QRectF& rect) const override;
};

class VuziView;

// Vuzi's sprites: "vuzi-idle", its blink, four walk frames, grabbed, flying, landing and the poses.
using PixelArtVuziRenderer = PixelArtPenguinRendererOf<VuziView>;

// Vuzi's view: the shared penguin view over a VuziModel. A click salutes (the host asks the model); the
// menu is its own (VuziContextMenu).
class VuziView : public PersonalityPenguinView {
public:
    using Placeholder = PlaceholderVuziRenderer;

    static const PersonalityPenguinArt& art();
    // The pixel-art renderer when Vuzi's idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer();

    VuziView();
    explicit VuziView(std::unique_ptr<PersonalityPenguinRenderer> renderer, ReduceMotion reduceMotion = {},
                      GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));

    VuziPersonalityPose personalityPose() const {
        return static_cast<VuziPersonalityPose>(presentation().personalityPose);
    }

protected:
    const PersonalityPenguinModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const VuziModel*>(&behavior);
    }
};

}  // namespace glimmets
