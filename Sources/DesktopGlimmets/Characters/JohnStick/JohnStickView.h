#pragma once

#include "Characters/JohnStick/JohnStickModel.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerView.h"
#include "Runtime/Windowing/GlimmetOwnScaleResizable.h"

#include <QColor>
#include <memory>

namespace glimmets {

class PreferencesSuite;

using JohnStickRenderer = WalkerRenderer;

// JohnStick's placeholder: a dark body under a brown head with a green cap and a yellow badge, at fixed
// point sizes on the bottom centre whatever the panel's size; eyes shut (bars) while blinking and
// throughout a landing. Drawn facing right.
class PlaceholderJohnStickRenderer final : public WalkerPlaceholderRenderer {
public:
    static QColor outline() { return QColor::fromRgbF(0.06f, 0.06f, 0.06f); }
    static QColor body() { return QColor::fromRgbF(0.14f, 0.14f, 0.14f); }
    static QColor head() { return QColor::fromRgbF(0.42f, 0.28f, 0.16f); }
    static QColor cap() { return QColor::fromRgbF(0.22f, 0.42f, 0.22f); }
    static QColor badge() { return QColor::fromRgbF(0.92f, 0.78f, 0.18f); }

protected:
    bool mirrors(double facing) const override { return facing < 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;
};

// JohnStick's frames, facing right, every pose at the scale of the idle frame's canvas in any panel;
// a flying frame not decoded yet shows the grabbed one. The idle frame alone decides for pixel art.
class PixelArtJohnStickRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtJohnStickRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderJohnStickRenderer>(), art) {}
};

// JohnStick's view: a tall 112 × 168 figure at the pixel scale, times the user's own size (kept under
// "glimmet.user-display-scale.john-stick"). The gated press without a micro-scene notice; the eyes are
// the model's (its idle blink and its click blink), so the view has no clock of its own.
class JohnStickView final
    : public WalkerViewOf<WalkerView, JohnStickModel, PixelArtJohnStickRenderer, PlaceholderJohnStickRenderer>,
      public GlimmetOwnScaleResizable {
public:
    static constexpr DesktopSize tallDesignSize{112, 168};
    static constexpr WalkerViewStyle viewStyle{.microSceneNotice = WalkerViewStyle::MicroSceneNotice::never,
                                               .eyesFromModel = true};

    // Tests bring the renderer and the preferences (the pixel scale and the user's size); by default
    // the renderer chosen from the shipped art and the application's preferences.
    explicit JohnStickView(std::unique_ptr<JohnStickRenderer> renderer = nullptr,
                           std::shared_ptr<PreferencesSuite> defaults = nullptr);

    static GlimmetResizeProfile resizeProfile() { return GlimmetResizeProfile::standard(); }

    // The design at the pixel scale (about 150.77 × 352.8 at the large setting), times the user's size.
    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }

};

}  // namespace glimmets
