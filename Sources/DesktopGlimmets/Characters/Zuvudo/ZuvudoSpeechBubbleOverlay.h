#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubblePanelOverlay.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class ZuvudoSpeechBubbleView;

// Zuvudo's speech bubble in a small panel of its own that ignores the mouse: sized to its text
// (wrapped at 240 points), centred over her and overlapping the top of her panel, kept 8 points inside
// the visible frame of her screen, and ordered directly above her. Showing the same text above the
// same frame again lays nothing out and sends nothing to the window system.
class ZuvudoSpeechBubbleOverlay final : public GlimmetSpeechBubblePanelOverlay {
public:
    static constexpr DesktopSize initialPanelSize{120, 48};
    static constexpr double screenMargin = 8;
    // The bubble's bottom sits this share of her height (plus the lift) above her feet.
    static constexpr double heightShare = 0.78;
    static constexpr double lift = 4;
    // Near the top of the screen it slides down over her, but never below her feet plus this.
    static constexpr double lowestAboveFeet = 8;

    // The visible frame of the screen the creature's panel is on (else the main screen's, else zero).
    using VisibleFrame = std::function<DesktopRect(const GlimmetPanel& parent)>;

    // Without a source the parent's host says where the screens are.
    explicit ZuvudoSpeechBubbleOverlay(VisibleFrame visibleFrame = {});
    ~ZuvudoSpeechBubbleOverlay() override;

    // The bubble's size for text of this laid-out size: text width rounded up plus 20, text height
    // rounded up plus 14 and the 8-point tail.
    static DesktopSize bubbleSize(QSizeF text);
    // Where a bubble of that size goes above the creature's frame, inside the visible frame.
    static DesktopRect bubbleFrame(DesktopSize bubble, const DesktopRect& creature, const DesktopRect& visible);

    void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) override;

    ZuvudoSpeechBubbleView& bubbleView();

private:
    static DesktopSize measure(const std::string& text);

    VisibleFrame visibleFrame_;
};

}  // namespace glimmets
