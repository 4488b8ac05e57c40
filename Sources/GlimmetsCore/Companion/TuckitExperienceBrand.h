#pragma once

#include <string_view>

namespace glimmets {

// The companion app's product names by device idiom.
namespace TuckitExperienceBrand {

enum class Idiom { phone, pad };

constexpr std::string_view productName(Idiom idiom) {
    return idiom == Idiom::pad ? "PlaygroundGlimmets" : "TuckitGlimmets";
}

}  // namespace TuckitExperienceBrand

namespace TuckitTabletPlaygroundPresentation {

// Whether the tablet playground puts its controls beside the play area rather than over it.
constexpr bool prefersAdjacentControlsChrome(bool isPadIdiom, bool horizontalSizeClassIsRegular) {
    return isPadIdiom || horizontalSizeClassIsRegular;
}

}  // namespace TuckitTabletPlaygroundPresentation

}  // namespace glimmets
