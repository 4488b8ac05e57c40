#pragma once

#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// What Didida's T-rex window shows.
enum class DididaTrexEffectMode { hidden, emerge, chase };

// Where Didida's T-rex window goes while it rises from the dig site and while it chases him, which
// frame it draws, and when the chase has left the screen; desktop space (y up). The window is 200 × 220
// times the pixel scale, never larger than the visible frame.
namespace DididaTrexEffectLayout {

inline constexpr DesktopSize panelSize{200, 220};
inline constexpr double screenlessGrowthX = 240;
inline constexpr double screenlessGrowthY = 140;
inline constexpr int lastRevealFrame = 11;
inline constexpr int lastRunFrame = 5;
inline constexpr DesktopSize digSiteSize{56, 40};
inline constexpr double digSiteReach = 96;
inline constexpr double digSiteVerticalSlop = 20;

// The scale when finite, at least 1; 1 otherwise.
double effectScale(double scale);
DesktopSize frameSize(const DesktopRect& visibleFrame, double scale);

// Centred on the dig site, its bottom 8 points below the site's, kept inside the visible frame.
DesktopRect emergeFrame(const DesktopRect& anchor, const DesktopRect& visibleFrame, double scale);
// Behind Didida, 14 × scale points from his panel on the side he faces away from; x is not kept on
// screen, so the T-rex can run off it.
DesktopRect chaseFrame(const DesktopRect& parentFrame, double facing, const DesktopRect& visibleFrame, double scale);
DesktopRect screenlessVisibleFrame(const DesktopRect& parentFrame);

// The dig site a T-rex beat without a prop rises from: 56 × 40, 96 × scale (96 below scale 1) ahead
// of Didida at his bottom.
DesktopRect virtualDigSite(const DesktopRect& dididaFrame, double facing, double pixelScale);

// Where Didida comes back once the chase has left the visible frame wholly on the side he runs to:
// the x of his panel at the opposite edge; none while the T-rex is still on screen.
std::optional<double> fleeReentryX(const DesktopRect& parentFrame, double facing, const DesktopRect& visibleFrame,
                                   double scale);

// The sprite of a mode's frame: reveal frames 00–11, run frames 00–05; a missing run frame gives way
// to the walk sprite, then to the last reveal frame. Empty for hidden.
std::string frameName(DididaTrexEffectMode mode, int frameIndex, const std::function<bool(const std::string&)>& hasResource);
// Every sprite the two modes can ask for, the fallbacks included.
std::vector<std::string> frameNames();

// An image fitted into the bounds keeping its proportions, centred horizontally, its bottom on the
// bounds' bottom; an image without a positive size fills the bounds.
DesktopRect fittedImageRect(const DesktopRect& bounds, DesktopSize imageSize);

}  // namespace DididaTrexEffectLayout

}  // namespace glimmets
