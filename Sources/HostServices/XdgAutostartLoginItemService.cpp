/*
 * Keeps an XDG autostart desktop entry for this application. The constructor fixes the entry path
 * from the directory and bundle identifier. registerApplication writes the generated text through
 * AtomicFile, unregisterApplication unlinks the file, and status reads it back. The item counts as
 * enabled only when the file reads and has no "Hidden=true" line; there is no separate disabled
 * state.
 */
#include "XdgAutostartLoginItemService.h"

#include "AppPaths.h"
#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

bool hasControlCharacter(const std::string& text) {
    // Bytes below 0x20 and DEL count; bytes of 0x80 and above, as in UTF-8, pass.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// One Exec argument: double-quoted with ", `, $ and \ escaped, then "\" doubled and "%" doubled as
// the entry's string values and field codes need.
std::string execArgument(const std::string& argument) {
    // The first pass quotes for the Exec command line.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    std::string value;
    // The second pass escapes for the string value, doubling the first pass's backslashes too. For
    // example, /a$b becomes "/a\$b" and then "/a\\$b", and 50% ends as "50%%" so it is never a
    // field code.
    for (char c : quoted) {
        if (c == '\\') value += "\\\\";
        else if (c == '%') value += "%%";
        else value.push_back(c);
    }
    return value;
}

// Whether the entry says it is hidden ("Hidden=true"), which turns an autostart entry off.
bool isHidden(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Stripping a trailing CR lets CRLF files match too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only this exact line counts; "Hidden = true" or "Hidden=True" does not.
        if (line == "Hidden=true") return true;
    }
    return false;
}

}  // namespace

fs::path XdgAutostartLoginItemService::defaultAutostartDirectory() { return AppPaths::configHome() / "autostart"; }

XdgAutostartLoginItemService::XdgAutostartLoginItemService(fs::path autostartDirectory, std::string bundleIdentifier,
                                                           std::string displayName, fs::path executable)
    : entryFile_(std::move(autostartDirectory) / (bundleIdentifier + ".desktop")),
      displayName_(std::move(displayName)),
      executable_(std::move(executable)) {}

bool XdgAutostartLoginItemService::isAvailable() const {
    // The entry has to start the program from any working directory, so the path must be absolute,
    // and a control character would break the one-line Exec key.
    return executable_.is_absolute() && !hasControlCharacter(executable_.string());
}

LoginItemService::Status XdgAutostartLoginItemService::status() const {
    const AtomicFile::ReadResult read = AtomicFile::read(entryFile_);
    // A missing or unreadable file reports the same as a hidden entry.
    if (read.status != AtomicFile::ReadStatus::ready || isHidden(read.contents)) return Status::notRegistered;
    return Status::enabled;
}

std::string XdgAutostartLoginItemService::entryText() const {
    std::string name = displayName_;
    // Control characters become spaces so a newline in the name cannot start a new key.
    std::replace_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + name + "\n"
           "Exec=" + execArgument(executable_.string()) + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::optional<LoginItemService::Error> XdgAutostartLoginItemService::registerApplication() {
    // The check comes before writing, so no entry with an unusable Exec is ever written.
    if (!isAvailable()) {
        return Error{errorDomain, unusableExecutable, "the program path cannot be started from an autostart entry"};
    }
    const AtomicFile::WriteResult written = AtomicFile::write(entryFile_, entryText());
    if (!written) return Error{errorDomain, writeFailed, written.error};
    return std::nullopt;
}

std::optional<LoginItemService::Error> XdgAutostartLoginItemService::unregisterApplication() {
    // An entry that is already gone counts as removed, so unregistering twice succeeds.
    if (::unlink(entryFile_.c_str()) != 0 && errno != ENOENT) {
        return Error{errorDomain, removeFailed, "cannot remove " + entryFile_.string() + ": " + std::strerror(errno)};
    }
    return std::nullopt;
}

}  // namespace glimmets
