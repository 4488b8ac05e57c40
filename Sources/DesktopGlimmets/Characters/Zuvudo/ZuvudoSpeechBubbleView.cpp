/*
 * Draws Zuvudo's bubble and reports it to assistive technology. Every bubble shares one font, one
 * text colour and one layout counter; measureText raises the counter and layoutCount reads it.
 * paintEvent builds a single outline from the rounded body and the tail, whose tip tailX keeps on
 * the straight part of the bottom edge, then draws the wrapped text inside the body. An
 * accessibility factory installed once per application object gives each bubble an interface that
 * hides it while empty. textDidChange announces shows, hides and name changes.
 */
#include "ZuvudoSpeechBubbleView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Counts every measureText call across all bubbles, including the one made on every paint.
int layouts = 0;

// Measuring and drawing both use these flags, so the measured height matches the painted text.
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Assistive technology reads a bubble with text as static text and passes over an empty one.
class BubbleAccessibility final : public QAccessibleWidget {
public:
    explicit BubbleAccessibility(ZuvudoSpeechBubbleView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    // Role, name and state all read the live text. Empty text gives NoRole, no name and the
    // invisible flag together.
    QAccessible::Role role() const override { return bubble()->text().empty() ? QAccessible::NoRole : QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || bubble()->text().empty()) return {};
        return QString::fromStdString(bubble()->text());
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (bubble()->text().empty()) s.invisible = true;
        return s;
    }

private:
    const ZuvudoSpeechBubbleView* bubble() const { return static_cast<const ZuvudoSpeechBubbleView*>(widget()); }
};

// Qt offers each installed factory the class name of an object. This one answers only for
// ZuvudoSpeechBubbleView and returns null for everything else.
QAccessibleInterface* bubbleAccessibility(const QString& className, QObject* object) {
    if (className != QLatin1String(ZuvudoSpeechBubbleView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<ZuvudoSpeechBubbleView*>(object);
    return view ? new BubbleAccessibility(view) : nullptr;
}

}  // namespace

ZuvudoSpeechBubbleView::ZuvudoSpeechBubbleView(QWidget* parent) : GlimmetSpeechBubbleView(parent) {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> factoryInstalledFor;
    // The QPointer becomes null when the application object is destroyed. A later application
    // therefore installs the factory again, while more bubbles in the same application do not
    // install it twice.
    if (factoryInstalledFor != QCoreApplication::instance()) {
        QAccessible::installFactory(bubbleAccessibility);
        factoryInstalledFor = QCoreApplication::instance();
    }
}

const QFont& ZuvudoSpeechBubbleView::font() {
    static const QFont font = [] {
        QFont f;
        // Points of the design are the desktop's logical pixels.
        f.setPixelSize(12);
        f.setWeight(QFont::Medium);
        return f;
    }();
    return font;
}

const QColor& ZuvudoSpeechBubbleView::textColor() {
    static const QColor colour = QColor::fromRgbF(0.22f, 0.28f, 0.38f);
    return colour;
}

QSizeF ZuvudoSpeechBubbleView::measureText(const std::string& text, double width) {
    ++layouts;
    return wrappedTextSize(font(), textFlags, text, width);
}

int ZuvudoSpeechBubbleView::layoutCount() { return layouts; }

void ZuvudoSpeechBubbleView::textDidChange(bool wasEmpty) {
    // While accessibility is inactive nothing is sent.
    if (!QAccessible::isActive()) return;
    // Show or hide goes out only when emptiness flips, and before the name change, which goes out
    // on every call.
    if (wasEmpty != text().empty()) {
        QAccessibleEvent event(this, text().empty() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void ZuvudoSpeechBubbleView::setTailX(std::optional<double> x) {
    if (x == tailX_) return;
    tailX_ = x;
    update();
}

double ZuvudoSpeechBubbleView::tailX() const {
    const double width = this->width();
    if (!tailX_) return width / 2;
    // The tail stays on the straight part of the bottom edge.
    const double inset = cornerRadius + tailHalfWidth;
    // The inset is 6 + 7 = 13. A view narrower than 26 has no room on the straight edge, so the
    // tail stays centred. At width 120, a request of 5 becomes 13 and a request of 200 becomes
    // 107.
    if (width < 2 * inset) return width / 2;
    return std::clamp(*tailX_, inset, width - inset);
}

void ZuvudoSpeechBubbleView::paintEvent(QPaintEvent*) {
    if (text().empty()) return;
    const double width = this->width();
    const double height = this->height();
    // With no height above the tail there is no body to draw.
    if (width <= 0 || height <= tailHeight) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Body and tail are one outline, so no seam shows where the tail meets the body; the outline is
    // inset by half its width so that all of it stays inside the view.
    const double half = lineWidth / 2;
    // For a 120 × 48 view the body starts at (0.75, 0.75), is 118.5 × 38.5 and ends at 39.25. The
    // tail's tip reaches 47.25.
    const QRectF body(half, half, width - lineWidth, height - tailHeight - lineWidth);
    QPainterPath outline;
    outline.addRoundedRect(body, cornerRadius, cornerRadius);
    const double tip = tailX();
    QPainterPath tail;
    // The tail's base starts 1 point inside the body, so the union overlaps instead of meeting
    // along a single edge.
    tail.moveTo(tip - tailHalfWidth, body.bottom() - 1);
    tail.lineTo(tip, height - half);
    tail.lineTo(tip + tailHalfWidth, body.bottom() - 1);
    tail.closeSubpath();
    outline = outline.united(tail);
    painter.setPen(QPen(strokeColor(), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fillColor());
    painter.drawPath(outline);

    // The text is laid out again at the current width less the 20 points of padding, so every
    // paint raises layoutCount.
    drawText(painter, font(), textColor(), textFlags, measureText(text(), width - horizontalPadding), horizontalPadding,
             height - tailHeight);
}

}  // namespace glimmets
