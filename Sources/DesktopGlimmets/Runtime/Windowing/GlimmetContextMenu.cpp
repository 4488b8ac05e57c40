/*
 * Builds each creature's right-click menu from section functions that append items to a QMenu, and
 * opens it from a right-click filter on the content view. Each item's triggered signal calls its
 * command with the controller through a weak pointer, so a creature that is gone before the choice
 * makes the item do nothing. Species register sections or whole menus in two static maps keyed by
 * id, and buildDefaultMenu picks one of two layouts from them. Items that share a command tell
 * their choice apart through the sender's data.
 */
#include "GlimmetContextMenu.h"

#include "GlimmetUserResizeMenu.h"
#include "GlimmetWindowController.h"
#include "Catalog/GlimmetAppearancePreferences.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetLoungeToggling.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetThermosDrinking.h"
#include "Motion/GlimmetFacing.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectMenuTarget.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"
#include "World/GlimmetWalkingSpeechProviding.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <map>

namespace glimmets::GlimmetContextMenu {

namespace {

// Keyed by species id with a transparent comparator, so lookups by string_view need no string
// copy. These sections are added alongside the capability sections.
std::map<std::string, Section, std::less<>>& speciesSections() {
    static std::map<std::string, Section, std::less<>> sections;
    return sections;
}

// A menu registered here replaces the capability sections in buildDefaultMenu.
std::map<std::string, Section, std::less<>>& speciesMenus() {
    static std::map<std::string, Section, std::less<>> menus;
    return menus;
}

// Opens the default menu on a right-click of the view it watches.
class RightClickTrigger final : public QObject {
public:
    // Parented to the view, so the filter is deleted along with it.
    explicit RightClickTrigger(GlimmetContentView& view) : QObject(&view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events other than a context-menu request, and events on objects that are not creature
        // views, are passed on untouched.
        if (event->type() != QEvent::ContextMenu) return false;
        auto* view = dynamic_cast<GlimmetContentView*>(watched);
        if (!view) return false;
        presentDefaultMenu(*view, static_cast<QContextMenuEvent*>(event)->globalPos());
        // Returning true consumes the event, so no other context-menu handling runs for it.
        return true;
    }
};

// After a command that changes the creature's pose: the view shows it and the panel takes its size,
// keeping its bottom centre.
void refreshAfterCommand(GlimmetWindowController& controller) {
    controller.syncViewFromBehavior();
    controller.refreshOnscreenSizePreservingBottomCenter();
}

}  // namespace

QAction* addCommand(QMenu& menu, const QString& title, GlimmetWindowController& controller, Command command) {
    QAction* item = menu.addAction(title);
    // The lambda keeps only the weak handle, so an open menu never keeps a creature alive.
    std::weak_ptr<GlimmetWindowController> weak = controller.weak_from_this();
    // The item is the connection's context, so the connection ends when the item is deleted. The
    // item is passed on so that commands can read its data.
    QObject::connect(item, &QAction::triggered, item, [weak, item, command = std::move(command)] {
        if (auto live = weak.lock()) command(*live, item);
    });
    return item;
}

QAction* addToggle(QMenu& menu, const QString& title, GlimmetWindowController& controller, bool on, Command command) {
    QAction* item = addCommand(menu, title, controller, std::move(command));
    item->setCheckable(true);
    // The tick shows the state when the menu is built. Because the menu is built fresh for each
    // click, it does not need to be kept in step afterwards.
    item->setChecked(on);
    return item;
}

void appendFreePlaceToggle(QMenu& menu, GlimmetWindowController& controller) {
    addToggle(menu, QStringLiteral("Free Place"), controller, controller.environment().settings().freePlaceEnabled(),
              [](GlimmetWindowController& c, const QAction*) { c.toggleFreePlaceFromContextMenu(); });
}

void appendStandStillIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    const auto* standStill = dynamic_cast<const GlimmetStandStillControlling*>(&controller.behavior());
    if (!standStill) return;
    addToggle(menu, QStringLiteral("Stand still"), controller, standStill->isStandStillEnabled(),
              [](GlimmetWindowController& c, const QAction*) { c.toggleStandStillFromContextMenu(); });
}

void appendInfoIfAvailable(QMenu& menu, GlimmetWindowController& controller) {
    const auto& canOpen = controller.environment().canOpenCollectionDetails;
    // Without the hook, or when the hook refuses this creature's id, no Info item is added.
    if (!canOpen || !canOpen(controller.positionStoreId())) return;
    addCommand(menu, QStringLiteral("Info\u2026"), controller,
               [](GlimmetWindowController& c, const QAction*) { c.openCollectionDetailsFromContextMenu(); });
}

void appendLoungeToggleIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    const auto* lounge = dynamic_cast<const GlimmetLoungeToggling*>(&controller.behavior());
    if (!lounge) return;
    addToggle(menu, QStringLiteral("Lounge"), controller, lounge->isLoungeToggleOn(),
              [](GlimmetWindowController& c, const QAction*) {
                  // The behavior is cast again when the item is chosen rather than captured at
                  // build time; a behavior that cannot lounge makes the item do nothing.
                  auto* model = dynamic_cast<GlimmetLoungeToggling*>(&c.behavior());
                  if (!model) return;
                  // The new state comes from the model at choice time, not from the item's tick.
                  const bool turnOn = !model->isLoungeToggleOn();
                  // A creature peeking over a window lets go of it before it lounges.
                  const auto* peeking = dynamic_cast<const WindowPeekAttaching*>(&c.behavior());
                  // Detaches when either the controller reports an attached peek or the behavior
                  // holds one; turning lounge off never detaches.
                  if (turnOn && (c.isWindowPeekAttached() || (peeking && peeking->windowPeek()))) c.detachWindowPeek();
                  model->setLoungeEnabled(turnOn);
                  refreshAfterCommand(c);
              });
}

void appendThermosDrinkIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    if (!dynamic_cast<const GlimmetThermosDrinking*>(&controller.behavior())) return;
    addCommand(menu, QStringLiteral("Drink"), controller, [](GlimmetWindowController& c, const QAction*) {
        if (auto* model = dynamic_cast<GlimmetThermosDrinking*>(&c.behavior())) model->beginThermosDrink();
        refreshAfterCommand(c);
    });
}

void appendEdgeChillChoiceIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    const auto* chill = dynamic_cast<const GlimmetEdgeChillChoosing*>(&controller.behavior());
    if (!chill) return;
    // With no side chosen, neither item is ticked.
    const std::optional<GlimmetEdgeSide> chosen = chill->chosenEdgeChill();
    const auto choose = [](GlimmetWindowController& c, const QAction* sender) { c.chooseEdgeChillFromContextMenu(sender); };
    // Both items share one command. The side is stored as each item's data, as the edge side's raw
    // value, for the controller to read from the sender.
    addToggle(menu, QStringLiteral("Chill left"), controller, chosen == GlimmetEdgeSide::left, choose)
        ->setData(rawValue(GlimmetEdgeSide::left));
    addToggle(menu, QStringLiteral("Chill right"), controller, chosen == GlimmetEdgeSide::right, choose)
        ->setData(rawValue(GlimmetEdgeSide::right));
}

void appendWindowPeekAttachMenu(QMenu& menu, GlimmetWindowController& controller, bool enabled) {
    QMenu* attach = menu.addMenu(QStringLiteral("Attach"));
    QMenu* focused = attach->addMenu(QStringLiteral("Focused window"));
    const auto request = [](GlimmetWindowController& c, const QAction* sender) {
        c.requestWindowPeekAttachFromContextMenu(sender);
    };
    // Tags start at 1 in title order, so Up is 1 and Right is 4, matching windowPeekAttachEdge;
    // reordering the titles changes which edge each one asks for.
    int tag = 1;
    for (const QString& title : {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")}) {
        QAction* item = addCommand(*focused, title, controller, request);
        item->setData(tag++);
        item->setEnabled(enabled);
    }
}

void appendWindowPeekAttachMenuIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    if (!dynamic_cast<const WindowPeekAttaching*>(&controller.behavior())) return;
    // Being held by another creature or dragged by the user disables the items, but the submenu is
    // still shown.
    const bool free = !controller.isHeldByAnotherCreature() && !controller.isUserDragging();
    // The focused window is looked for only when the creature is free.
    appendWindowPeekAttachMenu(menu, controller, free && controller.windowPeekMenuCanAttach());
}

// Example: the Left item carries tag 3 and maps to the left edge; 0 or 5 give none.
std::optional<WindowEdgeKind> windowPeekAttachEdge(int tag) {
    switch (tag) {
    case 1: return WindowEdgeKind::top;
    case 2: return WindowEdgeKind::bottom;
    case 3: return WindowEdgeKind::left;
    case 4: return WindowEdgeKind::right;
    default: return std::nullopt;
    }
}

void appendWorldObjectManagementItems(QMenu& menu, GlimmetWindowController& controller) {
    using Target = GlimmetWorldObjectMenuTarget;
    Target& target = Target::shared();
    // Worked out once at build time; the items' enabled state does not follow later changes while
    // the menu is open.
    const bool enabled = target.canManageObjects(controller);
    menu.addSeparator();
    target.addItem(menu, QStringLiteral("Remove One Object\u2026"), controller, &Target::removeOneObject)
        ->setEnabled(enabled);
    target.addItem(menu, QStringLiteral("Remove My Objects"), controller, &Target::removeMyObjects)->setEnabled(enabled);
}

void appendWalkingSpeechIfNeeded(QMenu& menu, GlimmetWindowController& controller, const QString& title) {
    const auto* speaking = dynamic_cast<const GlimmetWalkingSpeechProviding*>(&controller.behavior());
    if (!speaking) return;
    addToggle(menu, title, controller, speaking->isWalkingSpeechEnabled(),
              [](GlimmetWindowController& c, const QAction*) { c.toggleWalkingSpeechFromContextMenu(); });
}

void appendPhotoModeItemsIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    if (!controller.environment().settings().photoModeEnabled()) return;
    // Each title reflects the current state, so the item names the change it will make.
    addCommand(menu, controller.isPhotoFocused() ? QStringLiteral("Unfocus") : QStringLiteral("Focus"), controller,
               [](GlimmetWindowController& c, const QAction*) { c.togglePhotoFocusFromContextMenu(); });
    addCommand(menu, controller.isPhotoPaused() ? QStringLiteral("Unfreeze") : QStringLiteral("Freeze"), controller,
               [](GlimmetWindowController& c, const QAction*) { c.togglePhotoFreezeFromContextMenu(); });
}

void appendPoseInspectIfNeeded(QMenu& menu, GlimmetWindowController& controller) {
    // Both the developer setting and at least one image stem are needed.
    if (!controller.environment().settings().poseInspectorEnabled() || controller.poseInspectorStems().empty()) return;
    addCommand(menu, QStringLiteral("Pose inspect"), controller,
               [](GlimmetWindowController& c, const QAction*) { c.showPoseInspectGridFromContextMenu(); });
}

void appendAlternateLookIfSupported(QMenu& menu, GlimmetWindowController& controller) {
    const auto* view = dynamic_cast<const GlimmetAppearanceContentView*>(controller.contentView());
    // Needs both a view that draws art variants and a species with an alternate look.
    if (!view || !GlimmetAppearancePreferences::supportsAlternateAppearance(controller.positionStoreId())) return;
    addToggle(menu, QStringLiteral("Alternate Look"), controller, view->artVariant() == GlimmetArtVariant::alternate,
              [](GlimmetWindowController& c, const QAction*) { toggleAlternateAppearance(c); });
}

void toggleAlternateAppearance(GlimmetWindowController& controller) {
    auto* view = dynamic_cast<GlimmetAppearanceContentView*>(controller.contentView());
    const std::string& id = controller.positionStoreId();
    if (!view || !GlimmetAppearancePreferences::supportsAlternateAppearance(id)) return;
    // Alternate switches to original, and any other variant switches to alternate.
    const GlimmetArtVariant next = view->artVariant() == GlimmetArtVariant::alternate ? GlimmetArtVariant::original
                                                                                      : GlimmetArtVariant::alternate;
    view->setArtVariant(next);
    // The new variant is stored in the environment's defaults with the creature's id, beyond this
    // one view.
    GlimmetAppearancePreferences::setVariant(next, id, controller.environment().defaults);
}

void appendStandardTail(QMenu& menu, GlimmetWindowController& controller) {
    appendFreePlaceToggle(menu, controller);
    appendStandStillIfNeeded(menu, controller);
    GlimmetUserResizeMenu::appendSizeIfSupported(menu, controller);
    appendInfoIfAvailable(menu, controller);
    menu.addSeparator();
    addCommand(menu, QStringLiteral("Put Away"), controller,
               [](GlimmetWindowController& c, const QAction*) { c.putAwayFromContextMenu(); });
}

void registerSpeciesSection(std::string speciesID, Section section) {
    // Registering again under the same id replaces the earlier section.
    speciesSections().insert_or_assign(std::move(speciesID), std::move(section));
}

void registerSpeciesMenu(std::string speciesID, Section section) {
    speciesMenus().insert_or_assign(std::move(speciesID), std::move(section));
}

void removeSpeciesSection(std::string_view speciesID) {
    // The id is removed from both maps; an id found in neither is ignored.
    if (auto found = speciesSections().find(speciesID); found != speciesSections().end()) speciesSections().erase(found);
    if (auto found = speciesMenus().find(speciesID); found != speciesMenus().end()) speciesMenus().erase(found);
}

void appendSpeciesSectionIfRegistered(QMenu& menu, GlimmetWindowController& controller) {
    auto found = speciesSections().find(controller.positionStoreId());
    // A registered but empty function is skipped. Pair-act sections follow for every creature,
    // whether or not it has a section.
    if (found != speciesSections().end() && found->second) found->second(menu, controller);
    GlimmetPairActs::appendMenuSections(menu, controller);
}

namespace {

// Photo mode and pose inspect items always come first. A registered, non-empty species menu is
// then followed only by the standard tail, skipping species sections, pair acts and the capability
// sections.
std::unique_ptr<QMenu> buildDefaultMenu(GlimmetWindowController& controller) {
    auto menu = std::make_unique<QMenu>();
    appendPhotoModeItemsIfNeeded(*menu, controller);
    appendPoseInspectIfNeeded(*menu, controller);
    if (auto own = speciesMenus().find(controller.positionStoreId()); own != speciesMenus().end() && own->second) {
        own->second(*menu, controller);
        appendStandardTail(*menu, controller);
        return menu;
    }
    appendSpeciesSectionIfRegistered(*menu, controller);
    appendLoungeToggleIfNeeded(*menu, controller);
    appendEdgeChillChoiceIfNeeded(*menu, controller);
    appendThermosDrinkIfNeeded(*menu, controller);
    appendWindowPeekAttachMenuIfNeeded(*menu, controller);
    appendStandardTail(*menu, controller);
    return menu;
}

}  // namespace

std::unique_ptr<QMenu> makeDefaultMenu(GlimmetWindowController& controller) {
    auto menu = buildDefaultMenu(controller);
    // Species name their items freely ("Roar & Stomp"); none of them means a mnemonic.
    glimmetShowAmpersandsLiterally(*menu);
    return menu;
}

QMenu* presentDefaultMenu(GlimmetContentView& view, const QPoint& globalPosition) {
    auto* controller = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
    // Only a view whose delegate is a window controller gets a menu.
    if (!controller) return nullptr;
    // popup returns at once, so the menu is released from the unique_ptr and deletes itself when
    // it closes.
    QMenu* menu = makeDefaultMenu(*controller).release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return menu;
}

void installRightClick(GlimmetWindowController& controller) {
    auto* view = controller.glimmetContentView();
    if (!view) return;
    // With this policy, Qt sends the view a context-menu event on a right-click, and the filter
    // installed next catches it.
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    view->installEventFilter(new RightClickTrigger(*view));
}

}  // namespace glimmets::GlimmetContextMenu
