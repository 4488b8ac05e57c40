/*
 * Paints the walking-speech bubble and measures its text in one shared font. measureText and
 * paintEvent bump file-wide counters, which layoutCount and paintCount report, so every bubble in
 * the process adds to the same totals.
 */
#include "SillyTurtleWalkingSpeechBubbleView.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

namespace {

// Process-wide tallies behind layoutCount and paintCount; nothing here resets them.
int layouts = 0;
int paints = 0;

// Measuring and drawing use the same flags, so a line wraps the same way in both.
constexpr int textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

SillyTurtleWalkingSpeechBubbleView::SillyTurtleWalkingSpeechBubbleView(QWidget* parent)
    : GlimmetSpeechBubbleView(parent) {}

const QFont& SillyTurtleWalkingSpeechBubbleView::font() {
    // The lambda runs once, on the first call; every later call returns the same font.
    static const QFont font = [] {
        QFont f;
        // Points of the design are the desktop's logical pixels.
        f.setPixelSize(11);
        f.setWeight(QFont::Medium);
        return f;
    }();
    return font;
}

const QColor& SillyTurtleWalkingSpeechBubbleView::textColor() {
    static const QColor colour = QColor::fromRgbF(0.22f, 0.28f, 0.38f, 1.0f);
    return colour;
}

QSizeF SillyTurtleWalkingSpeechBubbleView::measureText(const std::string& text, double width) {
    ++layouts;
    return wrappedTextSize(font(), textFlags, text, width);
}

int SillyTurtleWalkingSpeechBubbleView::layoutCount() { return layouts; }
int SillyTurtleWalkingSpeechBubbleView::paintCount() { return paints; }

void SillyTurtleWalkingSpeechBubbleView::paintEvent(QPaintEvent*) {
    ++paints;
    // The paint has already been counted, so an empty bubble still adds to paintCount.
    if (text().empty()) return;
    const double width = this->width();
    const double height = this->height();
    // A view no taller than the tail leaves no room for the body, so nothing is drawn.
    if (width <= 0 || height <= tailHeight) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QPen outline(strokeColor(), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The outline is inset by half its width so that all of it stays inside the view.
    const double half = lineWidth / 2;
    const double bodyBottom = height - tailHeight;
    painter.setPen(outline);
    painter.setBrush(fillColor());
    // The body ends where the tail begins. Example: a 100 × 40 view with the 1.5 outline gives a
    // rectangle from (0.75, 0.75) that is 98.5 wide and 32.25 tall.
    painter.drawRoundedRect(QRectF(half, half, width - lineWidth, bodyBottom - half), cornerRadius, cornerRadius);

    // The tail, over the body's bottom edge, points down at the turtle.
    const double mid = width / 2;
    QPainterPath tail;
    tail.moveTo(mid - tailHalfWidth, bodyBottom);
    tail.lineTo(mid, height - half);
    tail.lineTo(mid + tailHalfWidth, bodyBottom);
    tail.closeSubpath();
    painter.drawPath(tail);

    // The text is laid out again at paint time, at the view's width less the padding, so each
    // paint also adds one to layoutCount.
    drawText(painter, font(), textColor(), textFlags, measureText(text(), width - horizontalPadding), horizontalPadding,
             bodyBottom);
}

}  // namespace glimmets
