#pragma once

#include "Runtime/Windowing/GlimmetTailedSpeechBubbleView.h"

#include <string>

namespace glimmets {

// The drawing of a survivor's speech bubble: a near-white rounded body with a dark outline, a tail at
// the bottom pointing down at the survivor, and the line inside in monospaced type. Nothing is drawn for
// an empty text.
class SurvivorSpeechBubbleView final : public GlimmetTailedSpeechBubbleView {
public:
    static constexpr double maximumTextWidth = 220;

    explicit SurvivorSpeechBubbleView(QWidget* parent = nullptr);

    // Shared by every bubble, made on first use.
    static const QFont& font();
    static const QColor& textColor();

    // The size of the text in the bubble's font, wrapped at `width` (and never wider).
    static QSizeF measureText(const std::string& text, double width);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
