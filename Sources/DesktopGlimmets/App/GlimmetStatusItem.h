#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QMenu;

namespace glimmets {

// The application's item in the desktop's status area (the system tray): the application's icon (the
// fixed title "DG" drawn on a tile where the icon art is missing) and the status menu. Where no system
// tray exists the item is kept but not seen; that is logged once and the application carries on.
class GlimmetStatusItem final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> about;
        std::function<void()> checkForUpdates;
        std::function<bool()> canCheckForUpdates;
        std::function<void()> openControlCentre;
        std::function<void()> browseCuriolog;
        std::function<void()> putAwayAll;
        std::function<void()> quit;
    };

    static constexpr const char* title = "DG";

    explicit GlimmetStatusItem(Actions actions, QObject* parent = nullptr);
    ~GlimmetStatusItem() override;

    QMenu* menu() const { return menu_.get(); }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    bool isSystemTrayAvailable() const { return systemTrayAvailable_; }

    // The title in white on a rounded dark square, at any size.
    static QIcon drawnIcon();

private:
    QAction* addEntry(const QString& text, std::function<void()> action);

    Actions actions_;
    std::unique_ptr<QMenu> menu_;
    QPointer<QSystemTrayIcon> tray_;
    QAction* checkForUpdates_ = nullptr;
    bool systemTrayAvailable_ = false;
};

}  // namespace glimmets
