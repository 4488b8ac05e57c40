#pragma once

#include <filesystem>
#include <string>

namespace glimmets {

// The per-user folders of one bundle identifier, after the XDG base-directory rules.
class AppPaths {
public:
    explicit AppPaths(std::string bundleIdentifier);

    // $XDG_CONFIG_HOME (default ~/.config), shared by every application (autostart entries live there).
    static std::filesystem::path configHome();

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    // $XDG_DATA_HOME/<bundle id> (default ~/.local/share/<bundle id>): documents such as Achievements/progress.json.
    std::filesystem::path dataDirectory() const;
    // $XDG_CONFIG_HOME/<bundle id> (default ~/.config/<bundle id>): preference suites.
    std::filesystem::path configDirectory() const;
    // $XDG_CACHE_HOME/<bundle id> (default ~/.cache/<bundle id>).
    std::filesystem::path cacheDirectory() const;

private:
    std::string bundleIdentifier_;
};

}  // namespace glimmets
