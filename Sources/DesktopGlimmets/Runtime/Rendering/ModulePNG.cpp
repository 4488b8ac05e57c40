#include "ModulePNG.h"

#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"
#include "Runtime/Rendering/GlimmetContentPackCachePolicy.h"
#include "Foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <variant>

namespace glimmets {

namespace fs = std::filesystem;

namespace {

std::string lowercased(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool isHidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

bool ModulePNGIndex::isImageExtension(std::string_view extensionWithDot) {
    const std::string extension = lowercased(extensionWithDot);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

ModulePNGIndex ModulePNGIndex::build(const fs::path& root) { return build(std::vector<fs::path>{root}); }

ModulePNGIndex ModulePNGIndex::build(const std::vector<fs::path>& roots) {
    ModulePNGIndex index;
    for (const fs::path& root : roots) index.add(root);
    index.sortStems();
    return index;
}

void ModulePNGIndex::add(const fs::path& root) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    // A walk that cannot go on keeps what it has found so far.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (isHidden(path)) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || !isImageExtension(path.extension().string())) continue;
        auto [existing, inserted] = files_.try_emplace(path.stem().string(), path);
        if (!inserted && lowercased(existing->second.extension().string()) != ".png") existing->second = path;
    }
}

void ModulePNGIndex::sortStems() {
    sortedStems_.clear();
    sortedStems_.reserve(files_.size());
    for (const auto& entry : files_) sortedStems_.push_back(entry.first);
    std::sort(sortedStems_.begin(), sortedStems_.end());
}

ModulePNGIndex ModulePNGIndex::build(const std::variant<ResourceBundle, ResourceBundle::LocateError>& located) {
    if (const auto* error = std::get_if<ResourceBundle::LocateError>(&located)) {
        // Every creature then draws its placeholder; say why instead of failing somewhere in drawing.
        logLine("ModulePNG", std::string("unable to find bundle named ") + ResourceBundle::appBundleName + ": " +
                                 error->message);
        return {};
    }
    return build(std::get<ResourceBundle>(located).root());
}

const fs::path* ModulePNGIndex::find(const std::string& stem) const {
    auto found = files_.find(stem);
    return found == files_.end() ? nullptr : &found->second;
}

std::vector<std::string> ModulePNGIndex::stemsWithPrefix(std::string_view prefix) const {
    std::vector<std::string> result;
    if (prefix.empty()) return result;
    for (auto it = std::lower_bound(sortedStems_.begin(), sortedStems_.end(), prefix);
         it != sortedStems_.end() && std::string_view(*it).starts_with(prefix); ++it) {
        result.push_back(*it);
    }
    return result;
}

namespace {

std::atomic<std::shared_ptr<const ModulePNGIndex>> bundleIndexSlot;
std::mutex bundleIndexBuildLock;

std::shared_ptr<const ModulePNGIndex> bundleIndex() {
    if (auto index = bundleIndexSlot.load(std::memory_order_acquire)) return index;
    std::lock_guard guard(bundleIndexBuildLock);
    if (auto index = bundleIndexSlot.load(std::memory_order_acquire)) return index;
    // Built once per process, so a missing bundle is reported once.
    auto index = std::make_shared<const ModulePNGIndex>(
        ModulePNGIndex::build(ResourceBundle::locate(ResourceBundle::appBundleName)));
    bundleIndexSlot.store(index, std::memory_order_release);
    return index;
}

}  // namespace

// No per-call look into the folder on a miss: the index already lists every image file of the
// bundle, and drawing code asks for absent stems on every frame.
std::optional<fs::path> ModulePNG::bundleURL(const std::string& stem) {
    const auto index = bundleIndex();
    if (const fs::path* path = index->find(stem)) return *path;
    return std::nullopt;
}

std::optional<fs::path> ModulePNG::url(const std::string& stem) {
    auto packURL = GlimmetContentPackCacheStore::shared()->url(stem);
    auto ownURL = bundleURL(stem);
    if (GlimmetContentPackCachePolicy::forceCacheOnly()) return packURL ? packURL : ownURL;
    return ownURL ? ownURL : packURL;
}

bool ModulePNG::hasResource(const std::string& stem) { return url(stem).has_value(); }

std::vector<std::string> ModulePNG::resourceNames(std::string_view prefix) {
    return bundleIndex()->stemsWithPrefix(prefix);
}

void ModulePNG::useBundleRoot(const fs::path& root) {
    std::lock_guard guard(bundleIndexBuildLock);
    bundleIndexSlot.store(std::make_shared<const ModulePNGIndex>(ModulePNGIndex::build(root)),
                          std::memory_order_release);
}

}  // namespace glimmets
