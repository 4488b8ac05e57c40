/*
 * Converts Qt's screens into desktop-space GlimmetScreen values and answers which screen holds a
 * point or most of a panel frame. QtGlimmetScreenSource rebuilds a cached list and primary screen
 * on every Qt screen signal, so screens() and mainScreen() read that cache rather than Qt. All
 * conversions use a DesktopCoordinateSpace built from the current primary screen's geometry.
 */
#include "GlimmetScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace glimmets {

namespace {

// The test is closed on every side, so a point on the shared edge of two adjacent screens matches
// both. screenWithFrameContaining then returns the earlier one.
bool frameContains(const DesktopRect& frame, const DesktopPoint& p) {
    return p.x >= frame.minX() && p.x <= frame.maxX() && p.y >= frame.minY() && p.y <= frame.maxY();
}

double overlapArea(const DesktopRect& a, const DesktopRect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Disjoint or merely touching rectangles give a non-positive width or height and count as
    // zero. For example, (0,0,100,100) and (50,50,100,100) give 50 × 50 = 2500.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

DesktopCoordinateSpace QtGlimmetScreenSource::desktopSpace() {
    QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen the space is built from an empty rectangle.
    return DesktopCoordinateSpace(primary ? QRectF(primary->geometry()) : QRectF());
}

DesktopPoint QtGlimmetScreenSource::pointerLocation() { return desktopSpace().toDesktop(QPointF(QCursor::pos())); }

std::optional<GlimmetScreen> GlimmetScreenSource::screenWithFrameContaining(const DesktopPoint& point) const {
    for (const auto& screen : screens()) {
        if (frameContains(screen.frame, point)) return screen;
    }
    return std::nullopt;
}

std::optional<GlimmetScreen> GlimmetScreenSource::screenOfFrame(const DesktopRect& frame) const {
    std::optional<GlimmetScreen> best;
    // Starting at zero with a strict comparison means a frame overlapping nothing returns none,
    // and a tie keeps the earlier screen.
    double bestArea = 0;
    for (const GlimmetScreen& screen : screens()) {
        const double area = overlapArea(frame, screen.frame);
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

QtGlimmetScreenSource::QtGlimmetScreenSource() {
    auto* app = qGuiApp;
    if (app) {
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(screen);
            refresh();
        });
        connect(app, &QGuiApplication::screenRemoved, this, [this](QScreen*) { refresh(); });
        connect(app, &QGuiApplication::primaryScreenChanged, this, [this](QScreen*) { refresh(); });
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    }
    // This runs even without a GUI application, so the cache is set, possibly empty, before first
    // use.
    refresh();
}

void QtGlimmetScreenSource::watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { refresh(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { refresh(); });
}

void QtGlimmetScreenSource::refresh() {
    // Clearing first means a refresh without an application leaves no stale screens behind.
    screens_.clear();
    main_.reset();
    if (!qGuiApp) return;
    // The space is taken once per refresh, so every screen converts against the same primary
    // geometry.
    const DesktopCoordinateSpace space = desktopSpace();
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        GlimmetScreen converted{space.toDesktop(QRectF(screen->geometry())),
                                space.toDesktop(QRectF(screen->availableGeometry()))};
        screens_.push_back(converted);
        // main_ stays empty when the primary screen is not among the listed ones.
        if (screen == primary) main_ = converted;
    }
}

std::optional<GlimmetScreen> QtGlimmetScreenSource::mainScreen() const { return main_; }

DesktopPoint QtGlimmetScreenSource::mouseLocation() const { return pointerLocation(); }

}  // namespace glimmets
