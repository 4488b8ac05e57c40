#pragma once

#include "SillyTurtleMember.h"

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Radov's stems, his placeholder's green shell, red cape and pale belly, and his action cues.
const SillyTurtleLook& radov();
}  // namespace SillyTurtleLooks

// Radov from his pixel-art frames (the shared turtle drawing on his stems).
using PixelArtRadovRenderer = PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::radov>;

// Radov as vector shapes while his sprites are missing or not ready.
class PlaceholderRadovRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::radov> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor capeColour() { return shapeColour(1); }
    static QColor bellyColour() { return shapeColour(2); }
};

// Radov, the stage performer, on the shared turtle view.
class RadovView final : public SillyTurtleMemberView<SillyTurtleLooks::radov> {
public:
    using SillyTurtleMemberView::SillyTurtleMemberView;

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Comedy" ▸ and "Walk monologuing".
    static void appendRadovMenu(QMenu& menu, GlimmetWindowController& controller);

    // The item's represented value names the action (raw text); anything invalid, or a turtle not free
    // for it, does nothing.
    void manualActionFromContextMenu(const QAction* sender);
};

}  // namespace glimmets
