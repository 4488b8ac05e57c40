#pragma once

#include "Catalog/GlimmetContentPackCatalog.h"

#include <filesystem>
#include <optional>

namespace glimmets {

// A resource bundle as the probe reads it.
struct GlimmetContentPackBundle {
    // None: the bundle has no resources folder.
    std::optional<std::filesystem::path> resourcesFolder;
    // The names directly in the resources folder include those of the files one folder down: the
    // application's bundle keeps its frames as Sprites/<folder>/<stem>.png, and its Sprites folder plays
    // the resources folder.
    bool framesInSubfolders = false;
    // Answers for the application's own bundle are kept per species for the life of the process.
    bool isModuleBundle = false;

    // The application's bundle (its Sprites folder), located once.
    static const GlimmetContentPackBundle& module();
};

namespace GlimmetContentPackBundleProbe {

// Whether the bundle carries the listing's resource files: an empty list always; otherwise any of its
// relative paths, tried in order. A path ending in "*" matches names that begin with the text before the
// "*" in its folder, or directly in the resources folder. Any other path matches a file or folder at
// that path, or of its last component directly in the resources folder, or a name there that is that
// component or begins with it followed by "-" or ".".
bool providesResources(const GlimmetContentPackListing& listing, const GlimmetContentPackBundle& bundle);

// Whether a bundle that keeps frames in sub-folders has a frame folder named after the species; a species
// without one is drawn by its stand-in.
bool hasFrameFolder(std::string_view speciesId, const GlimmetContentPackBundle& bundle);

}  // namespace GlimmetContentPackBundleProbe

}  // namespace glimmets
