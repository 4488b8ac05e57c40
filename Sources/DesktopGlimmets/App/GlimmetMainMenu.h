#pragma once

#include <QString>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace glimmets {

// The application's menus. Linux desktops mostly have no global menu bar, so the same menus are given
// to each of the application's own windows as a menu bar; the tray menu sends the same commands.
namespace GlimmetMainMenu {

// The commands the menus send; a command left empty shows its item disabled.
struct Commands {
    std::function<void()> showAbout;
    std::function<void()> checkForUpdates;
    std::function<bool()> canCheckForUpdates;           // none: enabled
    std::function<QString()> checkForUpdatesTitle;      // none: the plain title
    std::function<void()> openSettings;
    std::function<void()> authorizeThisMac;
    std::function<void()> hideApp;
    std::function<void()> hideOthers;
    std::function<void()> showAll;
    std::function<void()> quit;
    std::function<void()> openCollection;
    std::function<void()> openMarketplace;
    std::function<void()> browseCuriolog;
    std::function<void()> putAwayAll;
    std::function<void()> closeChromeWindow;
    std::function<void()> miniaturizeChromeWindow;
    std::function<void()> bringAllToFront;
    std::function<bool()> isAnyChromeVisible;           // none: false
};

// Localized title of one item, with its English default.
QString title(const char* key, const char* englishDefault);

// The three menus (application, Glimmets, Window) in a menu bar for `window`. Items re-validate
// every time a menu is about to show.
QMenuBar* makeMenuBar(const Commands& commands, QWidget* window);

// The same menu bar placed at the top of one of the application's own windows: the main window's menu
// bar, else above the content of the window's layout (the window then needs one).
QMenuBar* installMenuBar(const Commands& commands, QWidget* window);

// Finds an item of a menu tree by its object name (the item's localization key).
QAction* findAction(QWidget* menuOrBar, const std::string& key);

}  // namespace GlimmetMainMenu

}  // namespace glimmets
