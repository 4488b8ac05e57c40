/*
 * Builds the tray icon and its status menu, whose entries run the callbacks passed in as Actions.
 * The menu is owned by the item and handed to the tray icon as its context menu. A left click pops
 * up the same menu. The enabled state of Check for Updates is computed at construction and again
 * each time the menu is about to show.
 */
#include "GlimmetStatusItem.h"

#include "GlimmetAppIcon.h"
#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "Runtime/Core/GlimmetLocalized.h"

#include "Foundation/Log.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace glimmets {

namespace {

// Draws one square tile: a transparent background, a dark rounded square with a corner radius of
// 22% of the side, and the title in bold at half the side but at least 6 px. At 16 px that is a
// 3.52 px radius and an 8 px font; at 10 px the font would be 5 px, so the 6 px floor is used.
QPixmap iconPixmap(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2b, 0x2d, 0x42));
    const qreal radius = side * 0.22;
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(6, int(side * 0.5)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::fromLatin1(GlimmetStatusItem::title));
    return pixmap;
}

}  // namespace

QIcon GlimmetStatusItem::drawnIcon() {
    QIcon icon;
    // Six sizes are drawn so the icon can offer a pixmap close to whatever size the tray asks for.
    for (int side : {16, 22, 24, 32, 48, 64}) icon.addPixmap(iconPixmap(side));
    return icon;
}

GlimmetStatusItem::GlimmetStatusItem(Actions actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), menu_(std::make_unique<QMenu>()) {
    addEntry(glimmetLocalized("menu.app.about", "About DesktopGlimmets"), actions_.about);
    checkForUpdates_ = addEntry(glimmetLocalized("menu.app.checkForUpdates", "Check for Updates…"),
                                actions_.checkForUpdates);
    menu_->addSeparator();
    addEntry(glimmetLocalized("menu.status.openControlCenter", "Open DesktopGlimmets…"), actions_.openControlCentre);
    addEntry(glimmetLocalized("menu.status.browseCuriolog", "Browse Curiolog…"), actions_.browseCuriolog);
    addEntry(glimmetLocalized("menu.status.putAwayAll", "Put Away All"), actions_.putAwayAll);
    menu_->addSeparator();
    QAction* quit = addEntry(QStringLiteral("Quit DesktopGlimmets"), actions_.quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The update controller decides whether its entry can be used, each time the menu opens.
    auto refreshUpdates = [this] {
        // Without a canCheckForUpdates callback the entry stays disabled.
        checkForUpdates_->setEnabled(actions_.canCheckForUpdates && actions_.canCheckForUpdates());
    };
    // Run once now, so the state is right even before the menu first opens.
    refreshUpdates();
    connect(menu_.get(), &QMenu::aboutToShow, this, refreshUpdates);

    // The tray icon is parented to this object; tray_ is a QPointer, so it reads null if the icon
    // was already destroyed.
    tray_ = new QSystemTrayIcon(GlimmetAppIcon::icon(), this);
    tray_->setToolTip(QStringLiteral("DesktopGlimmets"));
    tray_->setContextMenu(menu_.get());
    // A left click opens the same menu as the status item does.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });
    // Tray availability is read once, here; it is not checked again later.
    systemTrayAvailable_ = QSystemTrayIcon::isSystemTrayAvailable();
    tray_->show();
    logLine("DesktopGlimmets", systemTrayAvailable_
                                   ? "status item shown in the system tray"
                                   : "no system tray is available; the status item is not visible, the app carries on");
}

// The icon is hidden before its parent deletes it.
GlimmetStatusItem::~GlimmetStatusItem() {
    if (tray_) tray_->hide();
}

QAction* GlimmetStatusItem::addEntry(const QString& text, std::function<void()> action) {
    QAction* entry = menu_->addAction(glimmetLiteralAmpersands(text));
    // With this object as the context, the connection ends when the item is destroyed. An empty
    // action makes the entry do nothing.
    connect(entry, &QAction::triggered, this, [action = std::move(action)] {
        if (action) action();
    });
    return entry;
}

}  // namespace glimmets
