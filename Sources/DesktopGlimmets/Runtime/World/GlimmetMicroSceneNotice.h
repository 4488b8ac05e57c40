#pragma once

namespace glimmets {

class GlimmetContentView;

// A running micro-scene lets go of a creature the moment the user takes hold of it.
namespace GlimmetMicroSceneNotice {

// Tells the micro-scene coordinator, when one runs, that the user took the view's creature; nothing while
// the view has no host.
void userTookHold(const GlimmetContentView& view);

}  // namespace GlimmetMicroSceneNotice

}  // namespace glimmets
