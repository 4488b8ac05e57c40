#pragma once

#include "Shell/LoginItemService.h"

#include <filesystem>
#include <string>

namespace glimmets {

// Launch at login as an XDG autostart entry: "<autostart folder>/<bundle id>.desktop", written
// whole through a temp file and a rename. Registered means the entry exists and is not hidden.
class XdgAutostartLoginItemService final : public LoginItemService {
public:
    static constexpr const char* errorDomain = "XdgAutostart";
    enum ErrorCode : long { unusableExecutable = 1, writeFailed = 2, removeFailed = 3 };

    // $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
    static std::filesystem::path defaultAutostartDirectory();

    XdgAutostartLoginItemService(std::filesystem::path autostartDirectory, std::string bundleIdentifier,
                                 std::string displayName, std::filesystem::path executable);

    const std::filesystem::path& entryFile() const { return entryFile_; }

    // The executable must be an absolute path without control characters.
    bool isAvailable() const override;
    Status status() const override;
    std::optional<Error> registerApplication() override;
    std::optional<Error> unregisterApplication() override;

    // The desktop entry's text (quoting and escaping of the Exec key as the entry format asks).
    std::string entryText() const;

private:
    std::filesystem::path entryFile_;
    std::string displayName_;
    std::filesystem::path executable_;
};

}  // namespace glimmets
