#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <string>

namespace glimmets {

// The drawing of a survivor's speech bubble: a near-white rounded body with a dark outline, a tail at
// the bottom pointing down at the survivor, and the line inside in monospaced type. Nothing is drawn for
// an empty text.
class SurvivorSpeechBubbleView final : public QWidget {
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
    static const QColor& fillColor();
    static const QColor& strokeColor();

    // The size of the text in the bubble's font, wrapped at `width` (and never wider).
    static QSizeF measureText(const std::string& text, double width);

    const std::string& text() const { return text_; }
    // Marks the view for display when the text changed.
    void setText(const std::string& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

}  // namespace glimmets
