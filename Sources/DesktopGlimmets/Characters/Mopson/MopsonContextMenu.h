#pragma once

#include <span>

class QMenu;

namespace glimmets {

class GlimmetWindowController;
class MopsonModel;
class MopsonView;

// Mopson's own right-click items, standing in for the default sections (photo mode's items and "Pose
// inspect" lead, the shared tail follows). Main thread only.
namespace MopsonContextMenu {

struct Item {
    const char* title;
    bool (*allows)(const MopsonModel&);
    void (MopsonView::*command)();
    bool separatorAfter;
};

// "Inspect", "Deadpan", "Salute" | "Dust bunny", "Suspicious pixel", "Wet floor" | "Duck".
std::span<const Item> items();

// Each item is enabled while the host is neither dragged nor held by another creature and the model
// allows the act; a chosen one goes to the view.
void appendMopsonItems(QMenu& menu, GlimmetWindowController& controller);

}  // namespace MopsonContextMenu

}  // namespace glimmets
