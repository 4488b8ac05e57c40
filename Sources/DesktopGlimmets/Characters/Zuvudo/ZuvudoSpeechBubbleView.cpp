#include "ZuvudoSpeechBubbleView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

int layouts = 0;

constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Assistive technology reads a bubble with text as static text and passes over an empty one.
class BubbleAccessibility final : public QAccessibleWidget {
public:
    explicit BubbleAccessibility(ZuvudoSpeechBubbleView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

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

QAccessibleInterface* bubbleAccessibility(const QString& className, QObject* object) {
    if (className != QLatin1String(ZuvudoSpeechBubbleView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<ZuvudoSpeechBubbleView*>(object);
    return view ? new BubbleAccessibility(view) : nullptr;
}

}  // namespace

ZuvudoSpeechBubbleView::ZuvudoSpeechBubbleView(QWidget* parent) : QWidget(parent) {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> factoryInstalledFor;
    if (factoryInstalledFor != QCoreApplication::instance()) {
        QAccessible::installFactory(bubbleAccessibility);
        factoryInstalledFor = QCoreApplication::instance();
    }
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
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

const QColor& ZuvudoSpeechBubbleView::fillColor() {
    static const QColor colour = QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0.96f);
    return colour;
}

const QColor& ZuvudoSpeechBubbleView::strokeColor() {
    static const QColor colour = QColor::fromRgbF(0.12f, 0.12f, 0.12f, 1.0f);
    return colour;
}

QSizeF ZuvudoSpeechBubbleView::measureText(const std::string& text, double width) {
    ++layouts;
    const QFontMetricsF metrics(font());
    const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(width, 0.0), std::numeric_limits<int>::max() / 2.0),
                                            textFlags, QString::fromStdString(text));
    return box.size();
}

int ZuvudoSpeechBubbleView::layoutCount() { return layouts; }

void ZuvudoSpeechBubbleView::setText(const std::string& text) {
    if (text == text_) return;
    const bool wasEmpty = text_.empty();
    text_ = text;
    setAccessibleName(QString::fromStdString(text_));
    if (QAccessible::isActive()) {
        if (wasEmpty != text_.empty()) {
            QAccessibleEvent event(this, text_.empty() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&event);
        }
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    update();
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
    if (width < 2 * inset) return width / 2;
    return std::clamp(*tailX_, inset, width - inset);
}

void ZuvudoSpeechBubbleView::paintEvent(QPaintEvent*) {
    if (text_.empty()) return;
    const double width = this->width();
    const double height = this->height();
    if (width <= 0 || height <= tailHeight) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Body and tail are one outline, so no seam shows where the tail meets the body; the outline is
    // inset by half its width so that all of it stays inside the view.
    const double half = lineWidth / 2;
    const QRectF body(half, half, width - lineWidth, height - tailHeight - lineWidth);
    QPainterPath outline;
    outline.addRoundedRect(body, cornerRadius, cornerRadius);
    const double tip = tailX();
    QPainterPath tail;
    tail.moveTo(tip - tailHalfWidth, body.bottom() - 1);
    tail.lineTo(tip, height - half);
    tail.lineTo(tip + tailHalfWidth, body.bottom() - 1);
    tail.closeSubpath();
    outline = outline.united(tail);
    painter.setPen(QPen(strokeColor(), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fillColor());
    painter.drawPath(outline);

    const QSizeF text = measureText(text_, width - horizontalPadding);
    const double textTop = (height - tailHeight - text.height()) / 2;
    painter.setFont(font());
    painter.setPen(textColor());
    painter.drawText(QRectF(horizontalPadding / 2, textTop, width - horizontalPadding, text.height()), textFlags,
                     QString::fromStdString(text_));
}

}  // namespace glimmets
