#include "GlimmetReturningPropHost.h"

#include "Runtime/Windowing/GlimmetOverlayPanel.h"

namespace glimmets {

GlimmetReturningPropHost::GlimmetReturningPropHost(GlimmetReturningPropArt art,
                                                   GlimmetReturningPropView::ReadyImage readyImage) {
    auto view = std::make_unique<GlimmetReturningPropView>(std::move(art), std::move(readyImage));
    view_ = view.get();
    // The prop can never be clicked or grabbed.
    panel_ = std::make_unique<GlimmetOverlayPanel>(DesktopSize{minimumSide, minimumSide}, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

GlimmetReturningPropHost::~GlimmetReturningPropHost() = default;

DesktopRect GlimmetReturningPropHost::frame(DesktopPoint centre, double scale) {
    // Also a scale that is not a number draws at 48.
    const double side = minimumSide * (scale > 1 ? scale : 1);
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

void GlimmetReturningPropHost::apply(const GlimmetReturningPropPresentationSample& sample, double scale,
                                     GlimmetPanel* parent) {
    if (!sample.isVisible) {
        hide();
        return;
    }
    const DesktopRect placed = frame(sample.position, scale);
    view_->setPresentation(sample);
    if (parent) {
        // In front, then directly above the thrower; nothing reaches the window system while both stay
        // where they were.
        panel_->showAbove(placed, *parent);
    } else {
        panel_->setFrame(placed);
        panel_->orderFront();
    }
}

void GlimmetReturningPropHost::hide() {
    panel_->orderOut();
    view_->reset();
}

}  // namespace glimmets
