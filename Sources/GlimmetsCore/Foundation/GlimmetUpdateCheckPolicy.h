#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmets {

// When in-app updates may run and when the background checks happen. Pure decisions.
namespace GlimmetUpdateCheckPolicy {

inline constexpr bool defaultAutomaticallyCheckForUpdates = true;
inline constexpr double launchBackgroundCheckDelay = 90.0;
inline constexpr double updateCheckInterval = 86400.0;
inline constexpr bool allowsSilentAutomaticInstall = false;
inline constexpr std::size_t minimumPublicKeyLength = 32;

// The bundle location's extension, lower-cased, is "app".
bool isPackagedAppBundle(std::string_view bundlePath);
// An https feed that is not an unfilled template, and a key of at least 32 characters (both trimmed).
bool isUpdaterConfigured(std::optional<std::string_view> feedURLString, std::optional<std::string_view> publicEDKey);
bool shouldActivateUpdater(bool isPackagedAppBundle, std::optional<std::string_view> feedURLString,
                           std::optional<std::string_view> publicEDKey);
bool shouldScheduleBackgroundChecks(bool updaterActive, bool userAllowsAutomaticChecks);
bool shouldRunDeferredLaunchCheck(bool updaterActive, bool userAllowsAutomaticChecks, double secondsSinceLaunch);

}  // namespace GlimmetUpdateCheckPolicy

}  // namespace glimmets
