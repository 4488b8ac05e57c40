#pragma once

#include <optional>
#include <string_view>

namespace glimmets {

// Whether the running executable sits inside a packaged application. Pure path arithmetic: the file
// system is never consulted, and every comparison is case-sensitive.
namespace AppBundlePath {

// True for a folder with the extension "app", or an executable in its "Contents/MacOS" folder.
bool isAppBundle(std::string_view path);

// True only for a packaged application with a non-empty bundle identifier.
bool canUseDefaultCloudKitContainer(std::string_view bundlePath, std::optional<std::string_view> bundleIdentifier);

}  // namespace AppBundlePath

}  // namespace glimmets
