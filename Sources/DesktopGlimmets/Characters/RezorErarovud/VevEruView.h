#pragma once

#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Characters/VevEru/VevEruModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>

#include <map>
#include <string>
#include <vector>

namespace glimmets {

// VevEru drawn from filled shapes, while its sprites are missing or not ready: a dark oval body, a
// white belly, an orange beak and two dark eye bars (strokes when closed). It rocks a little on its
// walk and squashes when grabbed, flying or landing.
class PlaceholderVevEruRenderer : public ZuzoroRozavRenderer {
public:
    struct Palette {
        QColor body;
        QColor belly;
        QColor beak;
        QColor eyes;
    };
    static Palette palette();
    // Radians about the feet: +0.03 on even walk frames, -0.03 on odd ones, 0 outside a walk.
    static double walkTilt(const ZuzoroRozavPresentation& presentation);
    // The vertical scale about the feet: 0.88 grabbed, 0.92 flying, 0.75 landing, 1 otherwise.
    static double squash(ZuzoroRozavState state);

    void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const override;
};

// VevEru's sprites, fitted whole into the rectangle and standing on its bottom edge. Personality
// frames come from the bundle (decoded in the background from the first draw on) or, for tests and
// tools, from a table handed in.
class PixelArtVevEruRenderer : public ZuzoroRozavRenderer {
public:
    using PersonalityImages = std::map<VevEruPersonalityPose, std::vector<PixelArtImageRef>>;

    explicit PixelArtVevEruRenderer(PersonalityImages personalityImages = {}, bool usesInjectedLoader = false)
        : personalityImages_(std::move(personalityImages)), usesInjectedLoader_(usesInjectedLoader) {}

    // The stem the presentation asks for first (before any fallback); empty for open-eyed idle.
    static std::string stem(const ZuzoroRozavPresentation& presentation);
    // The pose's clip frame (clamped), else its still image, else the idle image; with a table, the
    // pose's list alone.
    PixelArtImageRef personalityImage(VevEruPersonalityPose pose, int frame) const;

    bool usesInjectedLoader() const { return usesInjectedLoader_; }
    const PersonalityImages& personalityImages() const { return personalityImages_; }
    const PlaceholderVevEruRenderer& fallback() const { return fallback_; }

    void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const override;

private:
    PlaceholderVevEruRenderer fallback_;
    PersonalityImages personalityImages_;
    bool usesInjectedLoader_ = false;
    mutable bool startedBackgroundPreload_ = false;
};

// VevEru's view: the shared Zuzoro Rozav view over a VevEruModel. Its menu is its own (see
// VevEruContextMenu); while it peeks over a window it shows its peek art, placed by the art's
// measured margins so that the visible figure meets the window edge.
class VevEruView : public ZuzoroRozavView {
public:
    // The pixel-art renderer when VevEru's idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    VevEruView();
    VevEruView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink);

    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer();

    static const std::string& peekStem(WindowPeekPose pose);
    // Where a peek image goes in `bounds` (Qt coordinates, y down, before mirroring): scaled to fit,
    // centred; under a bottom edge the figure's top meets the view's top, on a top edge its feet the
    // view's bottom, on a side its left the view's left.
    static QRectF peekImageRect(WindowPeekPose pose, const VuziWindowPeekPads& pads, const QRectF& bounds);

    VevEruPersonalityPose personalityPose() const { return static_cast<VevEruPersonalityPose>(presentation().action); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override {
        return dynamic_cast<VevEruModel*>(&behavior);
    }
    bool drawInsteadOfRenderer(QPainter& painter, const QRectF& rect) const override;
};

}  // namespace glimmets
