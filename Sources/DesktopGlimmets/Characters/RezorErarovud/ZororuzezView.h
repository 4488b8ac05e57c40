#pragma once

#include "Characters/RezorErarovud/SunglassesPenguinPlaceholder.h"
#include "Characters/RezorErarovud/ZororuzezModel.h"

namespace glimmets {

// Zororuzez drawn from shapes while his sprites are missing: the sunglasses penguin.
class PlaceholderZororuzezRenderer : public PlaceholderSunglassesPenguinRenderer {};

// Zororuzez's sprites: "zororuzez-idle", its blink, four walk frames, grabbed, flying, landing and the poses.
class PixelArtZororuzezRenderer : public PixelArtPersonalityPenguinRenderer {
public:
    explicit PixelArtZororuzezRenderer(PersonalityImages personalityImages = {}, bool usesInjectedLoader = false);
};

// Zororuzez's view: the shared penguin view over a ZororuzezModel, with one peek image per pose and no
// expression clock. A click nudges the shades (the host asks the model); the menu is its own.
class ZororuzezView : public PersonalityPenguinView {
public:
    static const PersonalityPenguinArt& art();
    // The peek image of a pose, whatever the face.
    static const std::string& windowPeekStem(WindowPeekPose pose);
    // The pixel-art renderer when the idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer();

    ZororuzezView();
    explicit ZororuzezView(std::unique_ptr<PersonalityPenguinRenderer> renderer,
                           GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));

    ZororuzezPersonalityPose personalityPose() const {
        return static_cast<ZororuzezPersonalityPose>(presentation().personalityPose);
    }

protected:
    const PersonalityPenguinModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const ZororuzezModel*>(&behavior);
    }
};

}  // namespace glimmets
