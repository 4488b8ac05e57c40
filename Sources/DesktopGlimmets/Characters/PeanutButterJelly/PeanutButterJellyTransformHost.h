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
    virtual std::shared_ptr<GlimmetWindowController> presentCombinedPeanutButterJelly(DesktopPoint at) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensurePeanutButterJellyStandaloneVisible(
        const std::string& speciesId, DesktopPoint at) = 0;
    virtual bool canSummonPeanutButterJellyStandalone(const std::string& speciesId) = 0;
    // `at` is the combined panel's horizontal middle and bottom edge.
    virtual void presentSeparatedPeanutButterJelly(DesktopPoint at) = 0;
};

}  // namespace glimmets
