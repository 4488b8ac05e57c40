// The window peek as the menus and the shell reach it; the companion does the work.

#include "GlimmetWindowController.h"

#include "GlimmetWindowPeekCompanion.h"

namespace glimmets {

bool GlimmetWindowController::windowPeekMenuCanAttach() const {
    const auto* peek = companion<GlimmetWindowPeekCompanion>();
    return peek && peek->menuCanAttach(*this);
}

void GlimmetWindowController::attachWindowPeekToFocusedWindow(WindowEdgeKind edge) {
    if (auto* peek = companion<GlimmetWindowPeekCompanion>()) peek->attachToFocusedWindow(*this, edge);
}

void GlimmetWindowController::detachWindowPeek() {
    if (auto* peek = companion<GlimmetWindowPeekCompanion>()) peek->detach(*this);
}

}  // namespace glimmets
