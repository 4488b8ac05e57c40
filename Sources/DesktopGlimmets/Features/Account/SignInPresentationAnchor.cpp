/*
 * Picks the widget a sign-in is shown over: the active window, else the first visible top-level
 * widget, else a hidden 1 by 1 window made once into the caller's fallback and kept there.
 */
#include "SignInPresentationAnchor.h"

#include <QApplication>
#include <QWidget>

namespace glimmets {

QWidget* signInPresentationAnchor(std::unique_ptr<QWidget>& fallback) {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) return window;
    }
    if (!fallback) {
        fallback = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        fallback->setGeometry(0, 0, 1, 1);
    }
    return fallback.get();
}

}  // namespace glimmets
