#pragma once

#include "PixelArt.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace glimmets {

// A creature's renderer for the view's life: its pixel-art renderer when the art ships, else its
// placeholder. Converts to the unique_ptr of whichever renderer base the caller returns.
template <class ArtRenderer, class PlaceholderRenderer>
struct ArtOrPlaceholder {
    bool hasArt = false;

    template <class Renderer>
    operator std::unique_ptr<Renderer>() const {
        if (hasArt) return std::make_unique<ArtRenderer>();
        return std::make_unique<PlaceholderRenderer>();
    }
};

template <class ArtRenderer, class PlaceholderRenderer>
ArtOrPlaceholder<ArtRenderer, PlaceholderRenderer> makeArtOrPlaceholder(std::span<const std::string> stems) {
    return {PixelArt::hasImages(stems)};
}

template <class ArtRenderer, class PlaceholderRenderer>
ArtOrPlaceholder<ArtRenderer, PlaceholderRenderer> makeArtOrPlaceholder(std::initializer_list<std::string> stems) {
    return {PixelArt::hasImages(stems)};
}

// As above, asking `hasArt` (tests inject it) instead of the store when it is set. Stems may be one
// stem, for checks that take a single stem.
template <class ArtRenderer, class PlaceholderRenderer, class Stems, class Check>
ArtOrPlaceholder<ArtRenderer, PlaceholderRenderer> makeArtOrPlaceholder(const Stems& stems, const Check& hasArt) {
    if (hasArt) return {hasArt(stems)};
    if constexpr (std::is_convertible_v<const Stems&, std::string_view>) {
        return {PixelArt::hasImages({std::string(std::string_view(stems))})};
    } else {
        return {PixelArt::hasImages(stems)};
    }
}

}  // namespace glimmets
