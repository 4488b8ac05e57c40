/*
 * Keeps one species' user display scale. It is loaded from the preferences at construction. A
 * change is clamped, stored under the species' key and applied to the host's panel, whose bottom
 * centre stays put.
 */
#include "GlimmetOwnUserScale.h"

#include "GlimmetWindowController.h"
#include "GlimmetPanel.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Without preferences an in-memory suite is used, so the scale works but is not kept. The load can
// read defaults_ because it is declared, and so set, before scale_.
GlimmetOwnUserScale::GlimmetOwnUserScale(std::string speciesID, GlimmetResizeProfile profile,
                                         std::shared_ptr<PreferencesSuite> defaults)
    : speciesID_(std::move(speciesID)),
      profile_(profile),
      defaults_(defaults ? std::move(defaults) : std::make_shared<InMemoryPreferencesSuite>()),
      scale_(GlimmetUserScaleStore::load(speciesID_, profile_, *defaults_)) {}

bool GlimmetOwnUserScale::set(double requested, GlimmetContentView& view) {
    // A non-finite request becomes the recommended scale before clamping: with a range of 0.5 to
    // 2, a request of 3 becomes 2.
    const double s = std::clamp(std::isfinite(requested) ? requested : profile_.recommendedScale,
                                profile_.minimumScale, profile_.maximumScale);
    // Within the tolerance nothing is stored, moved or redrawn; 1.00005 against 1 is no change.
    if (std::fabs(s - scale_) <= tolerance) return false;
    auto* host = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
    // The frame before the refit gives the anchor. Its midX and minY are the bottom centre to
    // keep.
    const DesktopRect before = host ? host->panel().frame() : DesktopRect{};
    scale_ = s;
    defaults_->set(GlimmetUserScaleStore::key(speciesID_), s);
    if (host) {
        // The bottom centre stays where it was.
        const DesktopSize preferred = view.preferredSize();
        const DesktopSize size = host->scaledSize(preferred);
        // With a frame at x 100, width 80, and a new width of 120, the left edge goes to 140 − 60
        // = 80. That keeps midX at 140, and minY stays.
        host->applyFrame({before.midX() - size.width / 2, before.minY()}, preferred);
        host->persistPosition();
    }
    // Redrawn whether or not a host was found.
    view.update();
    return true;
}

}  // namespace glimmets
