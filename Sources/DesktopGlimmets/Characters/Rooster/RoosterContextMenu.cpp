/*
 * Builds the Rooster's three menu items from the model's state at the moment the menu opens. Each
 * command looks the rooster view up again when it fires instead of capturing it, so a command
 * fired after the host stops showing a rooster does nothing.
 */
#include "Characters/Rooster/RoosterContextMenu.h"

#include "Characters/Rooster/RoosterView.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QAction>
#include <QMenu>

namespace glimmets::RoosterContextMenu {

namespace {

// The rooster view of a live host, if it still shows one.
RoosterView* roosterView(GlimmetWindowController& controller) {
    // Yields nullptr for a missing or non-rooster content view, which every command treats as a
    // no-op.
    return dynamic_cast<RoosterView*>(controller.glimmetContentView());
}

}  // namespace

void appendRoosterItems(QMenu& menu, GlimmetWindowController& controller) {
    // Any other behaviour adds no items at all.
    const auto* rooster = dynamic_cast<const RoosterModel*>(&controller.behavior());
    if (!rooster) return;
    const RoosterState state = rooster->state();
    // Only idle, walking and running in place count as free. Grabbed, flying, landing and either
    // gag disable both gag commands.
    const bool free = state == RoosterState::idle || state == RoosterState::walking ||
                      state == RoosterState::runningInPlace;
    const bool inGag = state == RoosterState::dawnProtocolGag || state == RoosterState::feedBucketGag;

    QAction* run = GlimmetContextMenu::addToggle(menu, QStringLiteral("Run in place"), controller,
                                                 rooster->isRunInPlaceEnabled(),
                                                 [](GlimmetWindowController& c, const QAction*) {
                                                     if (auto* view = roosterView(c)) view->toggleRunInPlaceFromContextMenu();
                                                 });
    // Run in place is disabled only during the two gags, so it stays enabled while grabbed, flying
    // or landing.
    run->setEnabled(!inGag);
    QAction* dawn = GlimmetContextMenu::addCommand(menu, QStringLiteral("Dawn protocol"), controller,
                                                   [](GlimmetWindowController& c, const QAction*) {
                                                       if (auto* view = roosterView(c)) view->dawnProtocolFromContextMenu();
                                                   });
    dawn->setEnabled(free);
    QAction* bucket = GlimmetContextMenu::addCommand(menu, QStringLiteral("Tactical feed bucket"), controller,
                                                     [](GlimmetWindowController& c, const QAction*) {
                                                         if (auto* view = roosterView(c)) view->feedBucketGagFromContextMenu();
                                                     });
    bucket->setEnabled(free);
}

}  // namespace glimmets::RoosterContextMenu
