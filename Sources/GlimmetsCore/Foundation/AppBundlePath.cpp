#include "AppBundlePath.h"

#include <vector>

namespace glimmets {

namespace {

// Path components without empty pieces, so "/a//b/" is {"a", "b"}.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The text after the last dot; a leading dot (hidden file) or a trailing dot gives no extension.
std::string_view pathExtension(std::string_view component) {
    const std::size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return component.substr(dot + 1);
}

}  // namespace

bool AppBundlePath::isAppBundle(std::string_view path) {
    const auto parts = components(path);
    if (parts.empty()) return false;
    const std::size_t n = parts.size();
    if (pathExtension(parts[n - 1]) == "app") return true;
    if (n < 4) return false;
    return parts[n - 2] == "MacOS" && parts[n - 3] == "Contents" && pathExtension(parts[n - 4]) == "app";
}

bool AppBundlePath::canUseDefaultCloudKitContainer(std::string_view bundlePath,
                                                   std::optional<std::string_view> bundleIdentifier) {
    if (!bundleIdentifier || bundleIdentifier->empty()) return false;
    return isAppBundle(bundlePath);
}

}  // namespace glimmets
