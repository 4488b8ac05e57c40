#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace glimmets {

namespace {

constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

SurvivorSpeechBubbleView::SurvivorSpeechBubbleView(QWidget* parent) : GlimmetSpeechBubbleView(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

const QFont& SurvivorSpeechBubbleView::font() {
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setStyleHint(QFont::Monospace);
        // Points of the design are the desktop's logical pixels.
        f.setPixelSize(11);
        f.setWeight(QFont::DemiBold);
        return f;
    }();
    return font;
}

const QColor& SurvivorSpeechBubbleView::textColor() {
    static const QColor colour = QColor::fromRgbF(0.08f, 0.08f, 0.08f, 1.0f);
    return colour;
}

QSizeF SurvivorSpeechBubbleView::measureText(const std::string& text, double width) {
    const QSizeF box = wrappedTextSize(font(), textFlags, text, width);
    // A word longer than the line is cut at its edge rather than widening the bubble.
    return {std::min(box.width(), std::max(width, 0.0)), box.height()};
}

void SurvivorSpeechBubbleView::paintEvent(QPaintEvent*) {
    const double width = this->width();
    const double height = this->height();
    if (text().empty() || width <= 0 || height <= tailHeight) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(QPen(strokeColor(), lineWidth));
    painter.setBrush(fillColor());
    // The body above the tail; the tail's tip touches the bottom edge in the middle.
    const double half = lineWidth / 2;
    painter.drawRoundedRect(QRectF(half, half, width - lineWidth, height - tailHeight - lineWidth), cornerRadius,
                            cornerRadius);
    const double mid = width / 2;
    QPainterPath tail;
    tail.moveTo(mid - tailHalfWidth, height - tailHeight);
    tail.lineTo(mid, height - half);
    tail.lineTo(mid + tailHalfWidth, height - tailHeight);
    tail.closeSubpath();
    painter.drawPath(tail);

    drawText(painter, font(), textColor(), textFlags, measureText(text(), width - horizontalPadding), horizontalPadding,
             height - tailHeight);
}

}  // namespace glimmets
