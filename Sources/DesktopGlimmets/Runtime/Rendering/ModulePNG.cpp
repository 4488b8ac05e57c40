/*
 * Maps image file stems to paths under a resource bundle and, through the content-pack cache, to
 * pack copies. build walks each root recursively, skipping hidden entries, and records every image
 * file with the offsets of its stem. settle then sorts by stem and keeps one file per stem, so
 * that find and stemsWithPrefix can binary search. A process-wide index is built lazily on first
 * use behind an atomic shared pointer and a lock, and useBundleRoot replaces it.
 */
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
    // Bytes go through unsigned char, so tolower never sees a negative value.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool isHidden(const fs::path& path) {
    const std::string name = path.filename().string();
    // A path whose filename is empty, such as a root ending in a separator, counts as not hidden.
    return !name.empty() && name.front() == '.';
}

}  // namespace

bool ModulePNGIndex::isImageExtension(std::string_view extensionWithDot) {
    const std::string extension = lowercased(extensionWithDot);
    // The comparison ignores case, so ".PNG" and ".Jpeg" count.
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

ModulePNGIndex ModulePNGIndex::build(const fs::path& root) { return build(std::vector<fs::path>{root}); }

ModulePNGIndex ModulePNGIndex::build(const std::vector<fs::path>& roots) {
    ModulePNGIndex index;
    // All roots are added before one settle, so a stem found under several roots ends up with a
    // single entry.
    for (const fs::path& root : roots) index.add(root);
    index.settle();
    return index;
}

void ModulePNGIndex::add(const fs::path& root) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    // A walk that cannot go on keeps what it has found so far.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (isHidden(path)) {
            // Skipping recursion leaves out everything inside a hidden folder as well.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        const std::string extension = path.extension().string();
        if (!it->is_regular_file(ec) || !isImageExtension(extension)) continue;
        Entry entry;
        entry.path = path.string();
        const std::size_t nameSize = path.filename().string().size();
        // Example: "/r/a/cat.png" has a 7-byte name in a 12-byte path, so stemStart is 5 and
        // stemSize is 7 - 4 = 3, which is "cat".
        entry.stemStart = static_cast<std::uint32_t>(entry.path.size() - nameSize);
        entry.stemSize = static_cast<std::uint32_t>(nameSize - extension.size());
        entry.isPng = lowercased(extension) == ".png";
        entries_.push_back(std::move(entry));
    }
}

void ModulePNGIndex::settle() {
    // A stable sort keeps walk order within each stem, which the first-PNG or last-file choice
    // below depends on.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.stem() < b.stem(); });
    // Of the files of one stem, in walk order: the first PNG, else the last file.
    std::size_t kept = 0;
    for (std::size_t first = 0; first < entries_.size();) {
        std::size_t last = first;
        while (last + 1 < entries_.size() && entries_[last + 1].stem() == entries_[first].stem()) ++last;
        // Example: in walk order cat.jpg, cat.png, cat.jpeg, the choice is cat.png; without the
        // PNG it would be cat.jpeg.
        std::size_t chosen = last;
        for (std::size_t i = first; i <= last; ++i) {
            if (entries_[i].isPng) {
                chosen = i;
                break;
            }
        }
        // The entries are compacted in place; kept never passes first, so a move never overwrites
        // a group that is still unread.
        if (kept != chosen) entries_[kept] = std::move(entries_[chosen]);
        ++kept;
        first = last + 1;
    }
    entries_.resize(kept);
    // Spare capacity is released because the index lives on unchanged.
    entries_.shrink_to_fit();
}

ModulePNGIndex ModulePNGIndex::build(const std::variant<ResourceBundle, ResourceBundle::LocateError>& located) {
    if (const auto* error = std::get_if<ResourceBundle::LocateError>(&located)) {
        // Every creature then draws its placeholder; say why instead of failing somewhere in drawing.
        logLine("ModulePNG", std::string("unable to find bundle named ") + ResourceBundle::appBundleName + ": " +
                                 error->message);
        // An empty index makes every find miss.
        return {};
    }
    return build(std::get<ResourceBundle>(located).root());
}

std::vector<ModulePNGIndex::Entry>::const_iterator ModulePNGIndex::firstAtOrAfter(std::string_view stem) const {
    // This relies on settle's sort by stem.
    return std::lower_bound(entries_.begin(), entries_.end(), stem,
                            [](const Entry& entry, std::string_view wanted) { return entry.stem() < wanted; });
}

std::optional<fs::path> ModulePNGIndex::find(std::string_view stem) const {
    const auto found = firstAtOrAfter(stem);
    // Only an exact stem matches; a stem that merely starts with it does not.
    if (found == entries_.end() || found->stem() != stem) return std::nullopt;
    return fs::path(found->path);
}

std::vector<std::string> ModulePNGIndex::stemsWithPrefix(std::string_view prefix) const {
    std::vector<std::string> result;
    // An empty prefix yields nothing rather than every stem.
    if (prefix.empty()) return result;
    // Sorting puts every stem that starts with the prefix in one run, beginning at the prefix's
    // lower bound.
    for (auto it = firstAtOrAfter(prefix); it != entries_.end() && it->stem().starts_with(prefix); ++it) {
        result.emplace_back(it->stem());
    }
    return result;
}

namespace {

std::atomic<std::shared_ptr<const ModulePNGIndex>> bundleIndexSlot;
std::mutex bundleIndexBuildLock;

std::shared_ptr<const ModulePNGIndex> bundleIndex() {
    if (auto index = bundleIndexSlot.load(std::memory_order_acquire)) return index;
    std::lock_guard guard(bundleIndexBuildLock);
    // Checking again under the lock keeps two racing first callers from both building the index.
    if (auto index = bundleIndexSlot.load(std::memory_order_acquire)) return index;
    // Built once per process, so a missing bundle is reported once.
    auto index = std::make_shared<const ModulePNGIndex>(
        ModulePNGIndex::build(ResourceBundle::locate(ResourceBundle::appBundleName)));
    // The release store pairs with the acquire loads, so readers see a fully built index.
    bundleIndexSlot.store(index, std::memory_order_release);
    return index;
}

}  // namespace

// No per-call look into the folder on a miss: the index already lists every image file of the
// bundle, and drawing code asks for absent stems on every frame.
std::optional<fs::path> ModulePNG::bundleURL(const std::string& stem) {
    return bundleIndex()->find(stem);
}

std::optional<fs::path> ModulePNG::url(const std::string& stem) {
    auto packURL = GlimmetContentPackCacheStore::shared()->url(stem);
    auto ownURL = bundleURL(stem);
    // Both lookups always run; the policy only decides which one wins.
    if (GlimmetContentPackCachePolicy::forceCacheOnly()) return packURL ? packURL : ownURL;
    return ownURL ? ownURL : packURL;
}

bool ModulePNG::hasResource(const std::string& stem) { return url(stem).has_value(); }

std::vector<std::string> ModulePNG::resourceNames(std::string_view prefix) {
    // Only the bundle is listed; content-pack stems are not.
    return bundleIndex()->stemsWithPrefix(prefix);
}

void ModulePNG::useBundleRoot(const fs::path& root) {
    // Taking the build lock keeps this replacement from racing a first-use build. Callers that
    // already hold the old index keep it alive through their shared pointer.
    std::lock_guard guard(bundleIndexBuildLock);
    bundleIndexSlot.store(std::make_shared<const ModulePNGIndex>(ModulePNGIndex::build(root)),
                          std::memory_order_release);
}

}  // namespace glimmets
