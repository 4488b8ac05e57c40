#include "Characters/SurvivorZombie/SurvivorSpeechBubbleOverlay.h"

#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

SurvivorSpeechBubbleOverlay::SurvivorSpeechBubbleOverlay() {
    auto view = std::make_unique<SurvivorSpeechBubbleView>();
    view_ = view.get();
    panel_ = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                   GlimmetOverlayPanel::MouseEvents::ignored);
}

SurvivorSpeechBubbleOverlay::~SurvivorSpeechBubbleOverlay() = default;

std::unique_ptr<GlimmetHostCompanion> SurvivorSpeechBubbleOverlay::makeCompanion() {
    GlimmetSpeechBubbleRow row;
    row.isOfKind = [](const GlimmetBehavior& behavior) {
        return dynamic_cast<const SurvivorModel*>(&behavior) != nullptr;
    };
    row.text = [](const GlimmetWindowController& host) -> std::optional<std::string> {
        const auto* survivor = dynamic_cast<const SurvivorModel*>(&host.behavior());
        const char* line = survivor ? survivor->soloLine() : nullptr;
        if (!line) return std::nullopt;
        return std::string(line);
    };
    row.makeOverlay = [] { return std::make_unique<SurvivorSpeechBubbleOverlay>(); };
    return std::make_unique<GlimmetSpeechBubbleCompanion>(std::move(row));
}

GlimmetPanel& SurvivorSpeechBubbleOverlay::panel() { return *panel_; }

DesktopSize SurvivorSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    return {std::ceil(text.width()) + SurvivorSpeechBubbleView::horizontalPadding,
            std::ceil(text.height()) + SurvivorSpeechBubbleView::verticalPadding + SurvivorSpeechBubbleView::tailHeight};
}

DesktopRect SurvivorSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& above) {
    return {above.midX() - bubble.width / 2, above.maxY() + gapAbove, bubble.width, bubble.height};
}

void SurvivorSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) {
    // A line is laid out once, when it first shows.
    if (measuredText_ != text) {
        measuredSize_ =
            bubbleSize(SurvivorSpeechBubbleView::measureText(text, SurvivorSpeechBubbleView::maximumTextWidth));
        measuredText_ = text;
    }
    view_->setText(text);
    panel_->showAbove(bubbleFrame(measuredSize_, above), parent);
}

}  // namespace glimmets
