#pragma once

#include "SillyTurtleMember.h"

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Doredu's stems, his placeholder's green shell, pale belly, blue cap, brown satchel and white letter, and his action cues.
const SillyTurtleLook& doredu();
}  // namespace SillyTurtleLooks

// Doredu from his pixel-art frames (the shared turtle drawing on his stems).
using PixelArtDoreduRenderer = PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::doredu>;

// Doredu as vector shapes while his sprites are missing or not ready.
class PlaceholderDoreduRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::doredu> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor bellyColour() { return shapeColour(1); }
    static QColor capColour() { return shapeColour(2); }
    static QColor satchelColour() { return shapeColour(3); }
    static QColor letterColour() { return shapeColour(4); }
};

// Doredu, the mail carrier, on the shared turtle view.
class DoreduView final : public SillyTurtleMemberView<SillyTurtleLooks::doredu> {
public:
    using SillyTurtleMemberView::SillyTurtleMemberView;

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Objects" ▸ (his mail props, then the shared object items) and "Walk route chatter".
    static void appendDoreduMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands: the item's represented value names the action (raw text) or prop (raw number);
    // anything invalid, or a turtle not free for it, does nothing.
    void manualActionFromContextMenu(const QAction* sender);
    void dropMailPropFromContextMenu(const QAction* sender);
};

}  // namespace glimmets
