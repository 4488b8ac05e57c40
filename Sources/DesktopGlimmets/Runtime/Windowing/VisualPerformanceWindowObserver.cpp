/*
 * Watches a view's current top-level window through Qt event filters and turns its show, hide and
 * minimise events into the hidden and visible-again handlers. A handler fires only when the
 * computed visibility actually flips. A parent change on the view moves the watch to the new
 * window. Screen and accessibility notices reach the other handlers through connections owned by
 * this object, which is parented to the view.
 */
#include "Runtime/Windowing/VisualPerformanceWindowObserver.h"

#include "Runtime/Accessibility/GlimmetAccessibilityDisplayOptionsNotice.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"

#include <QEvent>
#include <QWidget>

namespace glimmets {

namespace {

// Shown, mapped and not minimised.
bool isShowing(const QWidget& window) { return window.isVisible() && !window.isMinimized(); }

}  // namespace

VisualPerformanceWindowObserver::VisualPerformanceWindowObserver(QWidget& view, Handlers handlers)
    : QObject(&view), view_(view), handlers_(std::move(handlers)) {
    // The filter on the view catches parent changes. It also serves as the window filter when the
    // view is itself top-level, which is why the view's filter is never removed here.
    view_.installEventFilter(this);
    observeWindow(view_.window());
    screens_ = connect(&GlimmetScreenParametersNotice::shared(), &GlimmetScreenParametersNotice::screenParametersDidChange,
                       this, [this] {
                           if (handlers_.screensChanged) handlers_.screensChanged();
                       });
    // With no accessibility handler, no connection is made.
    if (handlers_.accessibilityOptionsChanged) {
        accessibilityOptions_ = connect(&GlimmetAccessibilityDisplayOptionsNotice::shared(),
                                        &GlimmetAccessibilityDisplayOptionsNotice::displayOptionsDidChange, this,
                                        [this] { handlers_.accessibilityOptionsChanged(); });
    }
}

VisualPerformanceWindowObserver::~VisualPerformanceWindowObserver() {
    disconnect(screens_);
    disconnect(accessibilityOptions_);
    if (observedWindow_ && observedWindow_ != &view_) observedWindow_->removeEventFilter(this);
}

void VisualPerformanceWindowObserver::observeWindow(QWidget* window) {
    if (window == observedWindow_) return;
    if (observedWindow_ && observedWindow_ != &view_) observedWindow_->removeEventFilter(this);
    observedWindow_ = window;
    if (!window) return;
    if (window != &view_) window->installEventFilter(this);
    // Switching windows records the new window's visibility without calling a handler, so only
    // later changes are reported.
    windowVisible_ = isShowing(*window);
}

void VisualPerformanceWindowObserver::windowVisibilityMayHaveChanged() {
    if (!observedWindow_) return;
    const bool visible = isShowing(*observedWindow_);
    if (visible == windowVisible_) return;
    windowVisible_ = visible;
    const std::function<void()>& handler = visible ? handlers_.windowVisibleAgain : handlers_.windowHidden;
    if (handler) handler();
}

bool VisualPerformanceWindowObserver::eventFilter(QObject* watched, QEvent* event) {
    // The parent change is handled first, so the window check below already compares against the
    // new window.
    if (watched == &view_ && event->type() == QEvent::ParentChange) observeWindow(view_.window());
    if (watched == observedWindow_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange: windowVisibilityMayHaveChanged(); break;
        default: break;
        }
    }
    // Events are never consumed; they always pass on to the base filter.
    return QObject::eventFilter(watched, event);
}

}  // namespace glimmets
