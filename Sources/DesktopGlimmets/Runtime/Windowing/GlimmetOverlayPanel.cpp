/*
 * Builds a floating overlay panel that takes or ignores clicks as asked, and shows it above or
 * below a parent panel. A restack is skipped while its inputs are unchanged.
 */
#include "GlimmetOverlayPanel.h"

#include <QWidget>

namespace glimmets {

GlimmetOverlayPanel::GlimmetOverlayPanel(DesktopSize contentSize, std::unique_ptr<QWidget> view,
                                         MouseEvents mouseEvents)
    : GlimmetPanel(contentSize) {
    setFloatingLevel(true);
    setIgnoresMouseEvents(mouseEvents == MouseEvents::ignored);
    // The panel takes over the released view.
    setContentView(view.release());
}

// The overlay is ordered out before it is destroyed.
GlimmetOverlayPanel::~GlimmetOverlayPanel() { orderOut(); }

void GlimmetOverlayPanel::showAbove(const DesktopRect& frame, GlimmetPanel& parent) {
    showRelativeTo(frame, parent, GlimmetWindowOrdering::above);
}

void GlimmetOverlayPanel::showBelow(const DesktopRect& frame, GlimmetPanel& parent) {
    showRelativeTo(frame, parent, GlimmetWindowOrdering::below);
}

void GlimmetOverlayPanel::showRelativeTo(const DesktopRect& frame, GlimmetPanel& parent,
                                         GlimmetWindowOrdering ordering) {
    setFrame(frame);
    const bool wasHidden = !isPanelVisible();
    // Raising a shown overlay would only be undone by the restack that follows.
    if (wasHidden) orderFront();
    // The parent, the ordering and both stacking counts must all match. A parent destroyed since
    // then leaves the QPointer null, which cannot equal a live parent, so a restack follows.
    const bool stillInPlace = !wasHidden && orderedAgainst_ == &parent && ordering_ == ordering &&
                              parentStackingChanges_ == parent.stackingChanges() &&
                              ownStackingChanges_ == stackingChanges();
    if (stillInPlace) return;
    order(ordering, parent.windowNumber());
    orderedAgainst_ = &parent;
    ordering_ = ordering;
    parentStackingChanges_ = parent.stackingChanges();
    ownStackingChanges_ = stackingChanges();
}

}  // namespace glimmets
