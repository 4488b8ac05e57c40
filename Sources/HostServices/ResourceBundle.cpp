/*
 * Finds a named resource folder by trying candidate folders in a fixed order and serves files and
 * localized text from it. `locate` takes the first candidate that is a directory; when none is, it
 * returns an error naming every folder it tried. File lookups try the bundle root first and then a
 * name-sorted index of every regular file below it. That index is built on the first miss and
 * shared through a `shared_ptr`, so copies of a bundle walk the tree only once. Localized strings
 * are read from `Localizable.json` on first use and cached, and a missing or malformed table
 * leaves only the English defaults.
 */
#include "ResourceBundle.h"

#include "AtomicFile.h"
#include "Foundation/AppBundlePath.h"
#include "Foundation/Log.h"
#include "Foundation/JsonDocumentParse.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace glimmets {

namespace fs = std::filesystem;

// Without a readable `/proc/self/exe` the error code is set and the result is an empty path;
// callers test for that.
fs::path executablePath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// Falls back to the working directory when the executable path is unknown. The error from
// `current_path` is ignored, so that fallback can be empty too.
fs::path executableDirectory() {
    const fs::path exe = executablePath();
    std::error_code ec;
    if (exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

// The install rules put the bundles in <datadir>/desktopglimmets and the program in <bindir>; the build
// passes the one relative to the other.
#ifndef GLIMMETS_INSTALLED_DATA_FROM_BINARY
#define GLIMMETS_INSTALLED_DATA_FROM_BINARY "../share/desktopglimmets"
#endif

// Purely lexical, with no disk access: for `/usr/bin` and the default relative path,
// `/usr/bin/../share/desktopglimmets` becomes `/usr/share/desktopglimmets`.
fs::path ResourceBundle::installedDataFolder(const fs::path& executableDirectory) {
    return (executableDirectory / GLIMMETS_INSTALLED_DATA_FROM_BINARY).lexically_normal();
}

// Only the application's bundle decides this; the core bundle is not checked.
bool ResourceBundle::isInstalledProgram(const fs::path& executableDirectory) {
    std::error_code ec;
    return fs::is_directory(installedDataFolder(executableDirectory) / appBundleName, ec);
}

// Takes the executable itself, not its folder, because the app-bundle test needs the full path;
// `parent_path` supplies the folder for the installed test.
bool ResourceBundle::isPackagedProgram(const fs::path& executable) {
    return AppBundlePath::isAppBundle(executable.string()) || isInstalledProgram(executable.parent_path());
}

std::vector<fs::path> ResourceBundle::searchFolders(const std::string& bundleName) {
    return searchFolders(bundleName, executableDirectory());
}

// The order is the priority `locate` uses, and an empty variable counts as unset. For exeDir
// `/opt/g/bin` and bundle `B` the candidates are `/opt/g/bin/Resources/B`, `/opt/g/Resources/B`
// and `/opt/g/share/desktopglimmets/B`, after `$GLIMMETS_RESOURCE_DIR/B` when that variable is
// set.
std::vector<fs::path> ResourceBundle::searchFolders(const std::string& bundleName, const fs::path& exeDir) {
    std::vector<fs::path> folders;
    if (const char* overrideDir = std::getenv("GLIMMETS_RESOURCE_DIR"); overrideDir && *overrideDir) {
        folders.push_back(fs::path(overrideDir) / bundleName);
    }
    folders.push_back(exeDir / "Resources" / bundleName);
    folders.push_back(exeDir.parent_path() / "Resources" / bundleName);
    folders.push_back(installedDataFolder(exeDir) / bundleName);
    return folders;
}

std::variant<ResourceBundle, ResourceBundle::LocateError> ResourceBundle::locate(const std::string& bundleName) {
    return locate(bundleName, executableDirectory());
}

// A folder whose check fails with an error counts as absent; the shared error code is not
// inspected.
std::variant<ResourceBundle, ResourceBundle::LocateError> ResourceBundle::locate(const std::string& bundleName,
                                                                                 const fs::path& exeDir) {
    const auto folders = searchFolders(bundleName, exeDir);
    std::error_code ec;
    for (const auto& folder : folders) {
        if (fs::is_directory(folder, ec)) return ResourceBundle(folder);
    }
    std::string message = "resource bundle " + bundleName + " not found; looked in:";
    for (const auto& folder : folders) message += " " + folder.string();
    return LocateError{message};
}

struct ResourceBundle::FileIndex {
    std::once_flag listed;
    // Paths inside the bundle, ordered by file name (then walk order): thousands of them, so no map.
    std::vector<std::string> files;
};

namespace {

// The last segment of a `/`-separated relative path, or the whole string when it has no slash.
std::string_view fileNameOf(std::string_view relative) {
    const auto slash = relative.rfind('/');
    return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

}  // namespace

// Each bundle built here starts with an empty, unlisted index; only copies of it share that index.
ResourceBundle::ResourceBundle(fs::path root) : root_(std::move(root)), index_(std::make_shared<FileIndex>()) {}

// `call_once` runs the walk once even under concurrent callers, and later callers wait for it to
// finish. An iteration error ends the walk but keeps what was listed so far. The stable sort keeps
// walk order among equal file names, so for `a/x.png` and `b/x.png` met in that order, `x.png`
// resolves to `a/x.png`.
std::optional<std::string> ResourceBundle::subfolderFile(std::string_view fileName) const {
    std::call_once(index_->listed, [this] {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec)) index_->files.push_back(it->path().lexically_relative(root_).generic_string());
        }
        std::stable_sort(index_->files.begin(), index_->files.end(),
                         [](const std::string& a, const std::string& b) { return fileNameOf(a) < fileNameOf(b); });
        index_->files.shrink_to_fit();
    });
    const auto& files = index_->files;
    const auto found = std::lower_bound(files.begin(), files.end(), fileName,
                                        [](const std::string& a, std::string_view name) { return fileNameOf(a) < name; });
    // `lower_bound` lands on the first entry whose name is not less than the one asked for; this
    // check rejects a larger neighbour.
    if (found == files.end() || fileNameOf(*found) != fileName) return std::nullopt;
    return *found;
}

// Any `..` is refused, even inside a name such as `a..b`.
std::optional<fs::path> ResourceBundle::path(std::string_view name, std::string_view extension) const {
    // Names come from the program's own tables, but never let one climb out of the bundle.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string fileName(name);
    // An empty extension gives the bare name with no trailing dot; `icon` and `png` give
    // `icon.png`.
    if (!extension.empty()) fileName.append(".").append(extension);
    std::error_code ec;
    const fs::path direct = root_ / fileName;
    // A file at the root wins over any of the same name in a sub-folder. Only a root miss builds
    // or consults the index.
    if (fs::is_regular_file(direct, ec)) return direct;
    if (const auto inside = subfolderFile(fileName)) return root_ / *inside;
    return std::nullopt;
}

// The flag is set before reading, so a missing or broken table is not retried on every lookup.
// Only a file that fails to parse is logged; any other read status silently leaves the table
// empty. Non-string values are skipped.
void ResourceBundle::loadStringsOnce() const {
    if (stringsLoaded_) return;
    stringsLoaded_ = true;
    const auto result = AtomicFile::read(root_ / "Localizable.json");
    if (result.status != AtomicFile::ReadStatus::ready) return;
    auto document = parseJsonDocument<nlohmann::json>(result.contents);
    if (document.is_discarded() || !document.is_object()) {
        logLine("ResourceBundle", "Localizable.json in " + root_.string() + " is not a JSON object; using defaults");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.value().is_string()) strings_.emplace(it.key(), it.value().get<std::string>());
    }
}

std::string ResourceBundle::localizedString(const std::string& key, const std::string& englishDefault) const {
    loadStringsOnce();
    auto it = strings_.find(key);
    return it == strings_.end() ? englishDefault : it->second;
}

}  // namespace glimmets
