#include "VirazeContextMenu.h"

#include "RezorErarovudObjectMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets::VirazeContextMenu {

void presentVirazeMenu(QMenu& menu, GlimmetWindowController& controller) {
    GlimmetContextMenu::appendWindowPeekAttachMenuIfNeeded(menu, controller);
    RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, controller);
}

}  // namespace glimmets::VirazeContextMenu
