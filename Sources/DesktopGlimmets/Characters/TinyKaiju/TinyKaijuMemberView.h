#pragma once

#include "TinyKaijuView.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// What every member's view does alike, from its own types: the renderer is its pixel art when every
// required stem exists, otherwise its placeholder; the action shown is read as its own enum; the host's
// behaviour is its own model or none; the size is the art's where the pixel-art renderer sizes poses.
// `View` names its `species` and its `setup()`, and may name its own `requiredPoses`.
template <class View, class Model, class Action, class PixelArtRenderer, class PlaceholderRenderer>
class TinyKaijuMemberView : public TinyKaijuView {
public:
    // The renderer chosen from the art.
    TinyKaijuMemberView() : TinyKaijuMemberView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}
    TinyKaijuMemberView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                        const TinyKaijuArt& art = TinyKaijuArt::shared())
        : TinyKaijuView(std::move(renderer), std::move(blink), art, View::setup()) {}

    // The poses a member's art must have for its pixel-art renderer.
    static constexpr std::array<std::string_view, 4> requiredPoses{"-idle", "-grabbed", "-flying", "-landing"};

    static const std::vector<std::string>& requiredStems() {
        static const std::vector<std::string> stems = [] {
            std::vector<std::string> named;
            for (std::string_view pose : View::requiredPoses) named.push_back(std::string(View::species) + std::string(pose));
            return named;
        }();
        return stems;
    }

    // Decided once, when the view is made.
    static std::unique_ptr<TinyKaijuRenderer> chooseRenderer(const TinyKaijuArt& art = TinyKaijuArt::shared()) {
        if (art.hasImages(requiredStems())) return std::make_unique<PixelArtRenderer>(art);
        return std::make_unique<PlaceholderRenderer>();
    }

    Action action() const { return static_cast<Action>(presentation().action); }

protected:
    TinyKaijuWalkerModel* ownModel(GlimmetBehavior& behavior) const override {
        return dynamic_cast<Model*>(&behavior);
    }
    // The size the pixel-art renderer gives the pose shown where it sizes poses, else always 104 × 104.
    DesktopSize designSizeFor(const TinyKaijuPresentation& presentation) const override {
        if constexpr (requires { PixelArtRenderer::designSize(presentation.state, Action{}, art()); }) {
            return PixelArtRenderer::designSize(presentation.state, static_cast<Action>(presentation.action), art());
        } else {
            return baseDesignSize;
        }
    }
};

}  // namespace glimmets
