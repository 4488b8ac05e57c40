#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Characters/RezorErarovud/ZevirizModel.h"

#include <QColor>

namespace glimmets {

// Zeviriz drawn from shapes while its sprites are missing: a dark oval body, a white belly, a brown
// flying cap, a red scarf streaming past the body, an orange beak and two eyes (strokes when closed).
// It rocks a little while it taxis and never squashes; the pose is not drawn.
class PlaceholderZevirizRenderer : public PersonalityPenguinRenderer {
public:
    struct Palette {
        QColor body;
        QColor belly;
        QColor cap;
        QColor scarf;
        QColor beak;
        QColor eyes;
    };
    static Palette palette();

    void draw(QPainter& painter, const PersonalityPenguinPresentation& presentation, const QRectF& rect) const override;
};

class ZevirizView;

// Zeviriz's sprites: "zeviriz-idle", its blink, six taxi frames, one image for the glide and the flight,
// the grabbed hand (else the plain grab) and landing, and the poses.
using PixelArtZevirizRenderer = PixelArtPenguinRendererOf<ZevirizView>;

// Zeviriz's view: the shared penguin view over a ZevirizModel, with the peek expression clock and its
// own peek images. It draws a taxi as the penguins' walk and a glide as their flight (the same
// sprites). A click salutes (the host asks the model); the menu is its own.
class ZevirizView : public PersonalityPenguinView {
public:
    using Placeholder = PlaceholderZevirizRenderer;

    static const PersonalityPenguinArt& art();
    // The pixel-art renderer when the idle, grabbed-hand, flying and landing sprites exist, otherwise
    // the placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer();
    // The shared state a Zeviriz state is drawn as.
    static PersonalityPenguinState shownState(ZevirizState state);

    ZevirizView();
    explicit ZevirizView(std::unique_ptr<PersonalityPenguinRenderer> renderer, ReduceMotion reduceMotion = {},
                         GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));

    ZevirizPersonalityPose personalityPose() const {
        return static_cast<ZevirizPersonalityPose>(presentation().personalityPose);
    }

protected:
    std::optional<PersonalityPenguinPresentation> ownPresentation(const GlimmetBehavior& behavior) const override;
};

}  // namespace glimmets
