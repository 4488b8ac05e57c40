#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The pose the desktop duck strikes at typing. Stored by a raw text equal to the case name.
enum class KeyboardDuckReactionPose : std::uint8_t {
    idle,
    plantedSquashBob,
    deleteAnnoyPeck,
    returnWhap,
    spaceBothWingSlam,
    wingTapLeft,
};

inline constexpr std::array<KeyboardDuckReactionPose, 6> allKeyboardDuckReactionPoses{
    KeyboardDuckReactionPose::idle,       KeyboardDuckReactionPose::plantedSquashBob,
    KeyboardDuckReactionPose::deleteAnnoyPeck, KeyboardDuckReactionPose::returnWhap,
    KeyboardDuckReactionPose::spaceBothWingSlam, KeyboardDuckReactionPose::wingTapLeft,
};

std::string_view toString(KeyboardDuckReactionPose pose);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckReactionPose> keyboardDuckReactionPoseFromString(std::string_view raw);

// Free poses let the duck walk on; every other pose holds it where it is.
constexpr bool isFreeReactionPose(KeyboardDuckReactionPose pose) {
    return pose == KeyboardDuckReactionPose::idle || pose == KeyboardDuckReactionPose::wingTapLeft;
}

// The poses held for a fixed time from their start.
constexpr bool isOneShotReactionPose(KeyboardDuckReactionPose pose) {
    return pose == KeyboardDuckReactionPose::deleteAnnoyPeck || pose == KeyboardDuckReactionPose::returnWhap ||
           pose == KeyboardDuckReactionPose::spaceBothWingSlam || pose == KeyboardDuckReactionPose::wingTapLeft;
}

}  // namespace glimmets
