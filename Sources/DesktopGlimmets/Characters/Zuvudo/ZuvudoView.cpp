/*
 * Zuvudo's content view turns whichever behaviour its host syncs into a Presentation: state,
 * facing, walk frame, bone, eyes and window peek. Every change is stored through present. An
 * ambient blink, stepped by advanceAnimation, closes her eyes while she idles. Painting prefers a
 * window-peek image, scaled and anchored to the view's edge, when one is ready; otherwise the
 * figure goes to the renderer picked at construction. Pointer events go to a carried-press pointer
 * that tells the micro-scene coordinator when a drag begins, and appendSpeciesSection builds her
 * menu entries for spawning companions, the guide, tips and launch on start.
 */
#include "ZuvudoView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetShownPose.h"
#include "PixelArtZuvudoRenderer.h"
#include "PlaceholderZuvudoRenderer.h"
#include "ZuvudoHostCommands.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace glimmets {

namespace {

// A species the catalog lacks, or cannot construct, gets no spawn entry in the menu.
bool canBeMade(std::string_view speciesID) {
    const std::optional<GlimmetDefinition> definition = GlimmetCatalog::definition(speciesID);
    return definition && definition->isConstructible();
}

}  // namespace

ZuvudoView::ZuvudoView()
    : ZuvudoView(makeRenderer(), GlimmetAmbientBlink(blinkTuning),
                 [](const std::string& stem) { return PixelArt::readyImage(stem); }) {}

// A null renderer falls back to the placeholder. An empty peekImage makes drawWindowPeek report
// failure, so the renderer draws instead.
ZuvudoView::ZuvudoView(std::unique_ptr<ZuvudoRenderer> renderer, GlimmetAmbientBlink blink, ReadyImage peekImage)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderZuvudoRenderer>()),
      blink_(std::move(blink)),
      peekImage_(std::move(peekImage)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The callback captures this and is stored in the member pointer_, so it lives no longer than
    // the view.
    pointer_.setWillBeginDrag([this](GlimmetContentView&) { tellMicroSceneOfDrag(); });
}

ZuvudoView::~ZuvudoView() = default;

std::unique_ptr<ZuvudoRenderer> ZuvudoView::makeRenderer(const HasImages& hasImages) {
    // Only these four stems are passed to the check that picks pixel art or the placeholder.
    const auto stems = {std::string("zuvudo-idle"), std::string("zuvudo-grabbed"), std::string("zuvudo-flying"),
                        std::string("zuvudo-landing")};
    return makeArtOrPlaceholder<PixelArtZuvudoRenderer, PlaceholderZuvudoRenderer>(stems, hasImages);
}

GlimmetWindowController* ZuvudoView::controller() const {
    // Null when there is no delegate or the delegate is not a window controller.
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

ZuvudoModel* ZuvudoView::hostModel() const {
    GlimmetWindowController* host = controller();
    return host ? dynamic_cast<ZuvudoModel*>(&host->behavior()) : nullptr;
}

// MARK: Presentation

bool ZuvudoView::eyesClosedFor(const Presentation& p) const {
    // Precedence: a window peek keeps her eyes open and petting always closes them. The blink
    // counts only when she idles without the bone.
    if (p.windowPeek) return false;
    if (p.state == ZuvudoState::petting) return true;
    return p.state == ZuvudoState::idle && !p.mouthHoldingBone && blink_.eyesClosed();
}

// Every change to presentation_ in this view goes through here.
void ZuvudoView::present(const Presentation& next) { GlimmetViewDirty::apply(*this, next, presentation_); }

void ZuvudoView::applyBehavior(const GlimmetBehavior& behavior) {
    Presentation next;
    if (const auto* model = dynamic_cast<const ZuvudoModel*>(&behavior)) {
        // The host hands its model over as read-only, but every sync attaches the shared guide (a repeat
        // with the same store does nothing), so that a Zuvudo made before the store is set still gets it.
        const_cast<ZuvudoModel*>(model)->enableFirstRunGuide(ZuvudoGuideProgressStore::shared());
        next.state = model->state();
        next.facing = model->facing();
        next.walkFrame = model->walkFrame();
        next.mouthHoldingBone = model->isMouthHoldingBone();
        next.windowPeek = model->windowPeek();
    } else {
        // Another creature's model: her pose from what every behaviour answers.
        using S = ZuvudoState;
        // Only idle, walking, flying or landing can result here.
        next.state = shownPoseState(behavior, GlimmetShownPoseStates<S>{S::idle, S::walking, S::flying, S::landing});
        // While walking she keeps the frame she was last shown at. Facing always stays as it was,
        // since another model gives none.
        if (next.state == S::walking) next.walkFrame = presentation_.walkFrame;
        next.facing = presentation_.facing;
    }
    next.eyesClosed = eyesClosedFor(next);
    present(next);
}

bool ZuvudoView::advanceAnimation(double deltaTime) {
    const bool wasClosed = blink_.eyesClosed();
    // The blink advances only while she idles and is not peeking. The view re-presents, and
    // reports true, only when the blink's eyes flip. eyesClosedFor is applied again so that
    // petting and the bone still win over the blink.
    blink_.step(deltaTime, presentation_.state == ZuvudoState::idle && !presentation_.windowPeek);
    if (blink_.eyesClosed() == wasClosed) return false;
    Presentation next = presentation_;
    next.eyesClosed = eyesClosedFor(next);
    present(next);
    return true;
}

// MARK: Drawing

std::string ZuvudoView::windowPeekStem(WindowPeekPose pose) {
    // bottom and bottomHang share one image, and side uses the name without a suffix.
    switch (pose) {
    case WindowPeekPose::top: return "zuvudo-window-peek-top";
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang: return "zuvudo-window-peek-bottom";
    case WindowPeekPose::side: return "zuvudo-window-peek";
    }
    // Reached only for a value outside the listed poses.
    return "zuvudo-window-peek";
}

QRectF ZuvudoView::windowPeekRect(WindowPeekPose pose, QSizeF image, const std::optional<VuziWindowPeekPads>& pads,
                                  const QRectF& bounds) {
    // Without measured pads the whole image counts as opaque, so nothing is shifted past an edge.
    const VuziWindowPeekPads margins = pads.value_or(VuziWindowPeekPads{image.width(), image.height(), 0, 0, 0, 0});
    const double width = margins.imageWidth;
    const double height = margins.imageHeight;
    // Zero, negative or NaN sizes all fail the > 0 tests and return the bounds unchanged.
    if (!(width > 0) || !(height > 0) || !(bounds.width() > 0) || !(bounds.height() > 0)) return bounds;
    // One scale fits the image inside the view. A 32 × 24 image in a 64 × 64 view gives s = min(2,
    // 2.67) = 2 and is drawn at 64 × 48.
    const double s = std::min(bounds.width() / width, bounds.height() / height);
    const double drawnWidth = width * s;
    const double drawnHeight = height * s;
    switch (pose) {
    // Top: with a 2-pixel transparent bottom pad at s = 2, the image extends 4 past the view's
    // bottom, so her lowest opaque row sits on that edge.
    case WindowPeekPose::top:
        // The art's lowest opaque row on the view's bottom edge.
        return QRectF(bounds.center().x() - drawnWidth / 2, bounds.bottom() + margins.bottom * s - drawnHeight,
                      drawnWidth, drawnHeight);
    // Side: a left pad of 3 at s = 2 starts the image 6 left of the view, centred vertically.
    case WindowPeekPose::side:
        // The art's leftmost opaque column on the view's left edge.
        return QRectF(bounds.x() - margins.left * s, bounds.center().y() - drawnHeight / 2, drawnWidth, drawnHeight);
    // Bottom and bottomHang: the top pad times s is pushed above the view's top, centred
    // horizontally.
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang:
        // The art's top opaque row on the view's top edge.
        return QRectF(bounds.center().x() - drawnWidth / 2, bounds.y() - margins.top * s, drawnWidth, drawnHeight);
    }
    return bounds;
}

bool ZuvudoView::drawWindowPeek(QPainter& painter, WindowPeekPose pose) const {
    // No loader, or no ready image for the stem, returns false so paintEvent falls back to the
    // renderer.
    const PixelArtImageRef image = peekImage_ ? peekImage_(windowPeekStem(pose)) : nullptr;
    if (!image) return false;
    const QRectF bounds(rect());
    painter.save();
    // Both hints are switched off, so scaled pixel art keeps hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Clipping hides the parts that the pads push past the view's edges.
    painter.setClipRect(bounds);
    // The painter is mirrored before the target is computed. For a left-facing side peek, the edge
    // anchored on the left therefore shows on the right.
    ZuvudoRenderer::mirrorForFacing(painter, presentation_.facing, bounds);
    const QRectF target = windowPeekRect(pose, QSizeF(image->width(), image->height()),
                                         VuziWindowPeekArt::measuredPads(image), bounds);
    PixelArt::drawFilling(painter, image->bitmap(), target);
    painter.restore();
    return true;
}

void ZuvudoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A peek whose image is not ready falls through to the normal figure.
    if (presentation_.windowPeek && drawWindowPeek(painter, *presentation_.windowPeek)) return;
    renderer_->draw(painter, presentation_.figure(), QRectF(rect()));
}

// MARK: Pointer

void ZuvudoView::tellMicroSceneOfDrag() {
    GlimmetWindowController* host = controller();
    // Nothing is reported before the view has a host controller, or when the roster has no
    // micro-scene coordinator.
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

void ZuvudoView::mousePressEvent(QMouseEvent* event) {
    // Unlike the bone, no controlled flag is passed to the pointer on press or release.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void ZuvudoView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ZuvudoView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

// MARK: Context menu

void ZuvudoView::appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller) {
    // Either cast is null when the controller hosts another species' view or model; every use
    // below checks for that.
    auto* view = dynamic_cast<ZuvudoView*>(controller.glimmetContentView());
    auto* model = dynamic_cast<ZuvudoModel*>(&controller.behavior());
    // Opening the menu is a lesson of the guide, recorded before the menu shows what it led to.
    if (model) model->recordGuideContextMenuOpened();

    // The spawn entries still appear while she is dragged or held by another creature, but
    // disabled.
    const bool free = !controller.isUserDragging() && !controller.isHeldByAnotherCreature();
    if (canBeMade(ZuvudoGlimmetGuideIdentity::boneSpeciesID)) {
        GlimmetContextMenu::addCommand(menu, QStringLiteral("Spawn Bone"), controller,
                                       [](GlimmetWindowController& c, const QAction*) {
                                           ZuvudoHostCommands::spawnZuvudoBoneFromContextMenu(c);
                                       })
            ->setEnabled(free);
    }
    if (canBeMade(ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadSpeciesID)) {
        GlimmetContextMenu::addCommand(menu, QStringLiteral("Spawn Zuvudo Bobblehead"), controller,
                                       [](GlimmetWindowController& c, const QAction*) {
                                           ZuvudoHostCommands::spawnZuvudoBobbleheadFromContextMenu(c);
                                       })
            ->setEnabled(free);
    }

    QMenu* guide = menu.addMenu(QStringLiteral("Guide"));
    const bool guideActive = model && model->isFirstRunGuideActive();
    // The restart action holds a QPointer, so it does nothing once the view is destroyed.
    QPointer<ZuvudoView> target(view);
    QAction* restart = guide->addAction(guideActive ? QStringLiteral("Restart Guide") : QStringLiteral("Show Me Around"));
    // With the action as context object, the connection goes away when the action is deleted.
    QObject::connect(restart, &QAction::triggered, restart, [target] {
        if (target) target->restartGuideFromContextMenu();
    });
    QAction* tips = guide->addAction(QStringLiteral("Tips"));
    tips->setCheckable(true);
    // The tick is read from the store only when the menu is built.
    tips->setChecked(ZuvudoGuideProgressStore::shared()->ambientTipsEnabled());
    // The switch lives in the shared store: it works even once the view is gone.
    QObject::connect(tips, &QAction::triggered, tips, [] { toggleGuideTipsFromContextMenu(); });
    // The toggle's initial tick comes from the host's settings at menu build time.
    GlimmetContextMenu::addToggle(*guide, QStringLiteral("Launch on Start"), controller,
                                  controller.environment().settings().zuvudoLaunchOnStartEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) {
                                      ZuvudoHostCommands::toggleZuvudoLaunchOnStartFromContextMenu(c);
                                  });
}

void ZuvudoView::restartGuideFromContextMenu() {
    ZuvudoModel* model = hostModel();
    if (!model) return;
    model->restartFirstRunGuide();
    // Applying the model straight away refreshes the presentation from the restarted guide and
    // attaches the shared store again.
    applyBehavior(*model);
}

void ZuvudoView::toggleGuideTipsFromContextMenu() {
    const auto store = ZuvudoGuideProgressStore::shared();
    // Only the shared store is read and written, so no view or host is involved.
    store->setAmbientTipsEnabled(!store->ambientTipsEnabled());
}

}  // namespace glimmets
