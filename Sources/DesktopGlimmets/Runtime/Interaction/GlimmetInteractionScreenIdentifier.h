#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>

namespace glimmets {

class GlimmetScreenSource;

// The name joint acts give the screen a creature stands on, so that partners on different screens are
// never paired: the screen's visible frame as "x:y:w:h", each truncated to a whole number.
namespace GlimmetInteractionScreenIdentifier {

std::string format(const DesktopRect& visibleFrame);
// The visible frame of the panel's own screen; else of the first screen holding the panel's centre;
// else of the main screen; else none.
std::optional<DesktopRect> screenVisibleFrame(const GlimmetScreenSource& screens, const DesktopRect& panelFrame);
// The same, the zero rectangle where there is no screen.
DesktopRect visibleFrame(const GlimmetScreenSource& screens, const DesktopRect& panelFrame);

}  // namespace GlimmetInteractionScreenIdentifier

}  // namespace glimmets
