#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpLifeTypes.h"
#include "Foundation/DesktopGeometry.h"

class QPainter;

namespace glimmets {

// The small procedural drawings of the stone gargoyles, in the view's design points (y up in the
// painter): the bug that buzzes over Munch and the puff of stone dust.
namespace SpringLoadedGargoyleStoneArt {

// The bug's flight path, wings and body over the body rectangle it is anchored in.
void drawBugBuzz(QPainter& painter, const MunchBugBuzz& bug, const DesktopRect& body);

// The motes of a dust puff over the stone seat rectangle (moved with the spring). Nothing once the puff
// is spent; five motes for a strong puff (0.7 and more), else three.
int dustMoteCount(const BoredGargoyleStoneDustMoment& dust);
void drawStoneDust(QPainter& painter, const BoredGargoyleStoneDustMoment& dust, const DesktopRect& seat);

}  // namespace SpringLoadedGargoyleStoneArt

}  // namespace glimmets
