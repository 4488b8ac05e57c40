/*
 * Draws a speech bubble's outline and fill. The rounded body is inset by half the stroke width so
 * the outline stays inside the widget, and a triangular tail below it has its tip at the widget's
 * bottom edge.
 */
#include "Runtime/Windowing/GlimmetTailedSpeechBubbleView.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

void GlimmetTailedSpeechBubbleView::drawBody(QPainter& painter, double tipX) const {
    const double width = this->width();
    const double height = this->height();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QPen(strokeColor(), lineWidth));
    painter.setBrush(fillColor());
    const double half = lineWidth / 2;
    // The body leaves the bottom tailHeight points for the tail. With lineWidth 1.5, the rect
    // starts at 0.75 and is 1.5 narrower than the widget.
    painter.drawRoundedRect(QRectF(half, half, width - lineWidth, height - tailHeight - lineWidth), cornerRadius,
                            cornerRadius);
    QPainterPath tail;
    tail.moveTo(tipX - tailHalfWidth, height - tailHeight);
    // The tip stops half a stroke above the bottom, so its outline ends at the edge instead of
    // being clipped.
    tail.lineTo(tipX, height - half);
    tail.lineTo(tipX + tailHalfWidth, height - tailHeight);
    tail.closeSubpath();
    painter.drawPath(tail);
}

}  // namespace glimmets
