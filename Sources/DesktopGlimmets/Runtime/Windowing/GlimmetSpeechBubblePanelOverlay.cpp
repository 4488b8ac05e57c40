/*
 * Holds what every bubble overlay shares. That is an overlay panel that owns the bubble view, a
 * text measurement cached against the last string, and the visible screen area a bubble is fitted
 * into. Subclasses measure with measuredSize, work out a frame and then call showText.
 */
#include "Runtime/Windowing/GlimmetSpeechBubblePanelOverlay.h"

#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

GlimmetSpeechBubblePanelOverlay::GlimmetSpeechBubblePanelOverlay(DesktopSize initialPanelSize,
                                                                 std::unique_ptr<GlimmetSpeechBubbleView> view)
    : view_(view.get()) {
    panel_ = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

GlimmetSpeechBubblePanelOverlay::~GlimmetSpeechBubblePanelOverlay() = default;

GlimmetPanel& GlimmetSpeechBubblePanelOverlay::panel() { return *panel_; }

DesktopRect GlimmetSpeechBubblePanelOverlay::visibleFrameFromHost(const GlimmetPanel& parent) {
    const GlimmetWindowController* host = parent.hostController();
    if (!host) return {};
    const GlimmetScreenSource& screens = host->environment().screens;
    // The screen is chosen by its overlap with the parent panel's frame. A frame on no screen
    // falls back to the main screen, and with no host or no screens the result is an empty
    // rectangle.
    if (const auto screen = screens.screenOfFrame(parent.frame())) return screen->visibleFrame;
    if (const auto main = screens.mainScreen()) return main->visibleFrame;
    return {};
}

DesktopSize GlimmetSpeechBubblePanelOverlay::paddedSize(QSizeF text, double horizontalPadding, double verticalPadding,
                                                        double tailHeight) {
    // Only the text size is rounded up. For example, text 80.2 × 15.1 with paddings 16 and 10 and
    // tail 8 gives 97 × 34.
    return {std::ceil(text.width()) + horizontalPadding, std::ceil(text.height()) + verticalPadding + tailHeight};
}

DesktopSize GlimmetSpeechBubblePanelOverlay::measuredSize(const std::string& text, Measure measure) {
    // measuredText_ starts as none, so the first call always measures, even for an empty string.
    if (measuredText_ != text) {
        measuredSize_ = measure(text);
        measuredText_ = text;
    }
    return measuredSize_;
}

void GlimmetSpeechBubblePanelOverlay::showText(const std::string& text, const DesktopRect& frame,
                                               GlimmetPanel& parent) {
    view_->setText(text);
    // The text is set before the panel shows, so the panel never appears with the previous line.
    panel_->showAbove(frame, parent);
}

}  // namespace glimmets
