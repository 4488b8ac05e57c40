#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"

#include <optional>
#include <string>

namespace glimmets {

// The drawing of Zuvudo's speech bubble: a white rounded body with a dark outline and a tail at the
// bottom pointing down at her, the text inside in slate blue. It draws nothing while its text is
// empty; otherwise assistive technology reads it as static text.
class ZuvudoSpeechBubbleView final : public GlimmetSpeechBubbleView {
    Q_OBJECT
public:
    // The text is wrapped at this width.
    static constexpr double maximumTextWidth = 240;
    static constexpr double horizontalPadding = 20;  // both sides together
    static constexpr double verticalPadding = 14;    // both sides together, without the tail
    static constexpr double tailHeight = 8;
    static constexpr double tailHalfWidth = 7;
    static constexpr double cornerRadius = 6;
    static constexpr double lineWidth = 1.5;

    explicit ZuvudoSpeechBubbleView(QWidget* parent = nullptr);

    // Shared by every bubble, made on first use.
    static const QFont& font();
    static const QColor& textColor();

    // The size of the text laid out with the bubble's font, wrapped at `width`.
    static QSizeF measureText(const std::string& text, double width);
    // How many times any bubble laid text out.
    static int layoutCount();

    // Where the tail's tip sits, in the view's x; none: the middle.
    void setTailX(std::optional<double> x);
    double tailX() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Tells assistive technology that the bubble appeared, went or says something else.
    void textDidChange(bool wasEmpty) override;

private:
    std::optional<double> tailX_;
};

}  // namespace glimmets
