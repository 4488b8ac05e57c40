#pragma once

#include "Foundation/DesktopGeometry.h"
#include <memory>
#include <string>

namespace glimmets {

class GlimmetWindowController;

// The application joins Peanut Butter and Jelly into their combined form and parts them again.
// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Main thread only.
class PeanutButterJellyTransformHost {
public:
    virtual ~PeanutButterJellyTransformHost() = default;
    // Shows the combined form with its bottom-left corner at `at`, then puts both halves away; none, and
    // the halves left as they are, when the combined form cannot be made.
    virtual std::shared_ptr<GlimmetWindowController> presentCombinedPeanutButterJelly(DesktopPoint at) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensurePeanutButterJellyStandaloneVisible(
        const std::string& speciesId, DesktopPoint at) = 0;
    virtual bool canSummonPeanutButterJellyStandalone(const std::string& speciesId) = 0;
    // `at` is the combined panel's horizontal middle and bottom edge. Throws fresh halves apart from
    // there, then puts the combined form away; false, and the combined form left, when either half
    // cannot be made.
    virtual bool presentSeparatedPeanutButterJelly(DesktopPoint at) = 0;
};

}  // namespace glimmets
