#pragma once

#include "OtherApplicationsWindows.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace glimmets {

// Hide DesktopGlimmets, Hide Others and Show All. Hiding takes every window of the application off
// screen, creature panels included, and remembers them; Hide Others iconifies the other applications'
// windows through the window manager (X11 only) and remembers them; Show All brings back both. Main
// thread only.
class GlimmetApplicationHiding final : public QObject {
    Q_OBJECT
public:
    static GlimmetApplicationHiding& shared();

    explicit GlimmetApplicationHiding(QObject* parent = nullptr);  // the platform's other windows
    explicit GlimmetApplicationHiding(OtherApplicationsWindows& others, QObject* parent = nullptr);
    ~GlimmetApplicationHiding() override;

    // Minimized windows stay as they are. A window the application shows again on its own while
    // hidden is no longer Show All's to bring back.
    void hideApplication();
    // Asks the window manager to iconify every other client's window that is neither a dock nor the
    // desktop and not already iconic. Without X11 nothing happens (logged once).
    void hideOthers();
    // Shows what hideApplication hid (a creature panel only while its creature is still out) and asks
    // the window manager to bring back what hideOthers iconified; the active window stays active.
    void showAll();
    // The first half of Show All alone: the application's own windows come back, the others stay as
    // they are (what reopening a hidden application does).
    void unhideApplication();

    // Windows hidden and waiting for Show All.
    std::vector<QWidget*> hiddenWindows() const;
    // Whether the window is off screen only because the application is hidden.
    bool isHiding(const QWidget* window) const;
    // Another client's window that Hide Others iconified, with the root window it is listed on.
    using ForeignWindow = OtherApplicationsWindows::Window;
    // Waiting for Show All.
    const std::vector<ForeignWindow>& iconifiedForeignWindows() const { return iconified_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget(QObject* window);

    OtherApplicationsWindows& others_;
    std::vector<QPointer<QWidget>> hidden_;
    std::vector<ForeignWindow> iconified_;
    bool loggedWithoutX11_ = false;
};

}  // namespace glimmets
