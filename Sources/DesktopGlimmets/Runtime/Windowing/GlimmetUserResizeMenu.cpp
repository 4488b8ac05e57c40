/*
 * Builds the Size submenu from the resize menu model's entries and opens the custom size popover
 * beside the creature. Each menu item calls back into the controller: a preset reads its value
 * from the item's data, and Custom… asks the controller to show the popover. One process-wide
 * guarded pointer tracks the last popover opened, so a new one first closes the previous one and
 * activePopover can report it.
 */
#include "GlimmetUserResizeMenu.h"

#include "GlimmetContextMenu.h"
#include "GlimmetPanel.h"
#include "GlimmetResizePopover.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetUserResizeMenuModel.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace glimmets::GlimmetUserResizeMenu {

namespace {

// A QPointer, so it reads null once the popover object is destroyed, with no explicit clearing
// needed.
QPointer<GlimmetResizePopover>& openPopover() {
    static QPointer<GlimmetResizePopover> popover;
    return popover;
}

// An entry counts only if it has both the Size title and a submenu; a plain action with the same
// text does not.
bool hasSizeSubmenu(const QMenu& menu) {
    const QString title = QString::fromUtf8(GlimmetUserResizeMenuModel::sizeTitle);
    return std::ranges::any_of(menu.actions(), [&](const QAction* item) { return item->text() == title && item->menu(); });
}

}  // namespace

void appendSizeIfSupported(QMenu& menu, GlimmetWindowController& controller) {
    // Stops repeated calls on the same menu from adding a second Size submenu.
    if (hasSizeSubmenu(menu)) return;
    const std::optional<GlimmetResizeProfile> profile = controller.resolvedUserResizeProfile();
    if (!profile) return;
    // Parented to the menu, so it is destroyed with it.
    auto* size = new QMenu(QString::fromUtf8(GlimmetUserResizeMenuModel::sizeTitle), &menu);
    using Kind = GlimmetSizeMenuEntry::Kind;
    for (const GlimmetSizeMenuEntry& entry : GlimmetUserResizeMenuModel::entries(*profile, controller.resolvedUserDisplayScale())) {
        // Separators get no command, data, check mark or enabled state.
        if (entry.kind == Kind::separator) {
            size->addSeparator();
            continue;
        }
        const QString title = QString::fromStdString(entry.title);
        QAction* item = nullptr;
        if (entry.kind == Kind::custom) {
            item = GlimmetContextMenu::addCommand(*size, title, controller, [](GlimmetWindowController& c, const QAction*) {
                c.showUserResizePopoverFromContextMenu();
            });
        } else {
            item = GlimmetContextMenu::addCommand(*size, title, controller, [](GlimmetWindowController& c, const QAction* sender) {
                c.applyUserResizePresetFromContextMenu(sender);
            });
            // Every entry that is neither custom nor a separator carries its value in the action's
            // data, which the command reads back from its sender.
            item->setData(entry.value);
        }
        // Only presets show a check mark; the other valued entries stay uncheckable.
        if (entry.kind == Kind::preset) {
            item->setCheckable(true);
            item->setChecked(entry.checked);
        }
        item->setEnabled(entry.enabled);
    }
    menu.addMenu(size);
}

void presentCustomPopover(GlimmetWindowController& controller) {
    QWidget* view = controller.contentView();
    const std::optional<GlimmetResizeProfile> profile = controller.resolvedUserResizeProfile();
    // With no view, no window or no profile this returns before closing anything, so a popover
    // already open stays open.
    if (!view || !view->window() || !profile) return;
    if (GlimmetResizePopover* previous = openPopover()) previous->close();

    // The popover's callback holds only a weak pointer, so a scale change after the controller is
    // gone does nothing.
    std::weak_ptr<GlimmetWindowController> weak = controller.weak_from_this();
    auto* popover = new GlimmetResizePopover(*profile, controller.resolvedUserDisplayScale(), [weak](double scale) {
        if (auto live = weak.lock()) live->setResolvedUserDisplayScale(scale);
    });
    openPopover() = popover;
    // Beside the creature's right-hand edge, level with its feet.
    const QRect bounds = GlimmetPanel::globalGeometry(*view);
    // QRect::right() is left + width − 1, so the +1 puts the popover just past the edge. For
    // example, a view at x 100 and 104 wide has right() 203 and the popover at x 204. The vertical
    // offset lines up the content's bottom row with the view's bottom row.
    popover->move(bounds.right() + 1, bounds.bottom() - GlimmetResizePopover::contentHeight + 1);
    popover->show();
}

// Null when none was opened or the last one has been destroyed.
GlimmetResizePopover* activePopover() { return openPopover(); }

}  // namespace glimmets::GlimmetUserResizeMenu
