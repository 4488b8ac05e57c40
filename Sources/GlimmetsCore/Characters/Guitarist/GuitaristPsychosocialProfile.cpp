/*
 * Finds and decodes the Guitarist's shipped performance profile. resourceURL asks the installed
 * locator for a bundle root and tries the subdirectory path before the top-level one. load reads
 * the whole file as bytes and hands it to the JSON codec, and profileIfAvailable turns any
 * std::exception from that chain into an empty result. The locator is one process-wide
 * function-local static, replaced whole by installBundleLocator.
 */
#include "GuitaristPsychosocialProfile.h"

#include "VisualPerformance/VisualPerformanceProfileCodec.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace glimmets {

namespace GuitaristPsychosocialProfile {

namespace {

// Starts empty, so until a locator is installed resourceURL returns nothing and load throws
// resourceMissing.
BundleLocator& installedLocator() {
    static BundleLocator locator;
    return locator;
}

std::filesystem::path fileName() {
    std::filesystem::path name(resourceBaseName);
    name += ".";
    name += resourceExtension;
    return name;
}

// The error_code overload makes a missing path or a permission failure count as "not a regular
// file" instead of throwing.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Only bad() is checked after reading, because reaching the end of the file also sets the fail
// bit.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw std::filesystem::filesystem_error("cannot read the profile resource", path,
                                                std::make_error_code(std::errc::io_error));
    }
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        throw std::filesystem::filesystem_error("cannot read the profile resource", path,
                                                std::make_error_code(std::errc::io_error));
    }
    return bytes;
}

}  // namespace

// what() reads "resourceMissing" for every kind; callers tell kinds apart through kind().
LoadError::LoadError(Kind kind) : std::runtime_error("resourceMissing"), kind_(kind) {}

void installBundleLocator(BundleLocator locator) { installedLocator() = std::move(locator); }

std::optional<std::filesystem::path> resourceURL() {
    const BundleLocator& locator = installedLocator();
    if (!locator) return std::nullopt;
    const std::optional<std::filesystem::path> root = locator();
    if (!root) return std::nullopt;
    // The subdirectory candidate wins when both files exist.
    for (const std::filesystem::path& candidate :
         {*root / resourceSubdirectory / fileName(), *root / fileName()}) {
        if (isRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

VisualPerformanceProfile load() {
    const std::optional<std::filesystem::path> url = resourceURL();
    if (!url) throw LoadError(LoadError::Kind::resourceMissing);
    // Decoding validates and throws the validator's first error.
    return VisualPerformanceProfileCodec::decodeJSON(readWhole(*url));
}

std::optional<VisualPerformanceProfile> profileIfAvailable() {
    try {
        return load();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace GuitaristPsychosocialProfile

}  // namespace glimmets
