#pragma once

#include "Foundation/DesktopGeometry.h"

#include <memory>
#include <string>

namespace glimmets {

class GlimmetCreatureStage;
class GlimmetWindowController;

// Peanut Butter and Jelly joined into their combined form and parted again on the application's
// creature stage. A species id that is not theirs, a refused spawn or a model of another kind ends an
// operation quietly. Main thread only.
namespace PeanutButterJellyTransform {

inline constexpr DesktopSize fallbackSize{104, 80};
// Separated halves: each panel's middle this far from the combined form's middle, thrown apart.
inline constexpr double separationHalfSpacing = 36;
inline constexpr DesktopPoint separationVelocity{140, 190};

// Shows the combined form with its bottom-left corner at `at`, then puts both halves away; none, and
// the halves left as they are, when the combined form cannot be made. The combined form is a temporary
// form, not a spawn.
std::shared_ptr<GlimmetWindowController> presentCombined(GlimmetCreatureStage& stage, DesktopPoint at);
// A standalone half through the spawn gate, prepared afresh and shown at `at`.
std::shared_ptr<GlimmetWindowController> ensureStandaloneVisible(GlimmetCreatureStage& stage,
                                                                 const std::string& speciesId, DesktopPoint at);
bool canSummonStandalone(GlimmetCreatureStage& stage, const std::string& speciesId);
// `at` is the combined panel's horizontal middle and bottom edge. Throws fresh halves apart from
// there, then puts the combined form away; false, and the combined form left, when either half
// cannot be made.
bool presentSeparated(GlimmetCreatureStage& stage, DesktopPoint at);

}  // namespace PeanutButterJellyTransform

}  // namespace glimmets
