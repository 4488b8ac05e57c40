/*
 * Answers whether a resource bundle carries a content-pack listing's files by listing folders on
 * disk and matching entry names against the listing's relative paths, with a trailing-"*" prefix
 * rule and a stem rule. providesResources sends ordinary bundles straight to the matcher, while
 * answers for the application's own bundle, built once by module(), are cached per species behind
 * a mutex. Filesystem errors go through std::error_code overloads, so an unlistable folder just
 * yields no names. hasFrameFolder is a single directory check.
 */
#include "GlimmetContentPackBundleProbe.h"

#include "ResourceBundle.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

// The entries of one listing of the folder; none when it cannot be listed.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The loop stops at the first error but keeps the names gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::vector<std::string> namesInResources(const GlimmetContentPackBundle& bundle) {
    std::vector<std::string> names = namesIn(*bundle.resourcesFolder);
    if (bundle.framesInSubfolders) {
        // The count is taken before appending, so only top-level entries are descended into. For
        // top-level {fox, owl}, the frames of fox and owl are appended, and those frame names are
        // not listed again.
        const std::size_t folders = names.size();
        for (std::size_t i = 0; i < folders; ++i) {
            for (std::string& frame : namesIn(*bundle.resourcesFolder / names[i])) names.push_back(std::move(frame));
        }
    }
    return names;
}

bool anyBeginsWith(const std::vector<std::string>& names, std::string_view prefix) {
    for (const std::string& name : names) {
        if (std::string_view(name).starts_with(prefix)) return true;
    }
    return false;
}

bool existsAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool matches(const std::string& relativePath, const GlimmetContentPackBundle& bundle) {
    const fs::path& resources = *bundle.resourcesFolder;
    // For "fox/idle*" the folder is "fox" and the prefix "idle": names inside resources/fox are
    // tried first, then the flattened top level. For "idle*" there is no folder, so only the
    // flattened top level is searched.
    if (!relativePath.empty() && relativePath.back() == '*') {
        const std::string pattern = relativePath.substr(0, relativePath.size() - 1);
        const std::size_t slash = pattern.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash);
        const std::string prefix = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
        if (!folder.empty() && anyBeginsWith(namesIn(resources / folder), prefix)) return true;
        return anyBeginsWith(namesInResources(bundle), prefix);
    }
    if (existsAt(resources / relativePath)) return true;
    const std::string last = fs::path(relativePath).filename().string();
    // A path ending in "/" has an empty filename, so nothing past the exact-path check can match
    // it.
    if (last.empty()) return false;
    if (existsAt(resources / last)) return true;
    // For last component "fox", both "fox-01.png" and "fox.png" match, but "foxes" does not.
    for (const std::string& name : namesInResources(bundle)) {
        if (name == last || name.starts_with(last + "-") || name.starts_with(last + ".")) return true;
    }
    return false;
}

bool answer(const GlimmetContentPackListing& listing, const GlimmetContentPackBundle& bundle) {
    // Without a resources folder the answer is true only for an empty list; an empty list is true
    // for any bundle.
    if (!bundle.resourcesFolder || listing.resourceRelativePaths.empty()) return listing.resourceRelativePaths.empty();
    for (const std::string& path : listing.resourceRelativePaths) {
        if (matches(path, bundle)) return true;
    }
    return false;
}

}  // namespace

const GlimmetContentPackBundle& GlimmetContentPackBundle::module() {
    // The function-local static is initialised once, thread-safely. If the bundle cannot be
    // located, resourcesFolder stays empty and every non-empty listing answers false.
    static const GlimmetContentPackBundle bundle = [] {
        GlimmetContentPackBundle made;
        made.framesInSubfolders = true;
        made.isModuleBundle = true;
        const auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
        if (const auto* found = std::get_if<ResourceBundle>(&located)) made.resourcesFolder = found->root() / "Sprites";
        return made;
    }();
    return bundle;
}

bool GlimmetContentPackBundleProbe::providesResources(const GlimmetContentPackListing& listing,
                                                      const GlimmetContentPackBundle& bundle) {
    if (!bundle.isModuleBundle) return answer(listing, bundle);
    // The bundle does not change while the process runs.
    static std::mutex lock;
    // The lock is released while the disk is read, so two threads may compute the same species at
    // once; emplace keeps whichever answer was stored first.
    static std::map<std::string, bool, std::less<>> moduleReady;
    {
        std::lock_guard guard(lock);
        if (const auto found = moduleReady.find(listing.speciesId); found != moduleReady.end()) return found->second;
    }
    const bool carried = answer(listing, bundle);
    std::lock_guard guard(lock);
    moduleReady.emplace(listing.speciesId, carried);
    return carried;
}

bool GlimmetContentPackBundleProbe::hasFrameFolder(std::string_view speciesId, const GlimmetContentPackBundle& bundle) {
    // Bundles without per-species sub-folders never report a frame folder.
    if (!bundle.resourcesFolder || !bundle.framesInSubfolders || speciesId.empty()) return false;
    std::error_code ec;
    return fs::is_directory(*bundle.resourcesFolder / std::string(speciesId), ec);
}

}  // namespace glimmets
