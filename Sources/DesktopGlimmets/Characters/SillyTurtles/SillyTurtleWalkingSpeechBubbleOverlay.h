#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubblePanelOverlay.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetHostCompanion;
class GlimmetWindowController;
class SillyTurtleWalkingSpeechBubbleView;

// A turtle's walking-speech bubble in a small panel of its own that ignores the mouse: sized to its
// line (wrapped at 200 points), centred over the turtle 2 points above its drawn body, kept 8 points
// inside the visible frame of its screen, and ordered directly above the turtle. Showing the same line
// above the same frame again lays nothing out, repaints nothing and sends nothing to the window system.
class SillyTurtleWalkingSpeechBubbleOverlay final : public GlimmetSpeechBubblePanelOverlay {
public:
    static constexpr DesktopSize initialPanelSize{100, 40};
    static constexpr double screenMargin = 8;
    // Gap between the top of the drawn body and the bubble.
    static constexpr double headGap = 2;
    // The bubble never sits lower than this above the bottom of the turtle's panel.
    static constexpr double lowestAboveFeet = 8;
    // The share of a tall panel's height the turtle's body fills, standing on the bottom.
    static constexpr double bodyOccupancy = 70.0 / 97.0;

    // The visible frame of the screen the turtle's panel is on (else the main screen's, else zero).
    using VisibleFrame = std::function<DesktopRect(const GlimmetPanel& parent)>;

    // Without a source the parent's host says where the screens are.
    explicit SillyTurtleWalkingSpeechBubbleOverlay(VisibleFrame visibleFrame = {});
    ~SillyTurtleWalkingSpeechBubbleOverlay() override;

    // The host companion that shows a walking turtle's lines in this bubble.
    static std::unique_ptr<GlimmetHostCompanion> makeCompanion();
    // Adds that companion to a turtle's host: lines muttered while walking show above the turtle.
    static void attachTo(GlimmetWindowController& host);

    // The bubble's size for text of this laid-out size: text width rounded up plus 18, text height
    // rounded up plus 12 and the 7-point tail.
    static DesktopSize bubbleSize(QSizeF text);
    // Where a bubble of that size goes above the turtle's panel frame, inside the visible frame.
    static DesktopRect bubbleFrame(DesktopSize bubble, const DesktopRect& above, const DesktopRect& visible);

    void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) override;

    SillyTurtleWalkingSpeechBubbleView& bubbleView();

private:
    static DesktopSize measure(const std::string& text);

    VisibleFrame visibleFrame_;
};

}  // namespace glimmets
