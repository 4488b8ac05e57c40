/*
 * Builds the Mopson's context-menu entries from one table of titles, model checks and view
 * commands. Each entry becomes a command that calls its member on the controller's content view
 * when that view is a MopsonView. An entry is enabled only while the Mopson is neither dragged nor
 * held by another creature, and only if its model check allows it.
 */
#include "Characters/Mopson/MopsonContextMenu.h"

#include "Characters/Mopson/MopsonModel.h"
#include "Characters/Mopson/MopsonView.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace glimmets::MopsonContextMenu {

namespace {

bool clip(const MopsonModel& m) { return m.canBeginActionClip(); }
bool hunt(const MopsonModel& m) { return m.canBeginDustBunnyHunt(); }
bool incident(const MopsonModel& m) { return m.canBeginIncident(); }
bool duck(const MopsonModel& m) { return m.canBeginDuckGag(); }

// Table order is menu order; the last field adds a separator, here after Salute and after Wet
// floor.
constexpr std::array<Item, 7> table{{
    {"Inspect", clip, &MopsonView::inspectGagFromContextMenu, false},
    {"Deadpan", clip, &MopsonView::deadpanGagFromContextMenu, false},
    {"Salute", clip, &MopsonView::saluteGagFromContextMenu, true},
    {"Dust bunny", hunt, &MopsonView::dustBunnyIncidentFromContextMenu, false},
    {"Suspicious pixel", incident, &MopsonView::suspiciousPixelIncidentFromContextMenu, false},
    {"Wet floor", incident, &MopsonView::wetFloorIncidentFromContextMenu, true},
    {"Duck", duck, &MopsonView::duckGagFromContextMenu, false},
}};

}  // namespace

std::span<const Item> items() { return table; }

void appendMopsonItems(QMenu& menu, GlimmetWindowController& controller) {
    const auto* mopson = dynamic_cast<const MopsonModel*>(&controller.behavior());
    if (!mopson) return;
    // Computed once, from the controller's state when the menu is built.
    const bool free = !controller.isUserDragging() && !controller.isHeldByAnotherCreature();
    for (const Item& item : table) {
        const auto command = item.command;
        QAction* action = GlimmetContextMenu::addCommand(menu, QString::fromUtf8(item.title), controller,
                                                         [command](GlimmetWindowController& c, const QAction*) {
                                                             // The view is looked up when the action fires, so
                                                             // the command does nothing if the content is not a
                                                             // MopsonView then.
                                                             if (auto* view = dynamic_cast<MopsonView*>(c.glimmetContentView())) {
                                                                 (view->*command)();
                                                             }
                                                         });
        action->setEnabled(free && item.allows(*mopson));
        if (item.separatorAfter) menu.addSeparator();
    }
}

}  // namespace glimmets::MopsonContextMenu
