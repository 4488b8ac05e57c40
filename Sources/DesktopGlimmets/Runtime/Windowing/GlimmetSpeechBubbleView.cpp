/*
 * Base widget for speech bubbles. It keeps the current line and, on a change, updates the
 * accessible name, runs the subclass hook and repaints. It also supplies the shared colours and
 * helpers that measure wrapped text and draw it in the bubble's body. Subclasses paint the shape
 * and call drawText.
 */
#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace glimmets {

GlimmetSpeechBubbleView::GlimmetSpeechBubbleView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // The view starts with no size until it is resized.
    resize(0, 0);
}

const QColor& GlimmetSpeechBubbleView::fillColor() {
    static const QColor colour = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0.96f);
    return colour;
}

const QColor& GlimmetSpeechBubbleView::strokeColor() {
    static const QColor colour = QColor::fromRgbF(0.12f, 0.12f, 0.12f, 1.0f);
    return colour;
}

void GlimmetSpeechBubbleView::setText(const std::string& text) {
    // The same text returns early: no accessible-name update, no hook call and no repaint.
    if (text == text_) return;
    // This tells the hook whether the bubble is getting text after having none.
    const bool wasEmpty = text_.empty();
    text_ = text;
    setAccessibleName(QString::fromStdString(text_));
    textDidChange(wasEmpty);
    update();
}

QSizeF GlimmetSpeechBubbleView::wrappedTextSize(const QFont& font, int flags, const std::string& text, double width) {
    const QFontMetricsF metrics(font);
    // The height is effectively unbounded (half of INT_MAX), so only the width limits wrapping; a
    // negative width is treated as zero.
    return metrics
        .boundingRect(QRectF(0, 0, std::max(width, 0.0), std::numeric_limits<int>::max() / 2.0), flags,
                      QString::fromStdString(text))
        .size();
}

void GlimmetSpeechBubbleView::drawText(QPainter& painter, const QFont& font, const QColor& colour, int flags,
                                       QSizeF measured, double horizontalPadding, double bodyHeight) const {
    // For example, a body 40 high with text 16 high gives a top of 12.
    const double top = (bodyHeight - measured.height()) / 2;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(horizontalPadding / 2, top, width() - horizontalPadding, measured.height()), flags,
                     QString::fromStdString(text_));
}

}  // namespace glimmets
