/*
 * Decides whether the in-app updater may run and when its checks fire. First it tests that the app
 * runs from a bundle and that the feed and key look filled in; then it gates background and launch
 * checks on the user's choice and the launch delay.
 */
#include "GlimmetUpdateCheckPolicy.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace glimmets::GlimmetUpdateCheckPolicy {

namespace {

// Strips leading and trailing whitespace by narrowing the view; nothing is copied, so the result
// points into the caller's text.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool isPackagedAppBundle(std::string_view bundlePath) {
    while (bundlePath.size() > 1 && bundlePath.back() == '/') bundlePath.remove_suffix(1);
    const auto slash = bundlePath.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? bundlePath : bundlePath.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // No dot, or a name that starts with its only dot such as ".app", is not a bundle.
    if (dot == std::string_view::npos || dot == 0) return false;
    // The extension is lower-cased, so "Glimmets.APP" counts as packaged.
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "app";
}

bool isUpdaterConfigured(std::optional<std::string_view> feedURLString, std::optional<std::string_view> publicEDKey) {
    if (!feedURLString) return false;
    const std::string_view feed = trimmed(*feedURLString);
    if (feed.empty() || !feed.starts_with("https://")) return false;
    // A feed still holding a "<" or the "owner-host" text is treated as an unfilled template and
    // refused.
    if (feed.find('<') != std::string_view::npos || feed.find("owner-host") != std::string_view::npos) return false;
    if (!publicEDKey) return false;
    const std::string_view key = trimmed(*publicEDKey);
    // The emptiness test is covered by the length test, since the minimum is 32.
    return !key.empty() && key.size() >= minimumPublicKeyLength;
}

bool shouldActivateUpdater(bool isPackaged, std::optional<std::string_view> feedURLString,
                           std::optional<std::string_view> publicEDKey) {
    return isPackaged && isUpdaterConfigured(feedURLString, publicEDKey);
}

bool shouldScheduleBackgroundChecks(bool updaterActive, bool userAllowsAutomaticChecks) {
    return updaterActive && userAllowsAutomaticChecks;
}

bool shouldRunDeferredLaunchCheck(bool updaterActive, bool userAllowsAutomaticChecks, double secondsSinceLaunch) {
    // The 0.001 allowance lets a timer that fires a moment early still pass: 89.9995 seconds
    // counts as reaching the 90-second delay.
    return updaterActive && userAllowsAutomaticChecks && secondsSinceLaunch + 0.001 >= launchBackgroundCheckDelay;
}

}  // namespace glimmets::GlimmetUpdateCheckPolicy
