/*
 * Factory functions for the control centre's standard widgets: text fonts, secondary label
 * colours, captions, accent, bordered and borderless buttons, symbol buttons and labels, rounded
 * text fields, hairline dividers and pane scroll areas. Each factory creates its widget under the
 * given parent, so Qt's parent tree owns it. Colours come from the visual system once, at
 * creation, because they are written into the widget's style sheet or pixmap. A wrapping label
 * keeps a small most-recent-first cache of its height-for-width answers, cleared when text, font,
 * style or contents rect change.
 */
#include "GlimmetControlCenterControls.h"

#include "GlimmetControlCenterSymbols.h"
#include "GlimmetControlCenterVisualSystem.h"

#include "Runtime/Core/GlimmetLiteralAmpersands.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetControlCenterControls {

namespace {

// A one-pixel hairline that stretches across its layout's width but never grows taller.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QColor colour = GlimmetControlCenterVisualSystem::separator(*this);
        // Scales the separator's own alpha instead of replacing it, so a separator at alpha 0.5
        // paints at 0.3.
        colour.setAlphaF(colour.alphaF() * 0.6);
        QPainter(this).fillRect(rect(), colour);
    }
};

}  // namespace

// Starts from the widget's font so that family and other attributes carry over. The pixel size is
// rounded with lround, so 12.5 becomes 13.
QFont textFont(const QWidget& widget, double pixels, QFont::Weight weight) {
    QFont result = widget.font();
    result.setPixelSize(static_cast<int>(std::lround(pixels)));
    result.setWeight(weight);
    return result;
}

// Sets both WindowText, which labels draw with, and Text, which text fields draw with, so one call
// serves either kind of widget.
void setSecondary(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, GlimmetControlCenterVisualSystem::secondaryLabel(*widget));
    palette.setColor(QPalette::Text, GlimmetControlCenterVisualSystem::secondaryLabel(*widget));
    widget->setPalette(palette);
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(textFont(*label, captionSize));
    setSecondary(label);
    return label;
}

// Uses the wrapping label so that layouts asking its height for many widths hit its cache.
QLabel* wrappingCaptionLabel(const QString& text, QWidget* parent) {
    auto* label = new GlimmetControlCenterWrappingLabel(text, parent);
    label->setFont(textFont(*label, captionSize));
    setSecondary(label);
    return label;
}

QPushButton* prominentButton(const QString& title, QWidget* parent) {
    // The button text goes through glimmetLiteralAmpersands, while the accessible name below keeps
    // the title as given.
    auto* button = new QPushButton(glimmetLiteralAmpersands(title), parent);
    button->setFont(textFont(*button, 12, QFont::Medium));
    const QColor accent = GlimmetControlCenterVisualSystem::accent(*button);
    // The disabled look is derived from the label colour (background at 0.12, text at 0.35) and
    // written as HexArgb to keep that alpha. accent.name() gives #RRGGBB, so the enabled, hover
    // (10% lighter) and pressed (15% darker) backgrounds are opaque.
    QColor disabled = button->palette().color(QPalette::WindowText);
    disabled.setAlphaF(0.12);
    QColor disabledText = button->palette().color(QPalette::WindowText);
    disabledText.setAlphaF(0.35);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                                         " padding: 3px 12px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:disabled { background: %4; color: %5; }")
                              .arg(accent.name(), accent.lighter(110).name(), accent.darker(115).name(),
                                   disabled.name(QColor::HexArgb), disabledText.name(QColor::HexArgb)));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    return button;
}

QPushButton* borderedButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(glimmetLiteralAmpersands(title), parent);
    button->setFont(textFont(*button, 12));
    // HexArgb keeps the separator's alpha in the border colour.
    const QColor border = GlimmetControlCenterVisualSystem::separator(*button);
    button->setStyleSheet(QStringLiteral("QPushButton { background: palette(button); border: 1px solid %1;"
                                         " border-radius: 5px; padding: 2px 10px; }"
                                         "QPushButton:hover { background: palette(midlight); }")
                              .arg(border.name(QColor::HexArgb)));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    return button;
}

QPushButton* borderlessButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(glimmetLiteralAmpersands(title), parent);
    button->setFont(textFont(*button, 12));
    button->setFlat(true);
    const QColor accent = GlimmetControlCenterVisualSystem::accent(*button);
    // The hover wash is the accent at alpha 0.1, written as HexArgb so it stays translucent. The
    // pressed state darkens only the text, by 25%.
    QColor hover = accent;
    hover.setAlphaF(0.1);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " border-radius: 4px; padding: 1px 4px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { color: %3; }")
                              .arg(accent.name(), hover.name(QColor::HexArgb), accent.darker(125).name()));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    return button;
}

// The icon is drawn at side by side pixels. The accessible name doubles as the tooltip, since the
// button shows no text.
QToolButton* symbolButton(const QString& symbol, const QColor& color, int side, const QString& accessibleName,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(GlimmetControlCenterSymbols::icon(symbol, color, side));
    button->setIconSize(QSize(side, side));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    return button;
}

QLineEdit* roundedField(const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFont(textFont(*field, bodySize));
    const QColor border = GlimmetControlCenterVisualSystem::separator(*field);
    const QColor accent = GlimmetControlCenterVisualSystem::accent(*field);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: palette(base); border: 1px solid %1; border-radius: 6px;"
                                        " padding: 3px 7px; }"
                                        "QLineEdit:focus { border: 1px solid %2; }")
                             .arg(border.name(QColor::HexArgb), accent.name()));
    return field;
}

QWidget* divider(QWidget* parent) {
    auto* line = new Divider(parent);
    line->setObjectName(QStringLiteral("divider"));
    return line;
}

// The pixmap is rendered in the secondary label colour of `colours`, not of the new label, and at
// that widget's device pixel ratio, so it stays sharp on high-density screens. The label is fixed
// to side by side and its accessible name is set empty.
QLabel* symbolLabel(const QString& symbol, const QWidget& colours, int side, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(GlimmetControlCenterSymbols::pixmap(symbol, GlimmetControlCenterVisualSystem::secondaryLabel(colours),
                                                         side, colours.devicePixelRatioF()));
    label->setFixedSize(side, side);
    label->setAccessibleName(QString());
    return label;
}

// Installs a zero-margin vertical layout on the pane, so the pane must not already have a layout.
// The returned scroll area has no content widget yet. Because it is widget-resizable with
// horizontal scrolling off, its content follows the viewport's width and only scrolls vertically.
QScrollArea* paneScrollArea(QWidget* pane) {
    auto* outer = new QVBoxLayout(pane);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(pane);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->viewport()->setAutoFillBackground(false);
    outer->addWidget(scrollArea);
    return scrollArea;
}

}  // namespace glimmets::GlimmetControlCenterControls

namespace glimmets {

GlimmetControlCenterWrappingLabel::GlimmetControlCenterWrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setWordWrap(true);
}

// The cache is a most-recent-first list of at most cachedWidths (width, height) pairs, valid only
// for the text it was filled for. For example, with [(300, 40), (280, 52)], asking for 280 moves
// that entry to the front and returns 52 without laying out text. A miss on a full list drops the
// last, least recently used entry and puts the new answer first.
int GlimmetControlCenterWrappingLabel::heightForWidth(int width) const {
    if (cachedText_ != text()) {
        cachedText_ = text();
        heights_.clear();
    }
    // Most recently asked first: a layout pass asks for a handful of widths again and again.
    const auto found = std::find_if(heights_.begin(), heights_.end(), [width](const auto& entry) { return entry.first == width; });
    if (found != heights_.end()) {
        // Moves the found entry to the front, shifting the entries before it back by one.
        std::rotate(heights_.begin(), found, found + 1);
        return heights_.front().second;
    }
    const int height = QLabel::heightForWidth(width);
    if (heights_.size() >= cachedWidths) heights_.pop_back();
    heights_.insert(heights_.begin(), {width, height});
    return height;
}

void GlimmetControlCenterWrappingLabel::changeEvent(QEvent* event) {
    // A font, style or contents rect change can alter the wrapped height at the same width, so
    // every cached height is dropped. Text changes are caught instead by the text comparison in
    // heightForWidth.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange ||
        event->type() == QEvent::StyleChange) {
        heights_.clear();
    }
    QLabel::changeEvent(event);
}

}  // namespace glimmets
