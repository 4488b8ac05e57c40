/*
 * Builds Crumpet as Beaker's walker in another colour. The placeholder is Beaker's figure filled
 * with Crumpet's green. The pixel-art renderer is fed Crumpet's frame names, with that placeholder
 * as its fallback. The view takes a given renderer or a chosen one.
 */
#pragma once

#include "Characters/Beaker/BeakerRenderers.h"
#include "Characters/Crumpet/CrumpetModel.h"
#include "Characters/Walker/WalkerView.h"

namespace glimmets {

using CrumpetRenderer = WalkerRenderer;

// Beaker's placeholder figure in Crumpet's darker green.
class PlaceholderCrumpetRenderer final : public PlaceholderBeakerRenderer {
public:
    static QColor crumpetBody() { return QColor::fromRgbF(0.25f, 0.55f, 0.28f); }
    PlaceholderCrumpetRenderer() : PlaceholderBeakerRenderer(crumpetBody()) {}
};

// Crumpet's frames, laid out and facing (left) as Beaker's.
class PixelArtCrumpetRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtCrumpetRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderCrumpetRenderer>(), art) {}
};

// Crumpet's view: Beaker's in every rule.
class CrumpetView final
    : public WalkerViewOf<BlinkingWalkerView, CrumpetModel, PixelArtCrumpetRenderer, PlaceholderCrumpetRenderer> {
public:
    static constexpr WalkerViewStyle viewStyle{};

    // A null renderer goes through givenOrChosen to get one picked; the blink defaults to
    // blinkTuning.
    explicit CrumpetView(std::unique_ptr<CrumpetRenderer> renderer = nullptr,
                        GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle, std::move(blink)) {}
};

}  // namespace glimmets
