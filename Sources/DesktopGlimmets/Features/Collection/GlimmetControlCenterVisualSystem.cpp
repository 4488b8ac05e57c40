/*
 * Implements the shared look of the control-centre panes: the live-resize state a window writes
 * and its cards read, the 32-point width stepping behind column counts, colours taken from the
 * palette, a width tracker, the status badge and the card. Each write to the layout state emits
 * changed, and a card given that state repaints on it so its shadow and highlight follow live
 * resizing. trackWidth attaches an event filter that passes each resize of the widget through
 * trackedWidth and stores a width only when its stepped value moves.
 */
#include "GlimmetControlCenterVisualSystem.h"

#include "GlimmetControlCenterSymbols.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace glimmets {

void GlimmetControlCenterLayoutState::setLiveResizing(bool value) {
    isLiveResizing_ = value;
    emit changed();
}

void GlimmetControlCenterLayoutState::setFrozenContentWidth(std::optional<double> value) {
    frozenContentWidth_ = value;
    emit changed();
}

double GlimmetControlCenterLayoutState::effectiveWidth(double trackedWidth) const {
    // Both must hold: a frozen width with no live resize is ignored, and a live resize without one
    // falls back to the tracked width.
    if (isLiveResizing_ && frozenContentWidth_) return *frozenContentWidth_;
    return trackedWidth;
}

namespace GlimmetControlCenterVisualSystem {

double widthStep(double width) {
    // Example: 700 floors to 21 steps, giving 672; 20 floors to 0 steps and is raised to 32.
    if (!std::isfinite(width) || width <= 0) return widthStepSize;
    return std::max(widthStepSize, std::floor(width / widthStepSize) * widthStepSize);
}

int columnCount(double width, double minimum, double spacing) {
    // Adding the spacing to both sides counts n columns needing n·minimum + (n−1)·spacing. Width
    // 700 (step 672), minimum 200, spacing 12 gives 684/212 ≈ 3.2, so 3; width 400 (step 384)
    // gives 396/212 ≈ 1.9, so 1.
    const double n = std::trunc((widthStep(width) + spacing) / (minimum + spacing));
    return n >= 2 ? static_cast<int>(n) : 1;
}

std::optional<double> trackedWidth(double reportedWidth, double storedWidth) {
    // Written as a negation so that a width that is not a number is ignored too.
    if (!(reportedWidth > 1)) return std::nullopt;
    const double step = widthStep(reportedWidth);
    // Example: a report of 690 steps to 672; with 672 already stored nothing is stored, so a
    // resize inside one 32-point band causes no update.
    if (std::abs(step - storedWidth) < 0.5) return std::nullopt;
    return step;
}

QColor controlBackground(const QWidget& widget) { return widget.palette().color(QPalette::Base); }
QColor accent(const QWidget& widget) { return widget.palette().color(QPalette::Highlight); }

QColor separator(const QWidget& widget) {
    // Separators and secondary text are the window text colour at 28% and 60% opacity, so they
    // follow light and dark palettes alike.
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.28);
    return color;
}

QColor secondaryLabel(const QWidget& widget) {
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(0.6);
    return color;
}

QColor sidebarBackground(const QWidget& widget) {
    const QColor window = widget.palette().color(QPalette::Window);
    // A light window (lightness above 128) is darkened by 4%, a dark one lightened by 25%.
    return window.lightness() > 128 ? window.darker(104) : window.lighter(125);
}

// Fixed colours, the same in every palette; the badge uses them for its positive and attention
// tones.
QColor systemGreen() { return QColor(0x28, 0xa7, 0x45); }
QColor systemOrange() { return QColor(0xe8, 0x7b, 0x00); }

namespace {

// Parented to the watched widget, so it is destroyed together with it.
class WidthTracker final : public QObject {
public:
    WidthTracker(QWidget* widget, std::function<void(double)> store, std::function<double()> stored)
        : QObject(widget), store_(std::move(store)), stored_(std::move(stored)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // stored_ is read on every resize, so a value written elsewhere is what the new width
            // is compared against.
            const auto width = trackedWidth(static_cast<QResizeEvent*>(event)->size().width(), stored_());
            if (width) store_(*width);
        }
        // Returning the base result lets the resize still reach the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(double)> store_;
    std::function<double()> stored_;
};

}  // namespace

void trackWidth(QWidget* widget, std::function<void(double)> store, std::function<double()> stored) {
    // The tracker is not returned; the widget owns it through its QObject parent.
    new WidthTracker(widget, std::move(store), std::move(stored));
}

}  // namespace GlimmetControlCenterVisualSystem

// MARK: Status badge

namespace {

constexpr int badgeHorizontalPadding = 7;
constexpr int badgeVerticalPadding = 3;
constexpr int badgeSymbolGap = 4;

}  // namespace

GlimmetControlCenterStatusBadge::GlimmetControlCenterStatusBadge(QString title, std::optional<QString> systemImage,
                                                                 GlimmetControlCenterStatusTone tone, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), systemImage_(std::move(systemImage)), tone_(tone) {
    setAccessibleName(title_);
    setFont(badgeFont());
    // Fixed in both directions, so layouts give the badge exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont GlimmetControlCenterStatusBadge::badgeFont() const {
    QFont font = QWidget::font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QColor GlimmetControlCenterStatusBadge::toneColor() const {
    switch (tone_) {
    case GlimmetControlCenterStatusTone::positive:
        return GlimmetControlCenterVisualSystem::systemGreen();
    case GlimmetControlCenterStatusTone::attention:
        return GlimmetControlCenterVisualSystem::systemOrange();
    case GlimmetControlCenterStatusTone::neutral:
        break;
    }
    // Neutral, and any value outside the listed tones, falls through to the secondary label
    // colour.
    return GlimmetControlCenterVisualSystem::secondaryLabel(*this);
}

double GlimmetControlCenterStatusBadge::fillOpacity() const {
    return tone_ == GlimmetControlCenterStatusTone::neutral ? 0.1 : 0.13;
}

QSize GlimmetControlCenterStatusBadge::sizeHint() const {
    // The symbol takes a square as wide as the text height plus a 4-point gap: a 40-pixel title at
    // text height 13 with a symbol gives 40 + 13 + 4 + 14 = 71 by 13 + 6 = 19.
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    int width = metrics.horizontalAdvance(title_);
    if (systemImage_) width += textHeight + badgeSymbolGap;
    return {width + 2 * badgeHorizontalPadding, textHeight + 2 * badgeVerticalPadding};
}

void GlimmetControlCenterStatusBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QColor fill = toneColor();
    // The colour's own alpha is scaled, so neutral fills at 0.6 × 0.1 = 0.06 and green at 0.13.
    fill.setAlphaF(fill.alphaF() * fillOpacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A corner radius of half the height makes both ends fully round.
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);

    const QFontMetrics metrics(font());
    int x = badgeHorizontalPadding;
    if (systemImage_) {
        // The symbol is 2 pixels shorter than the text line and the advance adds those 2 back, so
        // the text starts where sizeHint left room for it.
        const int side = metrics.height() - 2;
        const QPixmap symbol =
            GlimmetControlCenterSymbols::pixmap(*systemImage_, toneColor(), side, devicePixelRatioF());
        painter.drawPixmap(QPointF(x, (height() - side) / 2.0), symbol);
        x += side + 2 + badgeSymbolGap;
    }
    painter.setPen(toneColor());
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
}

// MARK: Card

GlimmetControlCenterCard::GlimmetControlCenterCard(bool interactive, const GlimmetControlCenterLayoutState* layout,
                                                   QWidget* parent)
    : QFrame(parent), interactive_(interactive), layout_(layout) {
    // Hover events reach event() only with WA_Hover set, so a non-interactive card never receives
    // them.
    setAttribute(Qt::WA_Hover, interactive);
    // These margins match the shape inset in paintEvent: 2 at the sides, 1 on top and 3 below,
    // leaving room for the shadow one point down.
    setContentsMargins(shadowMargin, shadowMargin - 1, shadowMargin, shadowMargin + 1);
    if (layout) {
        // Any layout-state write repaints the card, so shadow and highlight switch as soon as live
        // resizing starts or ends.
        connect(layout, &GlimmetControlCenterLayoutState::changed, this, [this] { update(); });
    }
}

void GlimmetControlCenterCard::setHovering(bool hovering) {
    // Hover changes during a live resize are ignored, so the highlight never flickers while dragging.
    if (!interactive_ || isLiveResizing() || hovering == isHovering_) return;
    // Unchanged values have returned early, so only a real change repaints.
    isHovering_ = hovering;
    update();
}

bool GlimmetControlCenterCard::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
        setHovering(true);
        break;
    case QEvent::HoverLeave:
        setHovering(false);
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void GlimmetControlCenterCard::paintEvent(QPaintEvent*) {
    using namespace GlimmetControlCenterVisualSystem;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr double radius = 12;
    // For a 100 by 60 widget the shape runs from (2, 1) to (98, 57).
    const QRectF shape = QRectF(rect()).adjusted(shadowMargin, shadowMargin - 1, -shadowMargin, -shadowMargin - 1);

    if (hasShadow()) {
        // A faint shadow one point down, softened over three rings.
        painter.setPen(Qt::NoPen);
        // Outermost ring first: ring 3 grows 2.25 at alpha about 0.021, ring 1 grows 0.75 at
        // 0.064; the stacked layers make the shadow darkest next to the card.
        for (int ring = 3; ring >= 1; --ring) {
            QColor shadow(0, 0, 0);
            shadow.setAlphaF(0.04 / ring * 1.6);
            painter.setBrush(shadow);
            const double grow = ring * 0.75;
            painter.drawRoundedRect(shape.translated(0, 1).adjusted(-grow, -grow, grow, grow), radius + grow,
                                    radius + grow);
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(controlBackground(*this));
    painter.drawRoundedRect(shape, radius, radius);

    const bool highlighted = isHighlighted();
    if (highlighted) {
        QColor tint = accent(*this);
        tint.setAlphaF(0.055);
        painter.setBrush(tint);
        painter.drawRoundedRect(shape, radius, radius);
    }
    QColor outline = highlighted ? accent(*this) : separator(*this);
    // Resting outline: separator colour at about 0.28 × 0.42 ≈ 0.12 opacity; highlighted: accent
    // at 30% of its own alpha.
    outline.setAlphaF(outline.alphaF() * (highlighted ? 0.3 : 0.42));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 1));
    // The half-pixel inset keeps the one-pixel pen inside the filled shape.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace glimmets
