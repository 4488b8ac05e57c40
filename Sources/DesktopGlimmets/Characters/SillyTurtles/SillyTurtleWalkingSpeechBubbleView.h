#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"

#include <string>

namespace glimmets {

// The drawing of a turtle's walking-speech bubble: a near-white rounded body with a dark outline, a
// small tail pointing down at the turtle, and the line centred in slate blue. Draws nothing while its
// text is empty.
class SillyTurtleWalkingSpeechBubbleView final : public GlimmetSpeechBubbleView {
public:
    // Lines wrap at this width.
    static constexpr double maximumTextWidth = 200;
    static constexpr double horizontalPadding = 18;  // both sides together
    static constexpr double verticalPadding = 12;    // both sides together, without the tail
    static constexpr double tailHeight = 7;
    static constexpr double tailHalfWidth = 6;
    static constexpr double cornerRadius = 6;
    static constexpr double lineWidth = 1.5;

    explicit SillyTurtleWalkingSpeechBubbleView(QWidget* parent = nullptr);

    // Shared by every bubble, made on first use.
    static const QFont& font();
    static const QColor& textColor();

    // The size of the text laid out in the bubble's font, wrapped at `width`.
    static QSizeF measureText(const std::string& text, double width);
    // How many times any bubble laid text out, and painted.
    static int layoutCount();
    static int paintCount();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
