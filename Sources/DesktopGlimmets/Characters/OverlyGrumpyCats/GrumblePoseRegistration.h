#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Foundation/DesktopGeometry.h"

#include <cstddef>
#include <optional>
#include <string_view>

class QImage;

namespace glimmets {

// Lines an alternate pose image of a gargoyle up with its reference pose: both are measured (the box of
// their opaque pixels, alpha 128 or more) once per stem and cached for the process, because the
// registration runs on every redraw. Main thread only; the caches are not locked.
namespace GrumblePoseRegistration {

struct Metrics {
    double canvasWidth = 1;
    double canvasHeight = 1;
    double opaqueWidth = 1;
    double opaqueHeight = 1;
    double centerX = 0.5;
    // The index of the first opaque row, counted from the bitmap's top row.
    double feetFromBottom = 0;
    // The mean column of the opaque pixels in the band of rows just below the first opaque one.
    double footCenterX = 0.5;
    bool operator==(const Metrics&) const = default;
};

// Grumble keeps a cache of its own; Munch, Scratch and Shimmy share the other.
enum class Cache { grumble, boredGargoyle };

Metrics measure(const QImage& image);
// The image's metrics under its stem, measured on first use.
Metrics metrics(Cache cache, std::string_view stem, const QImage& image);
std::size_t cachedCount(Cache cache);
// Forgets every measurement (tests that measure art of their own under a shipped stem).
void forgetMeasurements();

// The pose the identity's other images are lined up with: Grumble's, Munch's, Scratch's and Shimmy's idle.
std::optional<std::string_view> referenceStem(SpringLoadedGrumpIdentity identity);

// The rectangle to draw the image of `stem` in, from the character rectangle: the reference pose and
// identities without registration get the rectangle unchanged, as does an image that cannot be measured.
// `reference` is the decoded reference pose, null while it is not ready.
DesktopRect bodyRect(SpringLoadedGrumpIdentity identity, std::string_view stem, const QImage& image,
                     const QImage* reference, const DesktopRect& characterRect);

}  // namespace GrumblePoseRegistration

}  // namespace glimmets
