#pragma once

#include "Characters/Astronomer/AstronomerModel.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The Astronomer's felt art: eight single images and seven numbered loops, every one on the shared
// 520 × 400 design canvas.
namespace AstronomerArtResources {

inline constexpr std::array<std::string_view, 7> animationPrefixes{
    "astronomer-walk-", "astronomer-telescope-adjust-", "astronomer-telescope-peer-", "astronomer-note-",
    "astronomer-excited-", "astronomer-drowsy-", "astronomer-wake-",
};
inline constexpr std::array<std::string_view, 8> singleImages{
    "astronomer-idle",     "astronomer-idle-blink", "astronomer-grabbed", "astronomer-flying",
    "astronomer-landing",  "astronomer-sleeping",   "telescope-idle",     "telescope-aligned",
};
inline constexpr std::string_view idleStem = "astronomer-idle";
inline constexpr std::string_view telescopeIdleStem = "telescope-idle";
inline constexpr std::string_view telescopeAlignedStem = "telescope-aligned";
// The design canvas every image fills, in image units.
inline constexpr double canvasWidth = 520;
inline constexpr double canvasHeight = 400;

// Every stem with a prefix, ascending.
using PrefixLister = std::function<std::vector<std::string>(std::string_view prefix)>;
// Whether a stem has a resource file.
using Resolver = std::function<bool(const std::string& stem)>;

// The singles, then every shipped frame of each loop in prefix order, without repeats.
std::vector<std::string> resourceNames(const PrefixLister& framesOf = {});
// Every single and the first two frames of every loop resolve; stops at the first that does not.
bool assetsAvailable(const Resolver& resolves = {});

// The loop a state shows, or none for a single image.
std::optional<std::string_view> loopPrefix(AstronomerState state);
// The single image of a state that shows no loop.
std::string_view singleImage(AstronomerState state, bool eyesClosed);
// The frame a loop of `count` frames shows at a phase: 4 frames a second, 0 for a phase that is not
// finite or below 0.
int loopFrameIndex(double phase, std::size_t count);
// Whether the telescope is turned to the sky in this state.
bool isTelescopeState(AstronomerState state);

}  // namespace AstronomerArtResources

}  // namespace glimmets
