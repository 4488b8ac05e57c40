#pragma once

#include "Characters/Beaker/BeakerModel.h"
#include "Characters/Beaker/BeakerRenderers.h"
#include "Characters/Walker/WalkerView.h"

namespace glimmets {

// Beaker's view: the walker view with the gated press, its own ambient blink and the click eyes.
class BeakerView final : public WalkerViewOf<BlinkingWalkerView, BeakerModel> {
public:
    static constexpr WalkerViewStyle viewStyle{};

    // The pixel-art renderer when Beaker's four state frames exist, else the placeholder.
    static std::unique_ptr<BeakerRenderer> chooseRenderer(const WalkerArt& art = WalkerArt::shared());

    explicit BeakerView(std::unique_ptr<BeakerRenderer> renderer = nullptr,
                        GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
};

}  // namespace glimmets
