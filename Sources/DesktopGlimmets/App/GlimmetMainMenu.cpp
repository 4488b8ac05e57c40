/*
 * Builds the application's menu bar from tables of items. Each item gives a localization key, an
 * English default, the Commands member it triggers, a shortcut and an enablement rule. Each action
 * is named after its key so that findAction can locate it later. Its enabled state, and for the
 * updates item its title, are recomputed whenever its menu is about to show. The bar is installed
 * as a main window's menu bar, or otherwise as the menu bar of the window's layout.
 */
#include "GlimmetMainMenu.h"

#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>


namespace glimmets::GlimmetMainMenu {

namespace {

// always means enabled when a command is set. whileChromeVisible also needs isAnyChromeVisible to
// be set and to answer true. updates also needs canCheckForUpdates to answer true when it is set,
// and takes its title from checkForUpdatesTitle.
enum class Enablement { always, whileChromeVisible, updates };

struct Item {
    const char* key = nullptr;  // none: a separator
    const char* english = nullptr;
    // A pointer to a Commands member, so one static table serves whichever Commands object is
    // passed to makeMenuBar.
    std::function<void()> Commands::* command = nullptr;
    QKeySequence shortcut;
    Enablement enablement = Enablement::always;
};

Item item(const char* key, const char* english, std::function<void()> Commands::* command, QKeySequence shortcut = {},
          Enablement enablement = Enablement::always) {
    return Item{key, english, command, std::move(shortcut), enablement};
}

// A null key marks a separator; addItem adds it and returns no action.
Item separator() { return Item{nullptr, nullptr, nullptr, QKeySequence(), Enablement::always}; }

QAction* addItem(QMenu* menu, const Commands& commands, const Item& item) {
    if (!item.key) {
        menu->addSeparator();
        return nullptr;
    }
    // The object name is set to the key, which is what findAction looks up.
    auto* action = menu->addAction(glimmetLiteralAmpersands(title(item.key, item.english)));
    action->setObjectName(QString::fromLatin1(item.key));
    action->setShortcut(item.shortcut);
    // The command is copied out of commands here, so changing that Commands member after the menu
    // is built does not change what the action runs.
    const auto command = commands.*item.command;
    if (command) QObject::connect(action, &QAction::triggered, menu, [command] { command(); });
    // Validated whenever the menu opens, as the items' states depend on what is on screen now.
    QObject::connect(menu, &QMenu::aboutToShow, action, [action, commands, item, hasCommand = bool(command)] {
        // The check runs on the lambda's own copy of commands. A missing isAnyChromeVisible
        // disables chrome items, while a missing canCheckForUpdates leaves the updates item
        // enabled.
        bool enabled = hasCommand;
        if (item.enablement == Enablement::whileChromeVisible)
            enabled = enabled && commands.isAnyChromeVisible && commands.isAnyChromeVisible();
        if (item.enablement == Enablement::updates) {
            enabled = enabled && (!commands.canCheckForUpdates || commands.canCheckForUpdates());
            if (commands.checkForUpdatesTitle) action->setText(glimmetLiteralAmpersands(commands.checkForUpdatesTitle()));
        }
        action->setEnabled(enabled);
    });
    // Before the first opening, chrome items start disabled because no visibility check has run
    // yet. Other items follow whether a command is set.
    action->setEnabled(bool(command) && item.enablement != Enablement::whileChromeVisible);
    // The updates title is also set now, so the item shows it before its menu is first opened.
    if (item.enablement == Enablement::updates && commands.checkForUpdatesTitle)
        action->setText(glimmetLiteralAmpersands(commands.checkForUpdatesTitle()));
    return action;
}

QMenu* addMenu(QMenuBar* bar, const QString& menuTitle, const Commands& commands, std::initializer_list<Item> items) {
    auto* menu = bar->addMenu(glimmetLiteralAmpersands(menuTitle));
    for (const auto& item : items) addItem(menu, commands, item);
    return menu;
}

}  // namespace

// Localized text for a key, falling back to the English default; the menu titles use it too.
QString title(const char* key, const char* englishDefault) { return glimmetLocalized(key, englishDefault); }

QMenuBar* makeMenuBar(const Commands& commands, QWidget* window) {
    auto* bar = new QMenuBar(window);
    // The application menu's title is the fixed product name and is not localized.
    addMenu(bar, QStringLiteral("DesktopGlimmets"), commands,
            {
                item("menu.app.about", "About DesktopGlimmets", &Commands::showAbout),
                item("menu.app.checkForUpdates", "Check for Updates…", &Commands::checkForUpdates, {}, Enablement::updates),
                separator(),
                item("menu.app.settings", "Settings…", &Commands::openSettings, QKeySequence(Qt::CTRL | Qt::Key_Comma)),
                item("menu.app.authorizeThisMac", "Authorize this computer…", &Commands::authorizeThisMac),
                separator(),
                item("menu.app.hide", "Hide DesktopGlimmets", &Commands::hideApp, QKeySequence(Qt::CTRL | Qt::Key_H)),
                item("menu.app.hideOthers", "Hide Others", &Commands::hideOthers,
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H)),
                item("menu.app.showAll", "Show All", &Commands::showAll),
                separator(),
                item("menu.app.quit", "Quit DesktopGlimmets", &Commands::quit, QKeySequence(Qt::CTRL | Qt::Key_Q)),
            });
    addMenu(bar, title("menu.glimmets.title", "Glimmets"), commands,
            {
                item("menu.glimmets.myCollection", "My Collection…", &Commands::openCollection),
                item("menu.glimmets.marketplace", "Marketplace…", &Commands::openMarketplace),
                separator(),
                item("menu.glimmets.browseCuriolog", "Browse Curiolog…", &Commands::browseCuriolog),
                item("menu.glimmets.putAway", "Put Away", &Commands::putAwayAll),
            });
    // Close and Minimize are enabled only while some chrome window is visible, which is checked
    // each time the Window menu opens.
    addMenu(bar, title("menu.window.title", "Window"), commands,
            {
                item("menu.window.close", "Close", &Commands::closeChromeWindow, QKeySequence(Qt::CTRL | Qt::Key_W),
                 Enablement::whileChromeVisible),
                item("menu.window.minimize", "Minimize", &Commands::miniaturizeChromeWindow,
                 QKeySequence(Qt::CTRL | Qt::Key_M), Enablement::whileChromeVisible),
                separator(),
                item("menu.window.myCollection", "My Collection", &Commands::openCollection),
                item("menu.window.marketplace", "Marketplace", &Commands::openMarketplace),
                item("menu.window.settings", "Settings", &Commands::openSettings),
                separator(),
                item("menu.window.bringAllToFront", "Bring All to Front", &Commands::bringAllToFront),
            });
    return bar;
}

QMenuBar* installMenuBar(const Commands& commands, QWidget* window) {
    QMenuBar* bar = makeMenuBar(commands, window);
    // A QMainWindow takes the bar directly, and another widget gets it through its layout. A
    // widget with neither keeps the bar only as a child.
    if (auto* main = qobject_cast<QMainWindow*>(window)) main->setMenuBar(bar);
    else if (QLayout* layout = window->layout()) layout->setMenuBar(bar);
    return bar;
}

// Searches all descendants for an action whose object name is the item key, such as
// "menu.app.quit"; the result is null when none matches.
QAction* findAction(QWidget* menuOrBar, const std::string& key) {
    return menuOrBar->findChild<QAction*>(QString::fromStdString(key));
}

}  // namespace glimmets::GlimmetMainMenu
