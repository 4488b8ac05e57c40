#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"

#include <string>

namespace glimmets {

// The drawing of a survivor's speech bubble: a near-white rounded body with a dark outline, a tail at
// the bottom pointing down at the survivor, and the line inside in monospaced type. Nothing is drawn for
// an empty text.
class SurvivorSpeechBubbleView final : public GlimmetSpeechBubbleView {
public:
    static constexpr double maximumTextWidth = 220;
    static constexpr double horizontalPadding = 20;  // both sides together
    static constexpr double verticalPadding = 14;    // both sides together, without the tail
    static constexpr double tailHeight = 8;
    static constexpr double tailHalfWidth = 7;
    static constexpr double cornerRadius = 6;
    static constexpr double lineWidth = 1.5;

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
