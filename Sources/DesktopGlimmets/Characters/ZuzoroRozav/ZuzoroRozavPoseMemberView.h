#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavPixelArtRenderer.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavView.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"

#include <memory>
#include <string>

namespace glimmets {

// The view of a member whose beats are single poses, from its own types: its renderer is its pixel art
// when its idle, grabbed, flying and landing sprites exist, otherwise its placeholder; the beat shown
// is read as its own enum; the host's behaviour is its own model or none. `View` names its `species`
// and its `setup()`.
template <class View, class Model, class Action, class PixelArtRenderer, class PlaceholderRenderer>
class ZuzoroRozavPoseMemberView : public ZuzoroRozavView {
public:
    // The renderer chosen from the art.
    ZuzoroRozavPoseMemberView() : ZuzoroRozavPoseMemberView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}
    ZuzoroRozavPoseMemberView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink)
        : ZuzoroRozavPoseMemberView(std::move(renderer), std::move(blink), View::setup()) {}

    // Decided once, when the view is made.
    static std::unique_ptr<ZuzoroRozavRenderer> chooseRenderer() {
        return makeArtOrPlaceholder<PixelArtRenderer, PlaceholderRenderer>(
            ZuzoroRozavPixelArtRenderer::coreStems(std::string(View::species)));
    }

    Action action() const { return static_cast<Action>(presentation().action); }

protected:
    ZuzoroRozavModel* ownModel(GlimmetBehavior& behavior) const override { return dynamic_cast<Model*>(&behavior); }

private:
    ZuzoroRozavPoseMemberView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink,
                              MemberSetup setup)
        : ZuzoroRozavView(std::move(renderer), std::move(setup.manualRoster), std::move(blink),
                          std::move(setup.objects), setup.firstPresentation) {}
};

}  // namespace glimmets
