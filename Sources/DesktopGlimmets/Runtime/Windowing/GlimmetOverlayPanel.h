#pragma once

#include "GlimmetPanel.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace glimmets {

// The panel of one overlay of a creature (a speech bubble, an effect, a marker): made once by the
// creature's host when first needed and kept while the overlay can show again. Like the creature's own
// panel it never takes focus, floats above normal windows on every workspace and casts no shadow; it
// has no host of its own. Bubbles and effects let every click through to what lies below them; markers
// take clicks.
class GlimmetOverlayPanel final : public GlimmetPanel {
public:
    enum class MouseEvents { ignored, taken };

    // Hidden until first shown; the panel owns the view, which fills it.
    GlimmetOverlayPanel(DesktopSize contentSize, std::unique_ptr<QWidget> view, MouseEvents mouseEvents);
    ~GlimmetOverlayPanel() override;

    // Sets the frame, orders the overlay front and then directly above `parent`. Only what changed
    // since the last showing reaches the window system: an overlay that stays where it was, above a
    // parent that was neither raised nor restacked since, costs no request at all.
    void showAbove(const DesktopRect& frame, GlimmetPanel& parent);
    // The same directly below `parent` (a web behind its climber).
    void showBelow(const DesktopRect& frame, GlimmetPanel& parent);

private:
    void showRelativeTo(const DesktopRect& frame, GlimmetPanel& parent, GlimmetWindowOrdering ordering);

    // What the last showing ordered the overlay against, and the stacking counts it left behind.
    QPointer<GlimmetPanel> orderedAgainst_;
    GlimmetWindowOrdering ordering_ = GlimmetWindowOrdering::above;
    std::uint64_t parentStackingChanges_ = 0;
    std::uint64_t ownStackingChanges_ = 0;
};

}  // namespace glimmets
