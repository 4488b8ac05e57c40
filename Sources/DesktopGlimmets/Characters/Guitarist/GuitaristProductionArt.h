#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The Guitarist's large pose art: whether the whole layered set is installed (in the bundle or an
// installed content pack), and the measurements of its images that line poses up on one floor. Every
// image shares one canvas 400 art pixels high whose centre line is at x = 260. Main thread only.
namespace GuitaristProductionArt {

inline constexpr double canvasHeight = 400;
inline constexpr double canvasCentreX = 260;

inline constexpr std::array<std::string_view, 13> requiredStems{
    "guitarist-base",          "guitarist-hair-rear",    "guitarist-head",        "guitarist-hair-front",
    "guitarist-guitar",        "guitarist-fret-low",     "guitarist-fret-alt",    "guitarist-pick-up",
    "guitarist-pick-down",     "guitarist-light-neutral", "guitarist-light-green", "guitarist-light-yellow",
    "guitarist-light-red",
};

inline constexpr std::array<std::string_view, 19> inspectableStems{
    "guitarist-base",          "guitarist-fret-low",      "guitarist-fret-alt",    "guitarist-fret-high",
    "guitarist-pick-up",       "guitarist-pick-down",     "guitarist-headbang-up", "guitarist-headbang-down",
    "guitarist-body-lean",     "guitarist-body-brace",    "guitarist-grabbed",     "guitarist-grabbed-alt",
    "guitarist-flying",        "guitarist-landing",       "guitarist-light-neutral", "guitarist-light-green",
    "guitarist-light-yellow",  "guitarist-light-red",     "guitarist-music-note",
};

// Where the art is looked up. Every member left empty uses the app's own: the bundle index, the
// content-pack cache, the blocking pixel-art loader and the module's lookup over both.
struct Sources {
    std::function<bool(const std::string&)> inBundle;
    std::function<bool(const std::string&)> inPackCache;
    std::function<std::uint64_t()> packIndexGeneration;
    std::function<QImage(const std::string&)> image;  // null: no image
    std::function<bool(const std::string&)> hasResource;
};

// Replaces the lookups (tests) and forgets every measurement; empty members go back to the app's own.
void useSources(Sources sources);

// Every required stem resolves to a file, in the bundle or the pack cache; asked afresh each time.
bool isAvailable();
// The inspectable stems that have visible pixels, in list order.
std::vector<std::string> inspectableStemsWithContent();
// Whether the module finds a file for the stem (bundle or pack).
bool hasResource(const std::string& stem);

// Measurements, answered from caches after the first read. They forget their answers when the
// content-pack index moves, so art installed later is measured.
bool sheetHasVisiblePixels(const std::string& stem);
struct OpaqueBounds {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool operator==(const OpaqueBounds&) const = default;
};
std::optional<OpaqueBounds> opaqueBounds(const std::string& stem);
std::optional<double> footCenterX(const std::string& stem);
// Shifts a pose so that its feet stand where the base pose's feet stand (x only, art pixels).
DesktopPoint poseRegistrationOffset(const std::string& stem);

// Pure measurements of one bitmap (row 0 at the top; visible: alpha above 0.05).
namespace Measure {
bool hasVisiblePixels(const QImage& image);
std::optional<OpaqueBounds> opaqueBounds(const QImage& image);
std::optional<double> footCenterX(const QImage& image);
}  // namespace Measure

}  // namespace GuitaristProductionArt

}  // namespace glimmets
