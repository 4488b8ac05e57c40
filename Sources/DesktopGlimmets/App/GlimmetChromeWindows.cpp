/*
 * Keeps one weak pointer per chrome role and watches each registered window's events to report a
 * close that actually took the window off screen. A Close event marks the window as closing until
 * the next event-loop turn, and a Hide arriving in that time calls windowWillClose_ for each role
 * holding the window. The static helpers list, rank and raise the application's top-level windows,
 * leaving creature panels out of key-window and bring-to-front handling.
 */
#include "GlimmetChromeWindows.h"

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <algorithm>

namespace glimmets {

namespace {

// The enumerators run 0 to 3 in declaration order, which is the slot index in windows_.
std::size_t index(GlimmetChromeWindows::Role role) { return static_cast<std::size_t>(role); }

}  // namespace

GlimmetChromeWindows& GlimmetChromeWindows::shared() {
    static GlimmetChromeWindows registry;
    return registry;
}

GlimmetChromeWindows::GlimmetChromeWindows(QObject* parent) : QObject(parent) {}

GlimmetChromeWindows::~GlimmetChromeWindows() {
    for (const auto& window : windows_) {
        if (window) window->removeEventFilter(this);
    }
}

void GlimmetChromeWindows::setPreferences(std::shared_ptr<PreferencesSuite> defaults) { defaults_ = std::move(defaults); }

void GlimmetChromeWindows::setWindowWillClose(WindowWillClose callback) { windowWillClose_ = std::move(callback); }

void GlimmetChromeWindows::registerWindow(Role role, QWidget* window) {
    QPointer<QWidget>& slot = windows_[index(role)];
    if (slot == window) return;
    // The replaced window's filter goes, so its closes no longer report under this role.
    if (slot) slot->removeEventFilter(this);
    slot = window;
    if (window) window->installEventFilter(this);
}

QWidget* GlimmetChromeWindows::window(Role role) const { return windows_[index(role)]; }

bool GlimmetChromeWindows::isAnyChromeVisible() const {
    auto onScreen = [this](Role role) { return isOnScreen(windows_[index(role)]); };
    if (onScreen(Role::controlCenter) || onScreen(Role::settings) || onScreen(Role::poseInspectorGrid)) return true;
    // Photo mode keeps its display around when it is switched off; only the preference says it is in use.
    return onScreen(Role::photoModeHud) && defaults_ && GlimmetSettings(*defaults_).photoModeEnabled();
}

bool GlimmetChromeWindows::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close: {
        // A close can be refused by the window; it went through when the window hides right after.
        closing_ = qobject_cast<QWidget*>(watched);
        QPointer<GlimmetChromeWindows> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) self->closing_.clear();
            },
            Qt::QueuedConnection);
        break;
    }
    case QEvent::Hide:
        if (closing_ && closing_ == watched) {
            closing_.clear();
            // Each role holding this window is reported, since registerWindow lets one window sit
            // under several roles.
            for (std::size_t i = 0; i < roleCount; ++i) {
                if (windows_[i] == watched && windowWillClose_) windowWillClose_(static_cast<Role>(i), windows_[i]);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget* GlimmetChromeWindows::keyWindow() {
    QWidget* window = QApplication::activeWindow();
    // A creature panel being active counts as no key window.
    return window && !isCreaturePanel(window) ? window : nullptr;
}

void GlimmetChromeWindows::closeKeyWindow() {
    if (QWidget* window = keyWindow()) window->close();
}

void GlimmetChromeWindows::miniaturizeKeyWindow() {
    if (QWidget* window = keyWindow()) window->showMinimized();
}

void GlimmetChromeWindows::bringAllToFront() {
    QWidget* key = keyWindow();
    QWidget* last = nullptr;
    for (QWidget* window : applicationWindows()) {
        // The key window is skipped here so it can be raised last and end in front.
        if (window == key || isCreaturePanel(window) || !isOnScreen(window)) continue;
        window->raise();
        last = window;
    }
    // With the key window minimized or absent, the last window raised in creation order is
    // activated instead.
    QWidget* front = key && isOnScreen(key) ? key : last;
    if (!front) return;
    front->raise();
    front->activateWindow();
}

std::vector<QWidget*> GlimmetChromeWindows::applicationWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        // On X11 without a tray host the tray icon is a window of its own; it is not the application's to move.
        if (widget->inherits("QSystemTrayIconSys")) continue;
        windows.push_back(widget);
    }
    // The widget list has no order of its own; the window list is in order of creation.
    const QWindowList made = QGuiApplication::topLevelWindows();
    // A window's rank is its index in the creation-ordered list; a widget with no native window,
    // or one not found, ranks at made.size(). Example: C at 0, A at 2 and B with no handle sort as
    // C, A, B, and stable_sort keeps unranked widgets in their listed order.
    auto rank = [&made](const QWidget* widget) {
        QWindow* handle = widget->windowHandle();
        const qsizetype at = handle ? made.indexOf(handle) : -1;
        return at < 0 ? made.size() : at;
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&rank](const QWidget* a, const QWidget* b) { return rank(a) < rank(b); });
    return windows;
}

bool GlimmetChromeWindows::isCreaturePanel(const QWidget* window) { return qobject_cast<const GlimmetPanel*>(window); }

bool GlimmetChromeWindows::isOnScreen(const QWidget* window) { return window && window->isVisible() && !window->isMinimized(); }

}  // namespace glimmets
