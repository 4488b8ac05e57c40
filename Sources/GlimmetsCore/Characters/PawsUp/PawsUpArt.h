#pragma once

#include "Rendering/GlimmetAnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

// The art names of a sticker species (species id + suffix) and its two clips.
namespace glimmets::PawsUpArt {

inline constexpr std::string_view doubleBlinkClipID = "paws-up.blink.double";
inline constexpr std::string_view knockClipID = "paws-up.knock";

std::string idleName(std::string_view speciesId);
std::string idleBlinkName(std::string_view speciesId);
std::string idleBlinkFrameName(std::string_view speciesId, int index);
std::string grabbedName(std::string_view speciesId);
std::string grabbedUpName(std::string_view speciesId);
std::string grabbedDownName(std::string_view speciesId);
std::string flyingName(std::string_view speciesId);
std::string landingName(std::string_view speciesId);
// Frame 01 has the paw on the glass.
std::string knockName(std::string_view speciesId, int index);
std::string attentionName(std::string_view speciesId);
std::string depthAwayName(std::string_view speciesId, int index);
std::string depthReturnName(std::string_view speciesId, int index);
std::string collectionIconName(std::string_view speciesId);

// The 15 names a species ships, in loading order.
std::vector<std::string> resourceNames(std::string_view speciesId);

// Blink frames 00, 02, 00, 02, 00, once, falling back to the idle pose.
GlimmetAnimationClip doubleBlinkClip(std::string_view speciesId, double framesPerSecond);
// Two knocks (00, 01, 00, 01), once, falling back to the idle pose.
GlimmetAnimationClip knockClip(std::string_view speciesId, double frameDuration);

}  // namespace glimmets::PawsUpArt
