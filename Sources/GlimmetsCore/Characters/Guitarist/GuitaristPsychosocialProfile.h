#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace glimmets {

// The Guitarist's shipped performance, a JSON profile in the core resource bundle. Core cannot find
// the bundle itself: the app installs a locator for the bundle's root folder at launch; until then
// there is no bundle and the resource counts as missing.
namespace GuitaristPsychosocialProfile {
inline constexpr std::string_view resourceBaseName = "psychosocial-mvp.v1";
inline constexpr std::string_view resourceExtension = "json";
inline constexpr std::string_view resourceSubdirectory = "VisualPerformance";
// The id the shipped profile carries; the loaders do not compare it.
inline const VisualPerformanceProfileID expectedProfileID{"psychosocial-mvp"};

class LoadError : public std::runtime_error {
public:
    enum class Kind { resourceMissing };
    explicit LoadError(Kind kind);
    Kind kind() const { return kind_; }
    bool operator==(const LoadError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

using BundleLocator = std::function<std::optional<std::filesystem::path>()>;
// An empty locator means no bundle.
void installBundleLocator(BundleLocator locator);

// "VisualPerformance/psychosocial-mvp.v1.json" in the bundle, else the same file at its top.
std::optional<std::filesystem::path> resourceURL();
// Throws LoadError for a missing file, std::filesystem::filesystem_error for an unreadable one, and
// the codec's or the validator's error for a file that is not a playable profile.
VisualPerformanceProfile load();
// load() without the errors; read afresh on every call.
std::optional<VisualPerformanceProfile> profileIfAvailable();
}  // namespace GuitaristPsychosocialProfile

}  // namespace glimmets
