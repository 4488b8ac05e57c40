#pragma once

#include "Characters/Grok/GrokModel.h"
#include "Characters/Walker/BandedWalkerPlaceholder.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerView.h"

#include <QColor>

namespace glimmets {

using GrokRenderer = WalkerRenderer;

// Grok's placeholder: a brown rounded body with a lighter band across the head and two small eyes
// (none while shut); drawn facing right.
class PlaceholderGrokRenderer final : public BandedWalkerPlaceholderRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0.45f, 0.32f, 0.22f); }
    static QColor band() { return QColor::fromRgbF(0.55f, 0.38f, 0.25f); }

    PlaceholderGrokRenderer() : BandedWalkerPlaceholderRenderer({22, 8, 12, 4, 34, 22, 6, 26, body(), band()}) {}
};

// Grok's frames, facing right: cropped to the figure in the compact panel, on one shared pose canvas
// in the enlarged one.
class PixelArtGrokRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtGrokRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderGrokRenderer>(), art) {}
};

// Grok's view: the drag begins at the press (a click is never reported), with its own ambient blink
// and a walk frame.
class GrokView final
    : public WalkerViewOf<BlinkingWalkerView, GrokModel, PixelArtGrokRenderer, PlaceholderGrokRenderer> {
public:
    static constexpr WalkerViewStyle viewStyle{.press = WalkerViewStyle::Press::immediate};

    explicit GrokView(std::unique_ptr<GrokRenderer> renderer = nullptr,
                     GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle, std::move(blink)) {}
};

}  // namespace glimmets
