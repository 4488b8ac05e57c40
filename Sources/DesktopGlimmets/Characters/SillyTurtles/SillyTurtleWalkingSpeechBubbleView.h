#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <string>

namespace glimmets {

// The drawing of a turtle's walking-speech bubble: a near-white rounded body with a dark outline, a
// small tail pointing down at the turtle, and the line centred in slate blue. Draws nothing while its
// text is empty.
class SillyTurtleWalkingSpeechBubbleView final : public QWidget {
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
    static const QColor& fillColor();
    static const QColor& strokeColor();

    // The size of the text laid out in the bubble's font, wrapped at `width`.
    static QSizeF measureText(const std::string& text, double width);
    // How many times any bubble laid text out, and painted.
    static int layoutCount();
    static int paintCount();

    const std::string& text() const { return text_; }
    // Marks the view for display only when the text changed.
    void setText(const std::string& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

}  // namespace glimmets
