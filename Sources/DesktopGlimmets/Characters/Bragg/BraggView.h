#pragma once

#include "Characters/Bragg/BraggModel.h"
#include "Characters/Walker/BandedWalkerPlaceholder.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerView.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetOwnScaleResizable.h"

#include <QColor>

namespace glimmets {

using BraggRenderer = WalkerRenderer;

// Bragg's placeholder: a rust-red rounded body with a pale band across the helmet and two small eyes
// (none while shut); drawn facing right.
class PlaceholderBraggRenderer final : public BandedWalkerPlaceholderRenderer {
public:
    static QColor body() { return QColor(0xB8, 0x47, 0x29); }
    static QColor band() { return QColor(0xD9, 0xD1, 0xBF); }

    PlaceholderBraggRenderer() : BandedWalkerPlaceholderRenderer({24, 8, 10, 6, 36, 18, 4, 28, body(), band()}) {}
};

// Bragg's frames, facing right: the five stills, a six-frame walk and the five-frame boast; cropped to
// the figure in the compact panel, on one shared pose canvas in the enlarged one.
class PixelArtBraggRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtBraggRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderBraggRenderer>(), art) {}
};

// Bragg's view: the gated press (a running micro-scene hears of the drag when it begins), its own
// ambient blink (shut only in idle, never in a boast), and a size of the user's kept under its species'
// id that scales the 104 × 80 panel (140 × 168 at the large pixel scale).
class BraggView final
    : public WalkerViewOf<BlinkingWalkerView, BraggModel, PixelArtBraggRenderer, PlaceholderBraggRenderer>,
      public GlimmetOwnScaleResizable {
public:
    static constexpr WalkerViewStyle viewStyle{.microSceneNotice = WalkerViewStyle::MicroSceneNotice::atDragStart};

    // `defaults` holds the user's choices (the pixel scale, Bragg's size); by default the app's preferences.
    explicit BraggView(std::shared_ptr<PreferencesSuite> defaults = nullptr,
                       std::unique_ptr<BraggRenderer> renderer = nullptr,
                       GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));

    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
};

}  // namespace glimmets
