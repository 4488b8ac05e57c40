#include "ZuvudoSpeechBubbleOverlay.h"

#include "ZuvudoSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

ZuvudoSpeechBubbleOverlay::ZuvudoSpeechBubbleOverlay(VisibleFrame visibleFrame)
    : visibleFrame_(visibleFrame ? std::move(visibleFrame) : VisibleFrame(&visibleFrameFromHost)) {
    auto view = std::make_unique<ZuvudoSpeechBubbleView>();
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

ZuvudoSpeechBubbleOverlay::~ZuvudoSpeechBubbleOverlay() = default;

GlimmetPanel& ZuvudoSpeechBubbleOverlay::panel() { return *panel_; }

DesktopSize ZuvudoSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    return {std::ceil(text.width()) + ZuvudoSpeechBubbleView::horizontalPadding,
            std::ceil(text.height()) + ZuvudoSpeechBubbleView::verticalPadding + ZuvudoSpeechBubbleView::tailHeight};
}

DesktopRect ZuvudoSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& creature,
                                                   const DesktopRect& visible) {
    double x = creature.midX() - bubble.width / 2;
    x = std::max(x, visible.minX() + screenMargin);
    // On a screen narrower than the bubble and both margins, the right margin wins.
    x = std::min(x, visible.maxX() - bubble.width - screenMargin);
    double y = creature.minY() + heightShare * creature.height + lift;
    y = std::min(y, visible.maxY() - bubble.height - screenMargin);
    y = std::max(y, creature.minY() + lowestAboveFeet);
    return {x, y, bubble.width, bubble.height};
}

DesktopRect ZuvudoSpeechBubbleOverlay::visibleFrameFromHost(const GlimmetPanel& parent) {
    const GlimmetWindowController* host = parent.hostController();
    if (!host) return {};
    const GlimmetScreenSource& screens = host->environment().screens;
    if (const auto screen = screens.screenOfFrame(parent.frame())) return screen->visibleFrame;
    if (const auto main = screens.mainScreen()) return main->visibleFrame;
    return {};
}

void ZuvudoSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) {
    // The layout of a text is made once, when it first shows.
    if (measuredText_ != text) {
        measuredSize_ = bubbleSize(ZuvudoSpeechBubbleView::measureText(text, ZuvudoSpeechBubbleView::maximumTextWidth));
        measuredText_ = text;
    }
    const DesktopRect frame = bubbleFrame(measuredSize_, above, visibleFrame_(parent));
    view_->setText(text);
    // The tail points at her middle even where the screen's edge pushed the bubble aside.
    view_->setTailX(above.midX() - frame.x);
    // The view fills the panel; a frame that did not change reaches neither the view nor the window system.
    panel_->showAbove(frame, parent);
}

}  // namespace glimmets
