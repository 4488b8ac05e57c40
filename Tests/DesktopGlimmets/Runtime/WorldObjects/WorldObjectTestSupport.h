#pragma once

#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "WorldObjects/GlimmetWorldObject.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// Sprites the test decoded, by stem; every stem asked for is noted.
struct FakeSprites {
    std::map<std::string, PixelArtImageRef> ready;
    std::vector<std::string> asked;

    GlimmetWorldObjectView::ReadyImage lookup() {
        return [this](const std::string& stem) -> PixelArtImageRef {
            asked.push_back(stem);
            const auto found = ready.find(stem);
            return found == ready.end() ? nullptr : found->second;
        };
    }
};

inline GlimmetWorldObject prop(int id, GlimmetWorldObjectKind kind, DesktopRect frame, std::string owner = "vav",
                               int variant = 0) {
    return GlimmetWorldObject(id, std::move(owner), kind, GlimmetWorldObjectOrigin::user, frame, {}, 60, variant);
}

// The view's drawing at its size, on transparency.
inline QImage rendered(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixel at a point given y up from the bottom-left, as the designs give their shapes.
inline QColor pixelUp(const QImage& image, double x, double y) {
    const int px = std::clamp(static_cast<int>(std::floor(x)), 0, image.width() - 1);
    const int py = std::clamp(static_cast<int>(std::floor(image.height() - y)), 0, image.height() - 1);
    return image.pixelColor(px, py);
}

inline QColor rgba(double r, double g, double b, double a = 1) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }
inline QColor gray(double level, double a = 1) { return rgba(level, level, level, a); }

// `top` composited over `bottom` (both straight alpha).
inline QColor over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    const auto channel = [&](double t, double b) {
        return a <= 0 ? 0.0 : (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a;
    };
    return rgba(channel(top.redF(), bottom.redF()), channel(top.greenF(), bottom.greenF()),
                channel(top.blueF(), bottom.blueF()), a);
}

// Equal within a few steps per channel (premultiplied storage rounds).
inline bool near(const QColor& seen, const QColor& wanted, int tolerance = 4) {
    return std::abs(seen.red() - wanted.red()) <= tolerance && std::abs(seen.green() - wanted.green()) <= tolerance &&
           std::abs(seen.blue() - wanted.blue()) <= tolerance && std::abs(seen.alpha() - wanted.alpha()) <= tolerance;
}

inline std::string describe(const QColor& c) {
    return "rgba(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) +
           ", " + std::to_string(c.alpha()) + ")";
}

// A mouse event on the view at a desktop point (y up), as the window system would deliver it.
inline void sendMouse(QWidget& view, QEvent::Type type, DesktopPoint point, Qt::MouseButton button) {
    const QPointF global = QtGlimmetScreenSource::desktopSpace().toQt(point);
    const QPointF local = view.mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

}  // namespace glimmets::testsupport
