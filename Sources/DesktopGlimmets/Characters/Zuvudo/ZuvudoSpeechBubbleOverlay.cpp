/*
 * Places and sizes Zuvudo's speech bubble. show gets the text's bubble size through the base's
 * measuredSize, using measure, which lays the text out at 240 points and adds the view's padding
 * and tail. It fits that size above her frame inside her screen's visible frame, aims the tail at
 * her centre and hands text and frame to the base overlay to display.
 */
#include "ZuvudoSpeechBubbleOverlay.h"

#include "ZuvudoSpeechBubbleView.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

ZuvudoSpeechBubbleOverlay::ZuvudoSpeechBubbleOverlay(VisibleFrame visibleFrame)
    : GlimmetSpeechBubblePanelOverlay(initialPanelSize, std::make_unique<ZuvudoSpeechBubbleView>()),
      visibleFrame_(visibleFrame ? std::move(visibleFrame) : VisibleFrame(&visibleFrameFromHost)) {}

ZuvudoSpeechBubbleOverlay::~ZuvudoSpeechBubbleOverlay() = default;

ZuvudoSpeechBubbleView& ZuvudoSpeechBubbleOverlay::bubbleView() { return static_cast<ZuvudoSpeechBubbleView&>(view()); }

DesktopSize ZuvudoSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    using View = ZuvudoSpeechBubbleView;
    return paddedSize(text, View::horizontalPadding, View::verticalPadding, View::tailHeight);
}

DesktopRect ZuvudoSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& creature,
                                                   const DesktopRect& visible) {
    // The bubble is centred on her, then clamped to the margins. With midX 20 and a bubble 120
    // wide, x = −40 rises to 8. With a visible maxX of 1000 the right limit is 872.
    double x = creature.midX() - bubble.width / 2;
    x = std::max(x, visible.minX() + screenMargin);
    // On a screen narrower than the bubble and both margins, the right margin wins.
    x = std::min(x, visible.maxX() - bubble.width - screenMargin);
    // y is the bubble's bottom, growing upward. For a creature with minY 100 and height 80, y =
    // 100 + 62.4 + 4 = 166.4. It is lowered if the top would pass the screen's margin, but never
    // below 108.
    double y = creature.minY() + heightShare * creature.height + lift;
    y = std::min(y, visible.maxY() - bubble.height - screenMargin);
    y = std::max(y, creature.minY() + lowestAboveFeet);
    return {x, y, bubble.width, bubble.height};
}

DesktopSize ZuvudoSpeechBubbleOverlay::measure(const std::string& text) {
    return bubbleSize(ZuvudoSpeechBubbleView::measureText(text, ZuvudoSpeechBubbleView::maximumTextWidth));
}

void ZuvudoSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) {
    const DesktopRect frame = bubbleFrame(measuredSize(text, &measure), above, visibleFrame_(parent));
    // The tail points at her middle even where the screen's edge pushed the bubble aside.
    bubbleView().setTailX(above.midX() - frame.x);
    showText(text, frame, parent);
}

}  // namespace glimmets
