#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetReturningPropView.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"

#include <memory>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;

// The window of a flying returning prop: a square click-through panel that floats on every workspace,
// placed at each frame's presentation sample just above its thrower. Made once and reused for every
// throw. Main thread only.
class GlimmetReturningPropHost final {
public:
    // The panel's side at a scale of 1 or less; it never draws smaller.
    static constexpr double minimumSide = 48;

    explicit GlimmetReturningPropHost(GlimmetReturningPropArt art,
                                      GlimmetReturningPropView::ReadyImage readyImage = {});
    ~GlimmetReturningPropHost();
    GlimmetReturningPropHost(const GlimmetReturningPropHost&) = delete;
    GlimmetReturningPropHost& operator=(const GlimmetReturningPropHost&) = delete;

    GlimmetOverlayPanel& panel() { return *panel_; }
    GlimmetReturningPropView& view() { return *view_; }

    // A visible sample places the panel, a square of 48 × scale (at least 48) centred on the sample's
    // position, in front and directly above `parent` when there is one; any other sample hides it.
    // `scale` is the user's pixel scale.
    void apply(const GlimmetReturningPropPresentationSample& sample, double scale, GlimmetPanel* parent);
    // Orders the panel out and resets the view to the empty sample.
    void hide();

    static DesktopRect frame(DesktopPoint centre, double scale);

private:
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    GlimmetReturningPropView* view_ = nullptr;  // owned by the panel
};

}  // namespace glimmets
