#pragma once

#include "SillyTurtleMember.h"

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Vidaz's stems, his placeholder's green shell, pale belly, grey wrench and brown toolbox, and his
// action cues.
const SillyTurtleLook& vidaz();
}  // namespace SillyTurtleLooks

// Vidaz from his pixel-art frames (the shared turtle drawing on his stems).
class PixelArtVidazRenderer final : public PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::vidaz> {
public:
    using PixelArtSillyTurtleMemberRenderer::PixelArtSillyTurtleMemberRenderer;

    // The six walk stems "vidaz-walk-00" to "-05", then the pose stem of every action in order.
    static const std::vector<std::string>& preloadStems();
};

// Vidaz as vector shapes while his sprites are missing or not ready.
class PlaceholderVidazRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::vidaz> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor bellyColour() { return shapeColour(1); }
    static QColor wrenchColour() { return shapeColour(2); }
    static QColor toolboxColour() { return shapeColour(3); }
    static QColor sparkColour() { return cueColour(0); }  // slips, sparks and bolts, at alpha 0.95
    static QColor bulbColour() { return cueColour(1); }   // thinking, ideas and lists, at alpha 0.9
    static QColor toolColour() { return cueColour(2); }   // every other action, at alpha 0.95
};

// Vidaz, the mechanic turtle, on the shared turtle view, with his context menu of actions, comedy
// beats and workshop props.
class VidazView final : public SillyTurtleMemberView<SillyTurtleLooks::vidaz> {
public:
    using SillyTurtleMemberView::SillyTurtleMemberView;

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Comedy" ▸, "Objects" ▸ (his props, then the shared object items) and "Walk shop talk".
    static void appendVidazMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands: the item's represented value names the action (raw text) or prop (raw number);
    // anything invalid, or a creature not free for it, does nothing.
    void manualActionFromContextMenu(const QAction* sender);
    void dropMechanicPropFromContextMenu(const QAction* sender);
};

}  // namespace glimmets
