/*
 * Paints a survivor's speech bubble on top of the tailed-bubble base class. The monospaced font
 * and near-black colour are built once, in function-local statics, and every bubble shares them.
 * measureText is static, so the same font and flags can size a bubble before it is shown and then
 * lay out the text when it is painted.
 */
#include "Characters/SurvivorZombie/SurvivorSpeechBubbleView.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

// Measuring and drawing both use these flags, so the measured box matches the painted text.
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

SurvivorSpeechBubbleView::SurvivorSpeechBubbleView(QWidget* parent) : GlimmetTailedSpeechBubbleView(parent) {
    // The bubble never takes clicks; they go to whatever lies beneath it.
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
    // Nothing is drawn for an empty text, a zero width, or a height that leaves no room above the
    // tail.
    if (text().empty() || width <= 0 || height <= tailHeight) return;
    QPainter painter(this);
    drawBody(painter, width / 2);
    drawText(painter, font(), textColor(), textFlags, measureText(text(), width - horizontalPadding), horizontalPadding,
             height - tailHeight);
}

}  // namespace glimmets
