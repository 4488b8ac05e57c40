#pragma once

#include "Characters/Zuvudo/ZuvudoGuideStep.h"

#include <array>
#include <optional>
#include <string_view>

namespace glimmets {

// Everything Zuvudo says. Fixed English lines: the guide names menu items and the status item's
// title ("DG") as they appear.
namespace ZuvudoTipCopy {
inline constexpr std::string_view petReact = "Woof!";
inline constexpr std::string_view bark = "Bark**";
inline constexpr std::string_view pickMeUp = "Pick me up!";
inline constexpr std::string_view tossMe = "Toss me!";
inline constexpr std::string_view throwMyBone = "Throw my bone!";
inline constexpr std::string_view guideWelcome =
    "Thank you for downloading Desktop Glimmets! I'm Zuvudo \u2014 let me show you around.";
inline constexpr std::string_view guidePickUp = "First, try picking me up!";
inline constexpr std::string_view guideToss = "Great! Now toss me!";
inline constexpr std::string_view guideContextMenu = "Nice throw! Right-click me \u2014 Glimmets have extra actions.";
inline constexpr std::string_view guideBone = "Choose Spawn Bone, then throw it!";
inline constexpr std::string_view guideFetching = "I'll get it!";
inline constexpr std::string_view guideWindowPeek =
    "Turn on Window peek in Settings. Drag me to a window's edge, or right-click me and choose Attach.";
inline constexpr std::string_view guideFinish =
    "You're ready! Open DG in the menu bar anytime for your Collection and Settings.";
inline constexpr std::string_view guideCollection = "Your Glimmets live in the Collection. Open DG in the menu bar.";
inline constexpr std::string_view guideSettings = "Settings is there too. Activity can be Quiet, Normal, or Playful.";
inline constexpr std::string_view guideBobblehead =
    "Bobbleheads are springy desk toys! Right-click me \u2192 Spawn Zuvudo Bobblehead to try one.";

// Ambient tips of a Zuvudo without the guide, and after the guide is over.
inline constexpr std::array<std::string_view, 4> starterTips{bark, pickMeUp, tossMe, throwMyBone};
inline constexpr std::array<std::string_view, 2> companionTips{bark, petReact};

// The prompt of a guide step; none once the guide is completed.
std::optional<std::string_view> guideText(ZuvudoGuideStep step);
}  // namespace ZuvudoTipCopy

}  // namespace glimmets
