#pragma once

#include "Characters/RezorErarovud/SunglassesPenguinPlaceholder.h"
#include "Characters/RezorErarovud/RuriroModel.h"

namespace glimmets {

// Ruriro drawn from shapes while its sprites are missing: the same sunglasses penguin as Zororuzez.
class PlaceholderRuriroRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Ruriro's sprites: "ruriro-idle", its blink, four walk frames, grabbed, flying, landing and the poses.
class PixelArtRuriroRenderer : public PixelArtPersonalityPenguinRenderer {
public:
    explicit PixelArtRuriroRenderer(PersonalityImages personalityImages = {}, bool usesInjectedLoader = false);
};

// Ruriro's view: the shared penguin view over a RuriroModel, with one peek image per pose and no
// expression clock. A click startles it (the host asks the model); the menu is its own.
class RuriroView : public PersonalityPenguinView {
public:
    static const PersonalityPenguinArt& art();
    // The peek image of a pose, whatever the face.
    static const std::string& windowPeekStem(WindowPeekPose pose);
    // The pixel-art renderer when the idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer();

    RuriroView();
    explicit RuriroView(std::unique_ptr<PersonalityPenguinRenderer> renderer,
                           GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));

    RuriroPersonalityPose personalityPose() const {
        return static_cast<RuriroPersonalityPose>(presentation().personalityPose);
    }

protected:
    const PersonalityPenguinModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const RuriroModel*>(&behavior);
    }
};

}  // namespace glimmets
