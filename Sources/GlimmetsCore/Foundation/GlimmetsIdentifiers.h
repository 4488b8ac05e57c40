#pragma once

#include <string_view>

namespace glimmets {

// Fixed identifiers shared with the companion handheld application.

namespace GlimmetsBundleIdentifiers {
inline constexpr std::string_view desktopGlimmets = "com.zentrova.DesktopGlimmets";
inline constexpr std::string_view tuckitGlimmets = "com.zentrova.TuckitGlimmets";
// An earlier sibling product; kept for reference, nothing here reads it.
inline constexpr std::string_view legacyMyGrommles = "com.zentrova.MyGrommles";
}  // namespace GlimmetsBundleIdentifiers

namespace GlimmetsAppGroupIdentifiers {
inline constexpr std::string_view tuckitShared = "group.com.zentrova.tuckitglimmets.shared";
inline constexpr std::string_view legacyTuckitShared = "group.tuckitgrommles.shared";
}  // namespace GlimmetsAppGroupIdentifiers

namespace GlimmetsCloudKitIdentifiers {
inline constexpr std::string_view tuckitContainer = "iCloud.com.zentrova.tuckitglimmets";
}  // namespace GlimmetsCloudKitIdentifiers

}  // namespace glimmets
