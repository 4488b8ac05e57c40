#pragma once

#include <QString>

#include "Sensing/WindowEdgeKind.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QPoint;

namespace glimmets {

class GlimmetContentView;
class GlimmetWindowController;

// The right-click menu that every creature shares, built fresh for each click. Sections append to
// the end of a menu; each item sends its command to the creature's window controller, held weakly
// (a creature gone by the time an item is chosen is ignored). Titles are the literal English texts.
// A species adds its own items through a section registered under its id; they go between the
// capability sections and the shared tail. Main thread only.
namespace GlimmetContextMenu {

using Command = std::function<void(GlimmetWindowController&, const QAction* sender)>;
using Section = std::function<void(QMenu&, GlimmetWindowController&)>;

// An item that sends the command to the controller when chosen.
QAction* addCommand(QMenu& menu, const QString& title, GlimmetWindowController& controller, Command command);
// The same as an on/off item.
QAction* addToggle(QMenu& menu, const QString& title, GlimmetWindowController& controller, bool on, Command command);

// "Free Place", always; on while the setting is on.
void appendFreePlaceToggle(QMenu& menu, GlimmetWindowController& controller);
// "Stand still" for models that can stand still.
void appendStandStillIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Info…" when the collection can show the species' details.
void appendInfoIfAvailable(QMenu& menu, GlimmetWindowController& controller);
// "Lounge" for models with a lounge toggle, ticked while it is on; turning it on lets go of a window
// peek first.
void appendLoungeToggleIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Chill left" and "Chill right" for models that choose an edge to chill at.
void appendEdgeChillChoiceIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Drink" for models that drink from a thermos.
void appendThermosDrinkIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Attach" ▸ "Focused window" ▸ "Up", "Down", "Left", "Right" (tags 1 to 4 as represented numbers),
// each enabled as given.
void appendWindowPeekAttachMenu(QMenu& menu, GlimmetWindowController& controller, bool enabled);
// The attach submenu for models that can peek over a window, enabled while the creature is free
// (neither held nor dragged) and a focused window is there.
void appendWindowPeekAttachMenuIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// The edge of an attach item's tag: 1 top, 2 bottom, 3 left, 4 right; none for any other.
std::optional<WindowEdgeKind> windowPeekAttachEdge(int tag);
// A separator, "Remove One Object…" and "Remove My Objects", for the creatures that own props (at the
// end of their "Objects" submenu). Both are enabled, once, when the menu is built, only while the
// creature is visible, not a preview, neither dragged nor held, and owns a live prop.
void appendWorldObjectManagementItems(QMenu& menu, GlimmetWindowController& controller);
// An on/off item with the caller's title that toggles the walking speech of models that speak while
// they walk; nothing for other models.
void appendWalkingSpeechIfNeeded(QMenu& menu, GlimmetWindowController& controller, const QString& title);
// While photo mode is on: "Focus" ("Unfocus" for the focused creature) and "Freeze" ("Unfreeze" for a
// frozen one). They lead every creature menu.
void appendPhotoModeItemsIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Pose inspect" while the developer setting is on and the species has image stems. It leads every
// creature menu, after photo mode's items and before the species' own.
void appendPoseInspectIfNeeded(QMenu& menu, GlimmetWindowController& controller);
// "Alternate Look" for a species with an alternate look whose view draws it, ticked while the view
// shows it. The appearance menu of those species: registered as their own menu, it follows photo
// mode's items and "Pose inspect" and is followed by the shared tail.
void appendAlternateLookIfSupported(QMenu& menu, GlimmetWindowController& controller);
// Switches the creature's view to its other look and stores the choice for its species; nothing for a
// species without an alternate look.
void toggleAlternateAppearance(GlimmetWindowController& controller);
// Free Place, Stand still, Size, Info…, a separator and "Put Away".
void appendStandardTail(QMenu& menu, GlimmetWindowController& controller);

// A species' own items (one section per species id; registering again replaces it).
void registerSpeciesSection(std::string speciesID, Section section);
// A species whose own items stand in for the capability sections (it adds those it wants itself); the
// shared tail still follows.
void registerSpeciesMenu(std::string speciesID, Section section);
void removeSpeciesSection(std::string_view speciesID);
void appendSpeciesSectionIfRegistered(QMenu& menu, GlimmetWindowController& controller);

// The menu a creature view shows by default: photo mode's items, "Pose inspect", its species' items, the lounge toggle,
// edge chill, the drink, window-peek attach, the shared tail (or those first two and a species menu
// followed by the tail).
std::unique_ptr<QMenu> makeDefaultMenu(GlimmetWindowController& controller);
// Pops the default menu up at the point (Qt global coordinates) when the view's host is a window
// controller; returns the menu shown (it deletes itself when closed), or null.
QMenu* presentDefaultMenu(GlimmetContentView& view, const QPoint& globalPosition);
// Makes a right-click on the controller's content view open the default menu.
void installRightClick(GlimmetWindowController& controller);

}  // namespace GlimmetContextMenu

}  // namespace glimmets
