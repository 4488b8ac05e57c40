#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <string>

class QPainter;

namespace glimmets {

// What every speech bubble's drawing shares: a translucent widget that never takes focus and holds
// one line, the near-white fill and dark outline, text measured in a wrapped box and drawn centred
// in the bubble's body. Each bubble brings its metrics, font, text colour and outline.
class GlimmetSpeechBubbleView : public QWidget {
public:
    static const QColor& fillColor();
    static const QColor& strokeColor();

    const std::string& text() const { return text_; }
    // Marks the view for display only when the text changed.
    void setText(const std::string& text);

protected:
    explicit GlimmetSpeechBubbleView(QWidget* parent);

    // After the text (and the accessible name) changed, before the repaint.
    virtual void textDidChange(bool /*wasEmpty*/) {}

    // The box text takes in `font` with `flags`, wrapped at `width`.
    static QSizeF wrappedTextSize(const QFont& font, int flags, const std::string& text, double width);
    // The text, of the measured size, centred vertically in the body (the view above the tail) and set
    // in by half the horizontal padding on each side.
    void drawText(QPainter& painter, const QFont& font, const QColor& colour, int flags, QSizeF measured,
                  double horizontalPadding, double bodyHeight) const;

private:
    std::string text_;
};

}  // namespace glimmets
