#pragma once

#include "Catalog/GlimmetAppearancePreferences.h"
#include "Characters/Ghost/GhostModel.h"
#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <string>

namespace glimmets {

// The art frame the Ghost shows for a state, in either look.
namespace GhostArtSheet {

// The felt frames' canvas, in image pixels.
inline constexpr DesktopSize poseCanvas{520, 400};
// The longest frame sequence looked for ("-00" to "-32").
inline constexpr int maxSequenceIndex = 32;

// The sheet look for `original`, the felt look for `alternate`. A sequence is picked by the hover phase
// while idle and by the authored progress in a beat, the reveal start and the rattle, and falls back to
// its still frame when it has fewer than two frames.
std::string displayAssetName(GhostState state, GlimmetArtVariant variant, double hoverPhase, double authoredProgress,
                             const std::function<bool(const std::string&)>& poseExists);

}  // namespace GhostArtSheet

// Where the body and the flying sheet sit inside the Ghost's 104 × 128 panel (y up).
namespace GhostDetachedSheetLayout {

inline constexpr DesktopSize panelDesign{104, 128};
// The panel's height above a 104 × 80 body.
inline constexpr double extraHeight = 48;
inline constexpr double bodyHeightFraction = 0.625;
// How far the sheet flies at full progress, in panel points, and how far it turns.
inline constexpr DesktopPoint fullOffset{14, 56};
inline constexpr double fullRotationRadians = 0.5;

// The lower part of the panel, where the sheeted body stands: the same origin and width, 0.625 of the
// height.
DesktopRect bodyRect(DesktopRect rect);
// Progress clamped to [0, 1]; not a number counts as 0.
double clampedProgress(double progress);
DesktopPoint offset(double progress);
double rotationRadians(double progress);
// A positive progress while the skeleton is shown.
bool overlayIsVisible(double progress, GhostState state);

}  // namespace GhostDetachedSheetLayout

}  // namespace glimmets
