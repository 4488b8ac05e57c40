#pragma once

#include "ResourceBundle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// The image files (png, jpg, jpeg; extension in any letter case) of one folder tree by stem, the
// file name without its extension, matched exactly. Immutable once built.
class ModulePNGIndex {
public:
    // Walks the folder and its sub-folders, skipping hidden entries. Where several files share a
    // stem a PNG wins over the others wherever it lies; among PNGs the first one met stays, among
    // the others the last one met. A missing folder gives an empty index.
    static ModulePNGIndex build(const std::filesystem::path& root);
    // The folders walked one after the other as if they were one tree: a PNG of a later folder does not
    // replace one of an earlier folder, any file replaces an earlier folder's JPEG.
    static ModulePNGIndex build(const std::vector<std::filesystem::path>& roots);
    // The index of a located bundle; for a bundle that could not be found, an empty index and one
    // log line naming the folders that were searched.
    static ModulePNGIndex build(const std::variant<ResourceBundle, ResourceBundle::LocateError>& located);

    static bool isImageExtension(std::string_view extensionWithDot);

    std::optional<std::filesystem::path> find(std::string_view stem) const;
    // Every stem that begins with the prefix, sorted; none for an empty prefix.
    std::vector<std::string> stemsWithPrefix(std::string_view prefix) const;
    std::size_t size() const { return entries_.size(); }

private:
    // One file: its path, of which a part is its stem. Thousands of these live all the time, so each
    // is one string.
    struct Entry {
        std::string path;
        std::uint32_t stemStart = 0;
        std::uint32_t stemSize = 0;
        bool isPng = false;
        std::string_view stem() const { return std::string_view(path).substr(stemStart, stemSize); }
    };

    void add(const std::filesystem::path& root);
    // Keeps one file for each stem, by the rule above, and sorts them by stem.
    void settle();
    // The first kept file whose stem is not before the given one (entries sorted).
    std::vector<Entry>::const_iterator firstAtOrAfter(std::string_view stem) const;

    std::vector<Entry> entries_;  // in walk order while built, then one for each stem, sorted by stem
};

// Where the image file for a sprite stem lies: the application's resource bundle, or an installed
// content pack for stems the bundle lacks. With GLIMMETS_FORCE_CONTENT_PACK_CACHE=1 the packs come
// first. Any thread may call; the bundle index is built once, on first use, and then only read.
namespace ModulePNG {

std::optional<std::filesystem::path> url(const std::string& stem);
bool hasResource(const std::string& stem);
std::optional<std::filesystem::path> bundleURL(const std::string& stem);
std::vector<std::string> resourceNames(std::string_view prefix);

// Replaces the bundle index with one over another folder (tools, tests).
void useBundleRoot(const std::filesystem::path& root);

}  // namespace ModulePNG

}  // namespace glimmets
