#pragma once

#include "SillyTurtleMember.h"

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Doveva's stems, her placeholder's green shell, pale belly, reading glasses and brown book, and her action cues.
const SillyTurtleLook& doveva();
}  // namespace SillyTurtleLooks

// Doveva from her pixel-art frames (the shared turtle drawing on her stems).
using PixelArtDovevaRenderer = PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::doveva>;

// Doveva as vector shapes while her sprites are missing or not ready.
class PlaceholderDovevaRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::doveva> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor bellyColour() { return shapeColour(1); }
    static QColor glassesColour() { return shapeColour(2); }
    static QColor bookColour() { return shapeColour(5); }
};

// Doveva, the reading turtle, on the shared turtle view.
class DovevaView final : public SillyTurtleMemberView<SillyTurtleLooks::doveva> {
public:
    using SillyTurtleMemberView::SillyTurtleMemberView;

    // Her menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Reading" ▸, "Book Reaction" ▸, "Objects" ▸ (her library props, then the shared object
    // items) and "Walk reading aloud".
    static void appendDovevaMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands: the item's represented value names the action (raw text) or prop (raw number);
    // anything invalid, or a turtle not free for it, does nothing.
    void manualActionFromContextMenu(const QAction* sender);
    void dropLibraryPropFromContextMenu(const QAction* sender);
};

}  // namespace glimmets
