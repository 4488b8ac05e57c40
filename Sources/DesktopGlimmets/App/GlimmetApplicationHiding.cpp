/*
 * Hides and restores this application's windows and iconifies other clients' windows, remembering
 * both until Show All. hideApplication records each on-screen window in hidden_ and filters its
 * events, so a window shown again by other code drops out of the list. hideOthers appends what the
 * platform layer iconified to iconified_. unhideApplication empties hidden_, and showAll also
 * empties iconified_ and restores the active window last.
 */
#include "GlimmetApplicationHiding.h"

#include "GlimmetChromeWindows.h"

#include "Foundation/Log.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <set>

namespace glimmets {

namespace {

constexpr std::string_view hidingComponent = "DesktopGlimmets";

// The native windows of this application, which Hide Others leaves alone.
std::set<std::uint64_t> ownNativeWindows() {
    // Only windows that already have a native handle are asked for winId, since QWindow::winId on
    // one without would create its native window.
    std::set<std::uint64_t> own;
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle()) own.insert(static_cast<std::uint64_t>(window->winId()));
    }
    return own;
}

// A creature panel comes back only while its creature is still out: put away (off the display clock)
// or held back by a joint act, it stays hidden.
bool shouldComeBack(QWidget* window) {
    auto* panel = qobject_cast<GlimmetPanel*>(window);
    const GlimmetWindowController* host = panel ? panel->hostController() : nullptr;
    // A widget that is not a panel, or a panel with no host controller, always comes back.
    return !host || (host->isPhysicsLoopRunning() && !host->isInteractionPresentationSuppressed());
}

}  // namespace

GlimmetApplicationHiding& GlimmetApplicationHiding::shared() {
    static GlimmetApplicationHiding hiding;
    return hiding;
}

GlimmetApplicationHiding::GlimmetApplicationHiding(QObject* parent)
    : GlimmetApplicationHiding(GlimmetPlatformServices::shared().otherApplicationsWindows(), parent) {}

GlimmetApplicationHiding::GlimmetApplicationHiding(OtherApplicationsWindows& others, QObject* parent)
    : QObject(parent), others_(others) {}

GlimmetApplicationHiding::~GlimmetApplicationHiding() {
    for (const auto& window : hidden_) {
        if (window) window->removeEventFilter(this);
    }
}

void GlimmetApplicationHiding::hideApplication() {
    for (QWidget* window : GlimmetChromeWindows::applicationWindows()) {
        if (!GlimmetChromeWindows::isOnScreen(window)) continue;
        // A panel is taken down through its own road, which tells the window system first.
        if (auto* panel = qobject_cast<GlimmetPanel*>(window)) panel->orderOut();
        else window->hide();
        hidden_.emplace_back(window);
        window->installEventFilter(this);
    }
}

void GlimmetApplicationHiding::hideOthers() {
    if (!others_.isAvailable()) {
        if (!loggedWithoutX11_) logLine(hidingComponent, "Hide Others needs an X11 session; other windows were left as they are");
        loggedWithoutX11_ = true;
        return;
    }
    // The platform layer gets this application's native windows and the ones already iconified;
    // its result is appended, so repeated Hide Others calls accumulate until Show All.
    const std::vector<ForeignWindow> asked = others_.iconifyOthers(ownNativeWindows(), iconified_);
    iconified_.insert(iconified_.end(), asked.begin(), asked.end());
}

void GlimmetApplicationHiding::unhideApplication() {
    std::vector<QPointer<QWidget>> hidden;
    // Swapping first leaves hidden_ empty and the loop on a local copy; each filter is removed
    // before the show so that Show event is not handled by eventFilter.
    hidden.swap(hidden_);
    for (const auto& window : hidden) {
        if (!window) continue;
        window->removeEventFilter(this);
        // A panel whose creature is put away is dropped without being shown and is not remembered
        // for a later Show All.
        if (!shouldComeBack(window)) continue;
        if (auto* panel = qobject_cast<GlimmetPanel*>(window.data())) panel->orderFront();
        else window->show();
    }
}

void GlimmetApplicationHiding::showAll() {
    // Taken before anything is shown, since showing and restoring windows can change the active
    // window.
    QPointer<QWidget> key = GlimmetChromeWindows::keyWindow();
    unhideApplication();

    std::vector<ForeignWindow> iconified;
    // Swapped out even when X11 is unavailable, so the list never outlives a Show All.
    iconified.swap(iconified_);
    if (!iconified.empty() && others_.isAvailable()) others_.restore(iconified);
    // The other windows came back in front; the window the user worked in stays the active one.
    if (key && GlimmetChromeWindows::isOnScreen(key)) {
        key->raise();
        key->activateWindow();
    }
}

std::vector<QWidget*> GlimmetApplicationHiding::hiddenWindows() const {
    std::vector<QWidget*> windows;
    for (const auto& window : hidden_) {
        if (window) windows.push_back(window);
    }
    return windows;
}

bool GlimmetApplicationHiding::isHiding(const QWidget* window) const {
    for (const auto& hidden : hidden_) {
        if (hidden && hidden.data() == window) return true;
    }
    return false;
}

bool GlimmetApplicationHiding::eventFilter(QObject* watched, QEvent* event) {
    // A Show while hidden means the window came back some other way; it is forgotten and the event
    // still passes on.
    if (event->type() == QEvent::Show) forget(watched);
    return QObject::eventFilter(watched, event);
}

void GlimmetApplicationHiding::forget(QObject* window) {
    window->removeEventFilter(this);
    hidden_.erase(std::remove_if(hidden_.begin(), hidden_.end(),
                                 [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                  hidden_.end());
}

}  // namespace glimmets
