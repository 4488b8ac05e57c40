#pragma once

// Shared pieces of the bobblehead view, renderer and art tests: tiny PNG fixtures, a toy hosted by a
// window controller over fakes, a desktop the test scripts, and pointer events in desktop orientation.

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Characters/Bobbleheads/HulaLaniIdentity.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Characters/VodizadaBobblehead/VodizadaBobbleheadView.h"
#include "Runtime/Input/GlimmetPointerSource.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace glimmets::bobbleheadtest {

// A PNG of the size whose rows [firstRow, lastRow] are `colour` (alpha included), the rest clear.
inline void writePng(const std::filesystem::path& file, QSize size, QColor colour, int firstRow = 0,
                     int lastRow = -1) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (lastRow < 0) lastRow = size.height() - 1;
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, colour);
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG")) << file;
}

// The desktop as the test sets it: pointer, primary button, time and double-click interval.
struct ScriptedDesktop {
    DesktopPoint pointer{0, 0};
    std::optional<bool> button = false;
    double time = 50;
    int doubleClick = 400;

    VodizadaBobbleheadView::Desktop desktop() {
        return {[this] { return pointer; }, [this] { return button; }, [this] { return time; },
                [this] { return doubleClick; }};
    }
};

// The widget pixel of a view (y up) point.
inline QPointF widgetPoint(const QWidget& view, DesktopPoint local) {
    return QPointF(std::round(local.x), std::round(view.height() - local.y));
}

// A view point turned into a mouse event at its widget pixel, the global position offset so that
// desktop distances equal view distances.
inline void mouse(QWidget& view, QEvent::Type type, DesktopPoint local, Qt::MouseButtons buttons,
                  Qt::MouseButton button = Qt::LeftButton) {
    const QPointF widget = widgetPoint(view, local);
    QMouseEvent event(type, widget, widget + QPointF(300, 200), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}
inline void press(QWidget& view, DesktopPoint local) {
    mouse(view, QEvent::MouseButtonPress, local, Qt::LeftButton);
}
inline void drag(QWidget& view, DesktopPoint local) {
    mouse(view, QEvent::MouseMove, local, Qt::LeftButton, Qt::NoButton);
}
inline void release(QWidget& view, DesktopPoint local) {
    mouse(view, QEvent::MouseButtonRelease, local, Qt::NoButton);
}
inline void hover(QWidget& view, DesktopPoint local) { mouse(view, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton); }

// The parts of the toy in view points (y up) of a rectangle of the design's proportions.
inline DesktopPoint headCentre(const DesktopRect& bounds) {
    const DesktopRect head = VodizadaBobbleheadModel::defaultGeometry().headVisualBounds.rect(bounds);
    return {head.midX(), head.midY()};
}
inline DesktopPoint headRightSide(const DesktopRect& bounds) {
    const DesktopRect head = VodizadaBobbleheadModel::defaultGeometry().headVisualBounds.rect(bounds);
    return {head.maxX() - 0.1 * head.width, head.midY()};
}
inline DesktopPoint bodyCentre(const DesktopRect& bounds) {
    const DesktopRect body = VodizadaBobbleheadModel::defaultGeometry().bodyHitRegion.rect(bounds);
    return {body.midX(), body.midY()};
}
inline DesktopRect boundsOf(const QWidget& view) { return {0, 0, double(view.width()), double(view.height())}; }

// A bobblehead hosted by a window controller over fakes, its view on a scripted desktop.
struct HostedToy {
    testsupport::HostFixture fixture;
    ScriptedDesktop desktop;
    std::shared_ptr<GlimmetWindowController> controller;
    VodizadaBobbleheadModel* model = nullptr;
    VodizadaBobbleheadView* view = nullptr;

    explicit HostedToy(const BobbleheadDefinition& definition = BobbleheadDefinition::ruzara()) {
        auto made = std::make_unique<VodizadaBobbleheadModel>(definition, VodizadaBobbleheadTuning::catalogue(),
                                                              VodizadaBobbleheadModel::defaultGeometry(),
                                                              [this] { return desktop.time; });
        auto shown = std::make_unique<VodizadaBobbleheadView>(desktop.desktop());
        model = made.get();
        view = shown.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(shown), definition.speciesID, 0,
                                                   fixture.environment);
    }
    DesktopRect bounds() const { return boundsOf(*view); }
};

// Draws one renderer frame into a clear image of the size, in desktop orientation like the view.
template <class Renderer>
QImage renderFrame(const Renderer& renderer, const BobbleheadDefinition& definition,
                   VodizadaBobbleheadExpression expression, double facing, const BobbleheadPose& pose,
                   QSize size = QSize(236, 228), const std::optional<BobbleheadPose>& looseHead = std::nullopt) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(0, size.height());
    painter.scale(1, -1);
    renderer.draw(painter, definition, expression, facing, VodizadaBobbleheadModel::defaultGeometry(), pose, looseHead,
                  DesktopRect{0, 0, double(size.width()), double(size.height())});
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The colour at a view point (y up) of a rendered frame.
inline QRgb at(const QImage& image, DesktopPoint p) {
    return image.pixel(int(p.x), image.height() - 1 - int(p.y)) & 0xffffffff;
}

}  // namespace glimmets::bobbleheadtest
