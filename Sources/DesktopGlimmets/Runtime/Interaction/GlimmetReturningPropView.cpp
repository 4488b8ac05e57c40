#include "GlimmetReturningPropView.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <numbers>

namespace glimmets {

namespace {

// Assistive technology sees the prop as an image.
QAccessibleInterface* propAccessibility(const QString& className, QObject* object) {
    // Qt asks the factory about every class; answering null for all other classes leaves them to
    // other factories.
    if (className != QLatin1String(GlimmetReturningPropView::staticMetaObject.className())) return nullptr;
    if (!object || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

// The stand-in's sole and strap, as shares of the view's smaller side around its centre, y down.
constexpr double soleHalfWidth = 0.38, soleHalfHeight = 0.18, soleRadius = 0.08;
// With a smaller side d of 48, the sole is 36.48 by 17.28, and the strap's top-left corner sits
// 5.76 left of and 10.56 above the centre.
constexpr double strapLeft = -0.12, strapTop = -0.22, strapWidth = 0.24, strapHeight = 0.28, strapRadius = 0.04;

const QColor& soleColour() {
    // Built once on first call and returned by reference on every paint.
    static const QColor colour = QColor::fromRgbF(0.22f, 0.16f, 0.12f);
    return colour;
}

const QColor& strapColour(GlimmetReturningPropFrameKind frame) {
    static const QColor travel = QColor::fromRgbF(0.55f, 0.38f, 0.22f);
    static const QColor catchSupport = QColor::fromRgbF(0.72f, 0.48f, 0.28f);
    // Every frame kind other than catchSupport draws the darker travel strap.
    return frame == GlimmetReturningPropFrameKind::catchSupport ? catchSupport : travel;
}

}  // namespace

GlimmetReturningPropView::GlimmetReturningPropView(GlimmetReturningPropArt art, ReadyImage readyImage,
                                                   QWidget* parent)
    : QWidget(parent), art_(std::move(art)), readyImage_(std::move(readyImage)) {
    // Qt forgets its accessibility factories with the application object.
    static QPointer<QCoreApplication> factoryInstalledFor;
    // The QPointer goes null when the application object is destroyed, so a new application gets
    // the factory installed again.
    if (factoryInstalledFor != QCoreApplication::instance()) {
        QAccessible::installFactory(propAccessibility);
        factoryInstalledFor = QCoreApplication::instance();
    }
    // An empty lookup falls back to the pixel-art loader's ready image for the stem.
    if (!readyImage_) readyImage_ = [](const std::string& stem) { return PixelArt::readyImage(stem); };
    // Keeps Qt from painting a background behind the prop, so only the drawn shapes cover the
    // panel.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString::fromStdString(art_.accessibilityLabel));
    setAccessibleDescription(QString::fromStdString(art_.accessibilityHelp));
}

GlimmetReturningPropView::~GlimmetReturningPropView() = default;

void GlimmetReturningPropView::setPresentation(const GlimmetReturningPropPresentationSample& sample) {
    // Position is not compared because it only moves the panel; rotation and frame kind count only
    // while visible, so changes to a hidden sample never repaint.
    const bool redraw = sample.isVisible != presentation_.isVisible ||
                        (sample.isVisible && (sample.rotationRadians != presentation_.rotationRadians ||
                                              sample.frameKind != presentation_.frameKind));
    presentation_ = sample;
    if (redraw) update();
}

void GlimmetReturningPropView::paintEvent(QPaintEvent*) {
    auto* panel = qobject_cast<GlimmetPanel*>(window());
    // Counted before the visibility check, so hidden paints count too; paints made for the panel's
    // silhouette do not, and any window that is not a GlimmetPanel counts every paint.
    if (!panel || !panel->isDrawingSilhouette()) ++paintCount_;
    if (!presentation_.isVisible) return;
    QPainter painter(this);
    if (!painter.isActive()) return;
    // Hard pixel edges, for the sprite and the stand-in alike.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The origin moves to the centre so that the rotation turns the prop about the view's centre.
    painter.translate(width() / 2.0, height() / 2.0);
    // Desktop angles turn counter-clockwise (y up); Qt's turn clockwise on screen (y down).
    painter.rotate(-presentation_.rotationRadians * 180 / std::numbers::pi);

    // Never decodes here: a sprite that is not ready is queued and the stand-in drawn meanwhile.
    PixelArtArrivalRedraw::PaintScope arrival(*this);
    const PixelArtImageRef image = readyImage_(art_.spriteStem);
    // Set on each visible paint, silhouette paints included.
    lastDrawUsedPlaceholder_ = !image;
    const double d = std::min(width(), height());
    if (image) {
        const double side = spriteFill * d;
        // Clamped to 1 so that an image with a zero side never divides by zero.
        const double w = std::max(image->width(), 1);
        const double h = std::max(image->height(), 1);
        // A uniform scale fits the sprite's longer side into the filled share: a 32×16 sprite in a
        // 48 view gets s = 45.6 / 32 = 1.425 and is drawn 45.6 × 22.8.
        const double s = std::min(side / w, side / h);
        painter.drawImage(QRectF(-w * s / 2, -h * s / 2, w * s, h * s), image->bitmap());
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(soleColour());
    painter.drawRoundedRect(QRectF(-soleHalfWidth * d, -soleHalfHeight * d, 2 * soleHalfWidth * d, 2 * soleHalfHeight * d),
                            soleRadius * d, soleRadius * d);
    // Drawn after the sole so that the strap lies on top of it.
    painter.setBrush(strapColour(presentation_.frameKind));
    painter.drawRoundedRect(QRectF(strapLeft * d, strapTop * d, strapWidth * d, strapHeight * d), strapRadius * d,
                            strapRadius * d);
}

}  // namespace glimmets
