#pragma once

#include "SillyTurtleMember.h"
#include "Characters/SillyTurtles/DididaAction.h"

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;

namespace SillyTurtleLooks {
// Didida's stems and pose table (the T-rex reveal has no pose of his own), his placeholder's green
// shell, pale belly, explorer hat with its band and shovel, and his cues by body frame and action.
const SillyTurtleLook& didida();
}  // namespace SillyTurtleLooks

// Didida from his pixel-art frames: in a posed action the body frame his model names comes first.
using PixelArtDididaRenderer = PixelArtSillyTurtleMemberRenderer<SillyTurtleLooks::didida>;

// Didida as vector shapes while his sprites are missing or not ready.
class PlaceholderDididaRenderer final : public PlaceholderSillyTurtleMemberRenderer<SillyTurtleLooks::didida> {
public:
    static QColor shellColour() { return shapeColour(0); }
    static QColor hatColour() { return shapeColour(2); }
    static QColor shovelBladeColour() { return shapeColour(5); }
};

// Didida, the digger, on the shared turtle view.
class DididaView final : public SillyTurtleMemberView<SillyTurtleLooks::didida> {
public:
    using SillyTurtleMemberView::SillyTurtleMemberView;

    // The T-rex reveal's dig site: 56 × 40 on the panel's bottom edge, 96 points (times a pixel scale of
    // at least 1) beyond the side he faces.
    static DesktopRect trexRevealAnchor(const DesktopRect& panelFrame, double facing, double pixelScale);

    // His menu before the shared tail: the photo-mode and pose-inspect items where those exist,
    // "Actions" ▸, "Objects" ▸ ("Drop Dig Site", then the shared object items) and "Walk field notes".
    static void appendDididaMenu(QMenu& menu, GlimmetWindowController& controller);

    // Menu commands: the action item's represented value names the action (raw text); anything
    // invalid, or a turtle not free for it, does nothing. The dig-site item ignores its sender.
    void manualActionFromContextMenu(const QAction* sender);
    void dropDigSiteFromContextMenu(const QAction* sender);

private:
    void startAction(DididaAction action);
};

}  // namespace glimmets
