#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Characters/RezorErarovud/SunglassesPenguinPlaceholder.h"

#include <memory>
#include <string>

namespace glimmets {

// The sunglasses penguins (Ruriro, Zororuzez) differ only in their model, poses, placeholder class and
// art: the key of their sprites, their hanging peek image (empty: the bottom image) and their poses.
struct SunglassesPenguinArtNames {
    const char* key;
    const char* hangStem;
    const PersonalityPenguinPoseTable& (*poseTable)();
};

// A member's view: the shared penguin view over its model, with one peek image per pose and no
// expression clock. A click plays the model's click pose (the host asks the model); the menu is the
// member's own.
template <class Model, class Pose, class PlaceholderRenderer, const SunglassesPenguinArtNames& Names>
class SunglassesPenguinView : public PersonalityPenguinView {
public:
    using Placeholder = PlaceholderRenderer;
    // A member's sprites: "<key>-idle", its blink, four walk frames, grabbed, flying, landing and the poses.
    using PixelArt = PixelArtPenguinRendererOf<SunglassesPenguinView>;

    // The peek image of a pose, whatever the face.
    static const std::string& windowPeekStem(WindowPeekPose pose) {
        static const FixedWindowPeekStems stems(Names.key, Names.hangStem);
        return stems.stem(pose);
    }
    static const PersonalityPenguinArt& art() {
        static const PersonalityPenguinArt memberArt = PersonalityPenguinArt::named(
            Names.key, Names.poseTable(),
            [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); },
            false);
        return memberArt;
    }
    // The pixel-art renderer when the idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer() {
        return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArt>(),
                                                      std::make_unique<Placeholder>());
    }

    SunglassesPenguinView() : SunglassesPenguinView(chooseRenderer()) {}
    explicit SunglassesPenguinView(std::unique_ptr<PersonalityPenguinRenderer> renderer,
                                   GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : PersonalityPenguinView(art(), std::move(renderer), std::move(blink)) {}

    Pose personalityPose() const { return static_cast<Pose>(presentation().personalityPose); }

protected:
    const PersonalityPenguinModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const Model*>(&behavior);
    }
};

}  // namespace glimmets
