/*
 * Puts a survivor's solo line in a speech bubble above its panel. makeCompanion tells the shared
 * speech-bubble companion which models qualify, where their line comes from and how to build this
 * overlay. show measures the text, places the bubble and hands both to the base class.
 */
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleOverlay.h"

#include "Characters/SurvivorZombie/SurvivorModel.h"
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

SurvivorSpeechBubbleOverlay::SurvivorSpeechBubbleOverlay()
    : GlimmetSpeechBubblePanelOverlay(initialPanelSize, std::make_unique<SurvivorSpeechBubbleView>()) {}

SurvivorSpeechBubbleOverlay::~SurvivorSpeechBubbleOverlay() = default;

std::unique_ptr<GlimmetHostCompanion> SurvivorSpeechBubbleOverlay::makeCompanion() {
    GlimmetSpeechBubbleRow row;
    row.isOfKind = [](const GlimmetBehavior& behavior) {
        return dynamic_cast<const SurvivorModel*>(&behavior) != nullptr;
    };
    row.text = [](const GlimmetWindowController& host) -> std::optional<std::string> {
        const auto* survivor = dynamic_cast<const SurvivorModel*>(&host.behavior());
        // A model of another kind, or a null solo line, yields no text.
        const char* line = survivor ? survivor->soloLine() : nullptr;
        if (!line) return std::nullopt;
        return std::string(line);
    };
    row.makeOverlay = [] { return std::make_unique<SurvivorSpeechBubbleOverlay>(); };
    return std::make_unique<GlimmetSpeechBubbleCompanion>(std::move(row));
}

SurvivorSpeechBubbleView& SurvivorSpeechBubbleOverlay::bubbleView() {
    return static_cast<SurvivorSpeechBubbleView&>(view());
}

DesktopSize SurvivorSpeechBubbleOverlay::bubbleSize(QSizeF text) {
    using View = SurvivorSpeechBubbleView;
    // Padding and tail come from the view, so the bubble's size follows the view's drawing.
    return paddedSize(text, View::horizontalPadding, View::verticalPadding, View::tailHeight);
}

DesktopRect SurvivorSpeechBubbleOverlay::bubbleFrame(DesktopSize bubble, const DesktopRect& above) {
    // Centred on the panel and starting gapAbove past its maxY: a 100-wide bubble over a panel at
    // x 200 with width 104 starts at x 202.
    return {above.midX() - bubble.width / 2, above.maxY() + gapAbove, bubble.width, bubble.height};
}

DesktopSize SurvivorSpeechBubbleOverlay::measure(const std::string& text) {
    // Text is wrapped at the view's maximum width before the padding is added.
    return bubbleSize(SurvivorSpeechBubbleView::measureText(text, SurvivorSpeechBubbleView::maximumTextWidth));
}

void SurvivorSpeechBubbleOverlay::show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) {
    showText(text, bubbleFrame(measuredSize(text, &measure), above), parent);
}

}  // namespace glimmets
