#pragma once

#include "Characters/Abuela/AbuelaSandalCues.h"

#include <optional>
#include <string_view>

namespace glimmets {

// What assistive technology hears about Abuela, Grandson and the sandal. Plain text, not localised; the
// apostrophes are the typographic one.
namespace AbuelaSandalAccessibilityCopy {

inline constexpr std::string_view abuelaLabel = "Abuela";
inline constexpr std::string_view abuelaHelp =
    "Draggable desktop Glimmet. Right-click and choose Throw sandal for a playful cartoon slapstick gag with "
    "Grandson.";
inline constexpr std::string_view grandsonLabel = "Grandson";
inline constexpr std::string_view grandsonHelp =
    "Draggable desktop Glimmet. Mischief can prompt Abuela’s playful sandal gag.";
inline constexpr std::string_view sandalLabel = "Sandal";
inline constexpr std::string_view sandalHelp = "Playful flying sandal prop during Abuela’s throw gag.";

// What is announced at a beat of the gag; a throw at nobody announces only its wind-up and the catch.
std::optional<std::string_view> announcement(AbuelaSandalAccessibilityAnnouncement beat, bool hasLiveTarget);

}  // namespace AbuelaSandalAccessibilityCopy

}  // namespace glimmets
