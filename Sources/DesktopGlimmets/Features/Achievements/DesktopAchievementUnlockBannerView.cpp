/*
 * Draws the unlock banner card and keeps its accessible name in step with its texts. The
 * constructor registers an accessibility factory once per application object, so assistive
 * technology gets a Button interface for this class, and then fixes the widget at 280 by 56. Each
 * text setter stores its text, repaints when the text is one that is drawn, and recomputes the
 * accessible name through accessibilityLabel. paintEvent picks its colours from the contrast
 * setting at every paint. A mouse press hands off to onActivate.
 */
#include "DesktopAchievementUnlockBannerView.h"

#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace glimmets {

namespace {

constexpr double cornerRadius = 10;
constexpr double outlineInset = 0.5;
// Left and right margin of both text lines; on the 280-wide banner each line gets 280 − 2·14 = 252
// points before eliding.
constexpr int textInset = 14;

// Created once and shared by every banner.
const QFont& titleFont() {
    // The lambda runs once, on the first call, and reads the application font, so that call must
    // come after the application object exists; later changes to the application font are not
    // picked up.
    static const QFont font = [] {
        QFont f = QApplication::font();
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        return f;
    }();
    return font;
}

const QFont& subtitleFont() {
    static const QFont font = [] {
        QFont f = QApplication::font();
        f.setPixelSize(11);
        f.setWeight(QFont::Normal);
        return f;
    }();
    return font;
}

// Returns a copy with only the alpha fraction replaced; 1.0 makes a translucent palette colour
// fully opaque.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// Assistive technology sees the banner as a button.
QAccessibleInterface* bannerAccessibility(const QString& className, QObject* object) {
    // Qt asks every installed factory for each object it needs an interface for; returning nullptr
    // leaves all other classes to the remaining factories or Qt's default.
    if (className != QLatin1String(DesktopAchievementUnlockBannerView::staticMetaObject.className())) return nullptr;
    if (!object || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Button);
}

void drawLine(QPainter& painter, const QRect& rect, const QFont& font, const QColor& colour, const std::string& text) {
    painter.setFont(font);
    painter.setPen(colour);
    // Elides to the rectangle's width, so a long title ends in an ellipsis instead of running past
    // the right inset.
    const QString elided = QFontMetrics(font).elidedText(QString::fromStdString(text), Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, elided);
}

}  // namespace

DesktopAchievementUnlockBannerView::DesktopAchievementUnlockBannerView(
    std::shared_ptr<const GlimmetAccessibilitySettings> accessibility, QWidget* parent)
    : QWidget(parent),
      accessibility_(accessibility ? std::move(accessibility) : GlimmetAccessibilitySettings::shared()) {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> factoryInstalledFor;
    // The QPointer turns null when the application object is destroyed, so a later application
    // gets the factory again, while a second banner under the same application does not register
    // it twice.
    if (factoryInstalledFor != QCoreApplication::instance()) {
        QAccessible::installFactory(bannerAccessibility);
        factoryInstalledFor = QCoreApplication::instance();
    }
    // The same size as the controller's bannerSize.
    setGeometry(0, 0, 280, 56);
    // With no system background and no autofill, the corners outside the rounded card are left
    // unpainted and the panel behind shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QLatin1String(accessibilityIdentifier));
    setAccessibleDescription(QLatin1String(accessibilityHelp));
    // With the default title and an empty subtitle, the first name is "Achievement unlocked"
    // followed by ". ".
    refreshAccessibility();
}

void DesktopAchievementUnlockBannerView::setTitleText(std::string text) {
    titleText_ = std::move(text);
    update();
    refreshAccessibility();
}

void DesktopAchievementUnlockBannerView::setSubtitleText(std::string text) {
    subtitleText_ = std::move(text);
    update();
    refreshAccessibility();
}

// No repaint: the announcement is never drawn and only changes the accessible name.
void DesktopAchievementUnlockBannerView::setAccessibilityAnnouncementText(std::string text) {
    announcementText_ = std::move(text);
    refreshAccessibility();
}

std::string DesktopAchievementUnlockBannerView::accessibilityLabel() const {
    // Example: title "T" and subtitle "S" with no announcement give "T. S".
    if (!announcementText_.empty()) return announcementText_;
    return titleText_ + ". " + subtitleText_;
}

void DesktopAchievementUnlockBannerView::refreshAccessibility() {
    setAccessibleName(QString::fromStdString(accessibilityLabel()));
}

void DesktopAchievementUnlockBannerView::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the press from reaching the parent panel; every mouse button counts as a
    // click.
    event->accept();
    if (onActivate) onActivate();
}

void DesktopAchievementUnlockBannerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Read at every paint, so a contrast change shows at the next repaint without rebuilding the
    // banner.
    const bool contrast = accessibility_->increaseContrast();
    const QPalette& colours = palette();
    const QColor fill = contrast ? withAlpha(colours.color(QPalette::Window), 1.0) : QColor::fromRgbF(0.12f, 0.12f, 0.12f, 0.92f);
    const QColor title = contrast ? colours.color(QPalette::WindowText) : QColor::fromRgbF(0.98f, 0.98f, 0.98f, 1.0f);
    const QColor subtitle = contrast ? colours.color(QPalette::PlaceholderText) : QColor::fromRgbF(0.82f, 0.82f, 0.82f, 1.0f);

    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(outlineInset, outlineInset, -outlineInset, -outlineInset), cornerRadius,
                           cornerRadius);
    painter.fillPath(outline, fill);
    // The outline is drawn only with increased contrast: the text colour at 45% alpha, 1.5 wide.
    if (contrast) painter.strokePath(outline, QPen(withAlpha(colours.color(QPalette::WindowText), 0.45), 1.5));

    // 10 points below the top edge, then the subtitle 10 points above the bottom edge.
    const int textWidth = width() - 2 * textInset;
    // On the 56-high banner the title spans 10 to 28 and the subtitle 56 − 10 − 16 = 30 to 46,
    // leaving 2 points between them.
    drawLine(painter, QRect(textInset, 10, textWidth, 18), titleFont(), title, titleText_);
    // Without a subtitle the title stays at the top instead of moving to the centre.
    if (!subtitleText_.empty()) {
        drawLine(painter, QRect(textInset, height() - 10 - 16, textWidth, 16), subtitleFont(), subtitle, subtitleText_);
    }
}

}  // namespace glimmets
