#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <limits>

namespace glimmets {

namespace {

constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

SurvivorSpeechBubbleView::SurvivorSpeechBubbleView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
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

const QColor& SurvivorSpeechBubbleView::fillColor() {
    static const QColor colour = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0.96f);
    return colour;
}

const QColor& SurvivorSpeechBubbleView::strokeColor() {
    static const QColor colour = QColor::fromRgbF(0.12f, 0.12f, 0.12f, 1.0f);
    return colour;
}

QSizeF SurvivorSpeechBubbleView::measureText(const std::string& text, double width) {
    const double limit = std::max(width, 0.0);
    const QFontMetricsF metrics(font());
    const QRectF box = metrics.boundingRect(QRectF(0, 0, limit, std::numeric_limits<int>::max() / 2.0), textFlags,
                                            QString::fromStdString(text));
    // A word longer than the line is cut at its edge rather than widening the bubble.
    return {std::min(box.width(), limit), box.height()};
}

void SurvivorSpeechBubbleView::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(QString::fromStdString(text_));
    update();
}

void SurvivorSpeechBubbleView::paintEvent(QPaintEvent*) {
    const double width = this->width();
    const double height = this->height();
    if (text_.empty() || width <= 0 || height <= tailHeight) return;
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

    const QSizeF text = measureText(text_, width - horizontalPadding);
    const double top = (height - tailHeight - text.height()) / 2;
    painter.setFont(font());
    painter.setPen(textColor());
    painter.drawText(QRectF(horizontalPadding / 2, top, width - horizontalPadding, text.height()), textFlags,
                     QString::fromStdString(text_));
}

}  // namespace glimmets
