#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Characters/RezorErarovud/SunglassesPenguinPlaceholder.h"

#include <memory>
#include <string>

namespace glimmets {

// The sunglasses penguins (Ruriro, Zororuzez) differ only in their model, poses, placeholder class and
// art. A member's look derives from this and adds its art `key` and its hanging peek image `hangStem`
// (empty: the bottom image).
template <class ModelType, class PoseType, class PlaceholderType, const PersonalityPenguinPoseTable& (*PoseTable)()>
struct SunglassesPenguinLook {
    using Model = ModelType;
    using Pose = PoseType;
    using Placeholder = PlaceholderType;
    static const PersonalityPenguinPoseTable& poseTable() { return PoseTable(); }
};

template <class Member>
class SunglassesPenguinView;

// A member's sprites: "<key>-idle", its blink, four walk frames, grabbed, flying, landing and the poses.
template <class Member>
class PixelArtSunglassesPenguinRenderer : public PixelArtPersonalityPenguinRenderer {
public:
    explicit PixelArtSunglassesPenguinRenderer(PersonalityImages personalityImages = {},
                                               bool usesInjectedLoader = false)
        : PixelArtPersonalityPenguinRenderer(SunglassesPenguinView<Member>::art(),
                                             std::make_unique<typename Member::Placeholder>(),
                                             std::move(personalityImages), usesInjectedLoader) {}
};

// A member's view: the shared penguin view over its model, with one peek image per pose and no
// expression clock. A click plays the model's click pose (the host asks the model); the menu is the
// member's own.
template <class Member>
class SunglassesPenguinView : public PersonalityPenguinView {
public:
    // The peek image of a pose, whatever the face.
    static const std::string& windowPeekStem(WindowPeekPose pose) {
        static const FixedWindowPeekStems stems(Member::key, Member::hangStem);
        return stems.stem(pose);
    }
    static const PersonalityPenguinArt& art() {
        static const PersonalityPenguinArt memberArt = PersonalityPenguinArt::named(
            Member::key, Member::poseTable(),
            [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); }, false);
        return memberArt;
    }
    // The pixel-art renderer when the idle, grabbed, flying and landing sprites exist, otherwise the
    // placeholder; decided once.
    static std::unique_ptr<PersonalityPenguinRenderer> chooseRenderer() {
        return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtSunglassesPenguinRenderer<Member>>(),
                                                      std::make_unique<typename Member::Placeholder>());
    }

    SunglassesPenguinView() : SunglassesPenguinView(chooseRenderer()) {}
    explicit SunglassesPenguinView(std::unique_ptr<PersonalityPenguinRenderer> renderer,
                                   GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : PersonalityPenguinView(art(), std::move(renderer), std::move(blink)) {}

    typename Member::Pose personalityPose() const {
        return static_cast<typename Member::Pose>(presentation().personalityPose);
    }

protected:
    const PersonalityPenguinModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const typename Member::Model*>(&behavior);
    }
};

}  // namespace glimmets
