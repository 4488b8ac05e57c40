#pragma once

#include "Foundation/DesktopGeometry.h"

#include <memory>

namespace glimmets {

class GlimmetCreatureStage;
class GlimmetWindowController;

// The bone and the bobblehead Zuvudo fetches, brought through the spawn gate on the application's
// creature stage beside the creature that asked. A refused spawn gives none, without a message; so does
// a model of another kind. Main thread only.
namespace ZuvudoGuideSummons {

inline constexpr DesktopSize bobbleheadFallbackSize{104, 80};
// Between the bobblehead and Zuvudo.
inline constexpr double summonGap = 16;
inline constexpr double boneSideGap = 12;

std::shared_ptr<GlimmetWindowController> ensureGuideBoneVisible(GlimmetCreatureStage& stage,
                                                                GlimmetWindowController& near);
std::shared_ptr<GlimmetWindowController> ensureBobbleheadVisible(GlimmetCreatureStage& stage,
                                                                 GlimmetWindowController& near);

// Where the bobblehead goes beside Zuvudo's panel: right of it, else left of it when the right
// side crosses the visible frame (never left of that frame), then inside the frame vertically.
DesktopPoint bobbleheadOrigin(const DesktopRect& zuvudoFrame, DesktopSize size, const DesktopRect& visibleFrame);

}  // namespace ZuvudoGuideSummons

}  // namespace glimmets
