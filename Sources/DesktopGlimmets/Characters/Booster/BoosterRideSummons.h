#pragma once

#include "Foundation/DesktopGeometry.h"

#include <memory>

namespace glimmets {

class GlimmetCreatureStage;
class GlimmetWindowController;

// The Booster's rocket and spring brought on the application's creature stage beside the creature that
// asked: made even where the spawn command would refuse them (the rides belong to Rirarez), not noted
// as spawns. A ride already out and not held by a joint act stays where it is; one hidden or held is
// brought back beside him. A model of another kind gives none. Main thread only.
namespace BoosterRideSummons {

inline constexpr DesktopSize rocketFallbackSize{148, 240};
inline constexpr DesktopSize springFallbackSize{216, 276};
// Between a summoned ride and the creature that called it.
inline constexpr double summonGap = 16;

// Right of the caller, bottoms aligned.
std::shared_ptr<GlimmetWindowController> ensureRocketVisible(GlimmetCreatureStage& stage,
                                                             GlimmetWindowController& near);
// Left of the caller by the spring's panel as drawn, bottoms aligned.
std::shared_ptr<GlimmetWindowController> ensureSpringVisible(GlimmetCreatureStage& stage,
                                                             GlimmetWindowController& near);

}  // namespace BoosterRideSummons

}  // namespace glimmets
