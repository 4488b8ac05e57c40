#pragma once

#include "Characters/Beaker/BeakerModel.h"
#include "Characters/Beaker/BeakerRenderers.h"
#include "Characters/Walker/WalkerView.h"

namespace glimmets {

// Beaker's view: the walker view with the gated press, its own ambient blink and the click eyes.
class BeakerView final
    : public WalkerViewOf<BlinkingWalkerView, BeakerModel, PixelArtBeakerRenderer, PlaceholderBeakerRenderer> {
public:
    static constexpr WalkerViewStyle viewStyle{};

    explicit BeakerView(std::unique_ptr<BeakerRenderer> renderer = nullptr,
                       GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle, std::move(blink)) {}
};

}  // namespace glimmets
