#pragma once

#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QGuiApplication>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QWindow>

namespace glimmets::ridetest {

inline bool isExposed(GlimmetWindowController& c) {
    QWindow* window = c.panel().windowHandle();
    return window && window->isExposed();
}

// The rect in the primary screen's Qt coordinates, as the server reports windows.
inline QRect qtRect(const DesktopRect& rect) {
    return DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(rect).toRect();
}

}  // namespace glimmets::ridetest
