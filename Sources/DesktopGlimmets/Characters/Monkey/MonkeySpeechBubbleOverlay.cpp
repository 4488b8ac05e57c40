/*
 * Shows the Monkey's sulk text in its own overlay panel beside the perch. makeCompanion builds a
 * speech-bubble row that recognises Monkey models, yields text only while one sulks with a
 * selected corner, and creates this overlay. On each show, the text is measured only when it
 * changes. The surroundings source then reports the screen and corner, and bubbleFrame places the
 * bubble, which the panel shows above its parent.
 */
#include "Characters/Monkey/MonkeySpeechBubbleOverlay.h"

#include "Characters/Monkey/MonkeyModel.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

MonkeySpeechBubbleOverlay::MonkeySpeechBubbleOverlay(SurroundingsSource surroundings)
    : surroundings_(surroundings ? std::move(surroundings) : SurroundingsSource(&surroundingsFromHost)) {
    auto view = std::make_unique<MonkeySpeechBubbleView>();
    // The panel takes the view; the raw pointer is kept only to set the text.
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

MonkeySpeechBubbleOverlay::~MonkeySpeechBubbleOverlay() = default;

std::unique_ptr<GlimmetHostCompanion> MonkeySpeechBubbleOverlay::makeCompanion() {
    GlimmetSpeechBubbleRow row;
    row.isOfKind = [](const GlimmetBehavior& behavior) { return dynamic_cast<const MonkeyModel*>(&behavior) != nullptr; };
    row.text = [](const GlimmetWindowController& host) -> std::optional<std::string> {
        const auto* monkey = dynamic_cast<const MonkeyModel*>(&host.behavior());
        // Nothing is shown without the myBuhnana bubble state or without a selected corner.
        if (!monkey || monkey->speechBubble() != MonkeySpeechBubbleState::myBuhnana || !monkey->selectedCorner()) {
            return std::nullopt;
        }
        return std::string(MonkeyReactionCopy::myBuhnana);
    };
    row.makeOverlay = [] { return std::make_unique<MonkeySpeechBubbleOverlay>(); };
    return std::make_unique<GlimmetSpeechBubbleCompanion>(std::move(row));
}

GlimmetPanel& MonkeySpeechBubbleOverlay::panel() { return *panel_; }

DesktopSize MonkeySpeechBubbleOverlay::bubbleSize(QSizeF text) {
    // The text is rounded up to whole points before padding: a 57.3 × 14.2 text gives 58 + 20 = 78
    // wide and 15 + 14 + 8 = 37 tall.
    return {std::ceil(text.width()) + MonkeySpeechBubbleView::horizontalPadding,
            std::ceil(text.height()) + MonkeySpeechBubbleView::verticalPadding + MonkeySpeechBubbleView::tailHeight};
}

DesktopRect MonkeySpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& monkey,
                                                   MonkeyPerchCorner corner, const DesktopRect& visible) {
    // On the inner side of the perch, toward the screen's middle.
    double x = corner == MonkeyPerchCorner::topRight ? monkey.minX() - bubble.width - sideGap : monkey.maxX() + sideGap;
    x = std::max(x, visible.minX() + screenMargin);
    // On a screen narrower than the bubble and both margins, the right margin wins.
    x = std::min(x, visible.maxX() - bubble.width - screenMargin);
    // The smaller y wins. With the Monkey's top at 1000, the screen's at 1020 and a 37-tall
    // bubble, the result is min(1006, 975) = 975.
    const double y = std::min(monkey.maxY() + lift, visible.maxY() - bubble.height - screenMargin);
    return {x, y, bubble.width, bubble.height};
}

MonkeySpeechBubbleOverlay::Surroundings MonkeySpeechBubbleOverlay::surroundingsFromHost(const GlimmetPanel& parent) {
    Surroundings found;
    const GlimmetWindowController* host = parent.hostController();
    // Without a host the visible frame stays default and the corner stays topLeft.
    if (!host) return found;
    const GlimmetScreenSource& screens = host->environment().screens;
    if (const auto screen = screens.screenOfFrame(parent.frame())) found.visibleFrame = screen->visibleFrame;
    else if (const auto main = screens.mainScreen()) found.visibleFrame = main->visibleFrame;
    if (const auto* monkey = dynamic_cast<const MonkeyModel*>(&host->behavior())) {
        if (const auto corner = monkey->selectedCorner()) found.corner = *corner;
    }
    return found;
}

void MonkeySpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) {
    // A text is laid out once, when it first shows.
    if (measuredText_ != text) {
        measuredSize_ =
            bubbleSize(MonkeySpeechBubbleView::measureText(text, MonkeySpeechBubbleView::maximumTextWidth));
        measuredText_ = text;
    }
    // The surroundings are asked for on every show, so a moved panel or a new corner is picked up
    // even when the text is unchanged.
    const Surroundings where = surroundings_(parent);
    view_->setText(text);
    // The view fills the panel; a frame that did not change reaches neither the view nor the window system.
    panel_->showAbove(bubbleFrame(measuredSize_, above, where.corner, where.visibleFrame), parent);
}

}  // namespace glimmets
