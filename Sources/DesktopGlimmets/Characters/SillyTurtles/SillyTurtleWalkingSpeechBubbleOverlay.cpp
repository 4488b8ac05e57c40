#include "SillyTurtleWalkingSpeechBubbleOverlay.h"

#include "SillyTurtleWalkingSpeechBubbleView.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

SillyTurtleWalkingSpeechBubbleOverlay::SillyTurtleWalkingSpeechBubbleOverlay(VisibleFrame visibleFrame)
    : visibleFrame_(visibleFrame ? std::move(visibleFrame) : VisibleFrame(&visibleFrameFromHost)) {
    auto view = std::make_unique<SillyTurtleWalkingSpeechBubbleView>();
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

SillyTurtleWalkingSpeechBubbleOverlay::~SillyTurtleWalkingSpeechBubbleOverlay() = default;

std::unique_ptr<GlimmetHostCompanion> SillyTurtleWalkingSpeechBubbleOverlay::makeCompanion() {
    return std::make_unique<GlimmetSpeechBubbleCompanion>(GlimmetSpeechBubbleRows::walkingSpeech(
        [] { return std::make_unique<SillyTurtleWalkingSpeechBubbleOverlay>(); }));
}

GlimmetPanel& SillyTurtleWalkingSpeechBubbleOverlay::panel() { return *panel_; }

DesktopSize SillyTurtleWalkingSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    using View = SillyTurtleWalkingSpeechBubbleView;
    return {std::ceil(text.width()) + View::horizontalPadding,
            std::ceil(text.height()) + View::verticalPadding + View::tailHeight};
}

DesktopRect SillyTurtleWalkingSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& above,
                                                               const DesktopRect& visible) {
    double x = above.midX() - bubble.width / 2;
    x = std::max(x, visible.minX() + screenMargin);
    // On a screen narrower than the bubble and both margins, the right margin wins.
    x = std::min(x, visible.maxX() - bubble.width - screenMargin);
    // In a tall panel the body does not reach the top: the bubble sits over the body, not the panel.
    const DesktopRect body = GlimmetCharacterPanel::groundedDrawBounds({0, 0, above.width, above.height}, bodyOccupancy);
    double y = std::min(visible.maxY() - bubble.height - screenMargin, above.minY() + body.maxY() + headGap);
    y = std::max(y, above.minY() + lowestAboveFeet);
    return {x, y, bubble.width, bubble.height};
}

DesktopRect SillyTurtleWalkingSpeechBubbleOverlay::visibleFrameFromHost(const GlimmetPanel& parent) {
    const GlimmetWindowController* host = parent.hostController();
    if (!host) return {};
    const GlimmetScreenSource& screens = host->environment().screens;
    if (const auto screen = screens.screenOfFrame(parent.frame())) return screen->visibleFrame;
    if (const auto main = screens.mainScreen()) return main->visibleFrame;
    return {};
}

void SillyTurtleWalkingSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above,
                                                 GlimmetPanel& parent) {
    // A line is laid out once, when it first shows.
    if (measuredText_ != text) {
        measuredSize_ = bubbleSize(SillyTurtleWalkingSpeechBubbleView::measureText(
            text, SillyTurtleWalkingSpeechBubbleView::maximumTextWidth));
        measuredText_ = text;
    }
    view_->setText(text);
    // The view fills the panel; a frame that did not change reaches neither the view nor the window system.
    panel_->showAbove(bubbleFrame(measuredSize_, above, visibleFrame_(parent)), parent);
}

}  // namespace glimmets
