#pragma once

#include "Foundation/PreferencesSuite.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace glimmets {

// The application's own windows ("chrome"): the control centre, the settings window, photo mode's
// heads-up display and the pose inspector's grid. Whoever makes one of them registers it here; the
// registry holds it weakly. Creature panels are never chrome. Main thread only.
class GlimmetChromeWindows final : public QObject {
    Q_OBJECT
public:
    enum class Role { controlCenter, settings, photoModeHud, poseInspectorGrid };
    // A registered window closed (its close went through and took it off screen).
    using WindowWillClose = std::function<void(Role role, QWidget* window)>;

    // The registry the application's windows register with.
    static GlimmetChromeWindows& shared();

    explicit GlimmetChromeWindows(QObject* parent = nullptr);
    ~GlimmetChromeWindows() override;

    // Where the photo-mode preference is read; without a store photo mode's display never counts.
    void setPreferences(std::shared_ptr<PreferencesSuite> defaults);
    void setWindowWillClose(WindowWillClose callback);

    // One window per role: registering another replaces the first, null clears the role.
    void registerWindow(Role role, QWidget* window);
    QWidget* window(Role role) const;

    // Whether one of the application's own windows is on screen (shown, not minimized); photo mode's
    // display counts only while the photo-mode preference is on.
    bool isAnyChromeVisible() const;

    // The key window: the active window of the application, never a creature panel; null for none.
    static QWidget* keyWindow();
    // Window menu commands; without a key window the first two do nothing.
    static void closeKeyWindow();  // as if its close button were clicked
    static void miniaturizeKeyWindow();
    // Raises every shown window of the application except the creature panels, which keep their
    // level; the key window (else the last one raised) ends in front and active.
    static void bringAllToFront();

    // The application's top-level windows (menus, tool tips and the tray icon's own window left out),
    // in the order their native windows were made; widgets that never had one come last.
    static std::vector<QWidget*> applicationWindows();
    static bool isCreaturePanel(const QWidget* window);
    // Shown and not minimized.
    static bool isOnScreen(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr std::size_t roleCount = 4;

    std::array<QPointer<QWidget>, roleCount> windows_;
    std::shared_ptr<PreferencesSuite> defaults_;
    WindowWillClose windowWillClose_;
    // The window whose close event is being handled: its hide that follows is the close going through.
    QPointer<QWidget> closing_;
};

}  // namespace glimmets
