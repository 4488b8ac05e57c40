/*
 * The street fighters' shared content view: it sizes the panel from the current pose canvas, the
 * pixel-scale setting and the user's scale for the species, asks its window-controller host to
 * refit when a state with its own canvas begins or ends, and builds the "Objects" submenu whose
 * items drop props through the roster's world-object coordinator. Menu items look the view up
 * again through their host when triggered, so no item holds on to the view itself.
 */
#include "Characters/NeonGauntlet/NeonGauntletFighterView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace glimmets {

namespace {

QString dropTitle(GlimmetWorldObjectKind kind) {
    switch (kind) {
    case GlimmetWorldObjectKind::beerBottle: return QStringLiteral("Drop Beer Bottle");
    case GlimmetWorldObjectKind::trashBin: return QStringLiteral("Drop Trash Bin");
    case GlimmetWorldObjectKind::policeBaton: return QStringLiteral("Drop Police Baton");
    // Kinds without a title get an empty string; only the three street-fighter props are named.
    default: return {};
    }
}

bool mayDrop(GlimmetWorldObjectKind kind, GlimmetWindowController& controller) {
    // Refused while the user drags the fighter or another creature holds it, before the
    // coordinator is even asked.
    if (controller.isUserDragging() || controller.isHeldByAnotherCreature()) return false;
    GlimmetWorldObjectPlacing* coordinator = GlimmetRoster::shared().worldObjectCoordinator();
    // A missing coordinator refuses; otherwise the coordinator decides whether the kind may be
    // placed beside this controller.
    return coordinator && coordinator->canPlace(kind, controller, true);
}

}  // namespace

NeonGauntletFighterView::NeonGauntletFighterView(std::string_view speciesID, std::shared_ptr<PreferencesSuite> defaults)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      userScale_(std::string(speciesID), GlimmetResizeProfile::standard(),
                 defaults ? std::move(defaults) : GlimmetCreatureServices::standardPreferences()) {
    // Lets the panel show through where the pose or placeholder leaves pixels unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
}

DesktopSize NeonGauntletFighterView::fittedPanel(QSizeF canvas, double pixelScale) {
    return GlimmetPoseLayout::panelFittingFillHeight({canvas.width(), canvas.height()},
                                                     GlimmetCharacterPanel::size(pixelScale));
}

DesktopSize NeonGauntletFighterView::preferredSize() const {
    // The fitted panel is computed at scale 1 from the pixel-scale setting read over the same
    // preferences, then multiplied by the user's scale.
    return fittedPanel(currentCanvas(), GlimmetSettings(userScale_.defaults()).pixelScale()) * userScale_.scale();
}

DesktopSize NeonGauntletFighterView::restorationSize() const {
    // Restoration uses the fixed design size, not the current canvas, so a restored window does
    // not depend on which pose was showing.
    return GlimmetViewRules::userResizableRestorationSize(designSize, userScale_.scale());
}

GlimmetWindowController* NeonGauntletFighterView::controller() const {
    // Null when the host is not a window controller, which makes every host-dependent step here a
    // no-op.
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void NeonGauntletFighterView::settleOwnCanvas(bool hadOwnCanvas, bool hasOwnCanvas) {
    // Only a change of the own-canvas flag refits; the refit keeps the panel's bottom centre in
    // place.
    if (hadOwnCanvas == hasOwnCanvas) return;
    if (GlimmetWindowController* host = controller()) host->refreshOnscreenSizePreservingBottomCenter();
}

void NeonGauntletFighterView::dropFromContextMenu(GlimmetWorldObjectKind kind) {
    GlimmetWindowController* host = controller();
    GlimmetWorldObjectPlacing* coordinator = GlimmetRoster::shared().worldObjectCoordinator();
    if (!host || !coordinator) return;
    // Removal mode is ended first so the new prop is not dropped while props are being removed.
    coordinator->host().endRemovalMode();
    coordinator->place(kind, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

void NeonGauntletFighterView::appendObjectsMenu(QMenu& menu, GlimmetWindowController& controller,
                                                std::span<const GlimmetWorldObjectKind> kinds) {
    // The submenu is parented to the menu, so it is destroyed with it.
    auto* objects = new QMenu(QStringLiteral("Objects"), &menu);
    for (GlimmetWorldObjectKind kind : kinds) {
        QAction* item = GlimmetContextMenu::addCommand(
            *objects, dropTitle(kind), controller, [kind](GlimmetWindowController& host, const QAction*) {
                if (auto* view = dynamic_cast<NeonGauntletFighterView*>(host.contentView())) {
                    view->dropFromContextMenu(kind);
                }
            });
        // Enabled state is decided once, while the menu is built, and is not updated while the
        // menu stays open.
        item->setEnabled(mayDrop(kind, controller));
    }
    GlimmetContextMenu::appendWorldObjectManagementItems(*objects, controller);
    menu.addMenu(objects);
}

}  // namespace glimmets
