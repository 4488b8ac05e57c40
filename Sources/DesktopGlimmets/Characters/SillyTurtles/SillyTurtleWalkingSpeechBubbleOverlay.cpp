/*
 * Places a walking turtle's speech bubble. measure lays the line out in the view's font at the
 * maximum text width, bubbleSize pads that into a bubble size, and bubbleFrame centres the bubble
 * over the turtle's drawn body and clamps it into the screen's visible frame. show passes measure
 * to the shared overlay's measuredSize and hands the text and frame to showText.
 */
#include "SillyTurtleWalkingSpeechBubbleOverlay.h"

#include "SillyTurtleWalkingSpeechBubbleView.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// An empty VisibleFrame is replaced by visibleFrameFromHost, so visibleFrame_ is always callable
// when show runs.
SillyTurtleWalkingSpeechBubbleOverlay::SillyTurtleWalkingSpeechBubbleOverlay(VisibleFrame visibleFrame)
    : GlimmetSpeechBubblePanelOverlay(initialPanelSize, std::make_unique<SillyTurtleWalkingSpeechBubbleView>()),
      visibleFrame_(visibleFrame ? std::move(visibleFrame) : VisibleFrame(&visibleFrameFromHost)) {}

SillyTurtleWalkingSpeechBubbleOverlay::~SillyTurtleWalkingSpeechBubbleOverlay() = default;

std::unique_ptr<GlimmetHostCompanion> SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion() {
    // Each walking-speech row builds a fresh overlay with the default, host-backed visible frame.
    return std::make_unique<GlimmetSpeechBubbleCompanion>(GlimmetSpeechBubbleRows::walkingSpeech(
        [] { return std::make_unique<SillyTurtleWalkingSpeechBubbleOverlay>(); }));
}

void SillyTurtleWalkingSpeechBubbleOverlay::attachTo(GlimmetWindowController& host) { host.addCompanion(makeCompanion()); }

SillyTurtleWalkingSpeechBubbleView& SillyTurtleWalkingSpeechBubbleOverlay::bubbleView() {
    // The cast holds because the constructor always hands the base a
    // SillyTurtleWalkingSpeechBubbleView as its view.
    return static_cast<SillyTurtleWalkingSpeechBubbleView&>(view());
}

DesktopSize SillyTurtleWalkingSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    using View = SillyTurtleWalkingSpeechBubbleView;
    return paddedSize(text, View::horizontalPadding, View::verticalPadding, View::tailHeight);
}

DesktopRect SillyTurtleWalkingSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& above,
                                                               const DesktopRect& visible) {
    // Example: a 120-wide bubble over a panel whose midX is 552 starts at x 492; on a visible
    // frame from 0 to 1000, both clamps leave it there, since 492 lies between 8 and 872.
    double x = above.midX() - bubble.width / 2;
    x = std::max(x, visible.minX() + screenMargin);
    // On a screen narrower than the bubble and both margins, the right margin wins.
    x = std::min(x, visible.maxX() - bubble.width - screenMargin);
    // In a tall panel the body does not reach the top: the bubble sits over the body, not the panel.
    const DesktopRect body = GlimmetCharacterPanel::groundedDrawBounds({0, 0, above.width, above.height}, bodyOccupancy);
    // Here y grows upward. The bubble's bottom goes headGap above the top of the body, unless that
    // would push its top past the visible frame's top margin.
    double y = std::min(visible.maxY() - bubble.height - screenMargin, above.minY() + body.maxY() + headGap);
    // This floor is applied last, so it beats the screen clamp: the bubble never sits lower than 8
    // points above the panel's bottom, even if that puts it past the top of the screen.
    y = std::max(y, above.minY() + lowestAboveFeet);
    return {x, y, bubble.width, bubble.height};
}

DesktopSize SillyTurtleWalkingSpeechBubbleOverlay::measure(const std::string& text) {
    return bubbleSize(SillyTurtleWalkingSpeechBubbleView::measureText(text, SillyTurtleWalkingSpeechBubbleView::maximumTextWidth));
}

void SillyTurtleWalkingSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above,
                                                 GlimmetPanel& parent) {
    // The visible frame is read again from the parent on every show, so a turtle that has moved to
    // another screen gets that screen's bounds.
    showText(text, bubbleFrame(measuredSize(text, &measure), above, visibleFrame_(parent)), parent);
}

}  // namespace glimmets
