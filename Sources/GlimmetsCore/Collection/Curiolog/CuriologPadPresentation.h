#pragma once

namespace glimmets {

// Layout choices of the encyclopedia screens on a tablet.
namespace CuriologPadPresentation {

// Greatest width of the detail content in a regular-width layout, in points.
inline constexpr double regularDetailContentMaxWidth = 720.0;

// Browse list and detail side by side exactly in a regular horizontal size class.
constexpr bool prefersSplitBrowseDetail(bool horizontalSizeClassIsRegular) { return horizontalSizeClassIsRegular; }
// Sheets prefer their large detents exactly on the tablet idiom.
constexpr bool prefersLargeSheetDetents(bool isPadIdiom) { return isPadIdiom; }

}  // namespace CuriologPadPresentation

}  // namespace glimmets
