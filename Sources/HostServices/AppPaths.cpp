/*
 * Resolves the per-user XDG base folders and appends the bundle identifier for data, config and
 * cache. Every call reads the environment afresh, so nothing is cached.
 */
#include "AppPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace glimmets {

namespace fs = std::filesystem;

namespace {
// Falls back from HOME to the password database and then to /tmp, so some path always comes back.
fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// XDG says a relative value is invalid and must be ignored.
fs::path baseDirectory(const char* variable, const char* fallbackBelowHome) {
    // Only an absolute value counts: XDG_DATA_HOME=data gives ~/.local/share.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return homeDirectory() / fallbackBelowHome;
}
}  // namespace

AppPaths::AppPaths(std::string bundleIdentifier) : bundleIdentifier_(std::move(bundleIdentifier)) {}

fs::path AppPaths::dataDirectory() const {
    return baseDirectory("XDG_DATA_HOME", ".local/share") / bundleIdentifier_;
}

// Static, and no bundle identifier is appended.
fs::path AppPaths::configHome() { return baseDirectory("XDG_CONFIG_HOME", ".config"); }

fs::path AppPaths::configDirectory() const { return configHome() / bundleIdentifier_; }

fs::path AppPaths::cacheDirectory() const { return baseDirectory("XDG_CACHE_HOME", ".cache") / bundleIdentifier_; }

}  // namespace glimmets
