#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include <QSizeF>

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetSpeechBubbleView;

// What the speech-bubble overlays share: the bubble's view filling a small overlay panel of its own
// that ignores the mouse, a text laid out once (when it first shows), and the screen it stays on.
// Each bubble places itself.
class GlimmetSpeechBubblePanelOverlay : public GlimmetSpeechBubbleOverlay {
public:
    ~GlimmetSpeechBubblePanelOverlay() override;

    GlimmetPanel& panel() override;
    GlimmetOverlayPanel& overlayPanel() { return *panel_; }

    // The visible frame of the screen the creature's panel is on (else the main screen's, else zero),
    // as the parent's host sees it.
    static DesktopRect visibleFrameFromHost(const GlimmetPanel& parent);
    // A bubble around text of this laid-out size: the size rounded up plus the padding, and the tail.
    static DesktopSize paddedSize(QSizeF text, double horizontalPadding, double verticalPadding, double tailHeight);

protected:
    using Measure = DesktopSize (*)(const std::string& text);

    GlimmetSpeechBubblePanelOverlay(DesktopSize initialPanelSize, std::unique_ptr<GlimmetSpeechBubbleView> view);

    GlimmetSpeechBubbleView& view() { return *view_; }
    // The bubble size of `text`: measured only when it differs from the last text.
    DesktopSize measuredSize(const std::string& text, Measure measure);
    // Sets the text and shows the panel at `frame` directly above `parent`; a frame that did not change
    // reaches neither the view nor the window system.
    void showText(const std::string& text, const DesktopRect& frame, GlimmetPanel& parent);

private:
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    GlimmetSpeechBubbleView* view_ = nullptr;
    std::optional<std::string> measuredText_;
    DesktopSize measuredSize_;
};

}  // namespace glimmets
