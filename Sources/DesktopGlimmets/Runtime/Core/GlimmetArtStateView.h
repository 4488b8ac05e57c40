#pragma once

#include "Runtime/Core/GlimmetStateView.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// A state view whose renderer is the species' pixel-art one when the pictures `Stems` names exist, else its
// placeholder; a view given no renderer keeps the placeholder for good. `HasImagesCheck` stands in for the
// loader where it is set (tests inject it).
template <class State, class Renderer, class ArtRenderer, class PlaceholderRenderer, class Base,
          std::vector<std::string> (*Stems)(),
          class HasImagesCheck = std::function<bool(std::span<const std::string> stems)>>
class GlimmetArtStateView : public GlimmetStateView<State, Renderer, Base> {
public:
    using HasImages = HasImagesCheck;

    static std::unique_ptr<Renderer> chooseRenderer(const HasImages& hasImages = {}) {
        const std::vector<std::string> stems = Stems();
        return makeArtOrPlaceholder<ArtRenderer, PlaceholderRenderer>(stems, hasImages);
    }

protected:
    template <class... BaseArguments>
    explicit GlimmetArtStateView(std::unique_ptr<Renderer> renderer, BaseArguments&&... baseArguments)
        : GlimmetStateView<State, Renderer, Base>(renderer ? std::move(renderer)
                                                           : std::make_unique<PlaceholderRenderer>(),
                                                  std::forward<BaseArguments>(baseArguments)...) {}
};

}  // namespace glimmets
