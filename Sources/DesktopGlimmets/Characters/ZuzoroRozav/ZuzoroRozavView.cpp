/*
 * Runs the shared Zuzoro Rozav view: it turns a host behaviour into a presentation, repaints only
 * when that changes, ticks the ambient blink, builds the Actions and Objects menus, and hands
 * mouse events to its pointer handler before the base view. applyBehavior and advanceAnimation
 * both go through present, which keeps stored_ and presentation_ in step. Menu items reach the
 * window controller through glimmetDelegate and the roster's world object coordinator; without
 * them, items are disabled and their actions do nothing.
 */
#include "ZuzoroRozavView.h"

#include "Hosting/GlimmetForeignBehaviorState.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetRosterMenuItems.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

ZuzoroRozavView::ZuzoroRozavView(std::unique_ptr<ZuzoroRozavRenderer> renderer, std::vector<MenuBeat> manualRoster,
                                 GlimmetAmbientBlink blink, std::vector<MenuObject> objects,
                                 ZuzoroRozavPresentation firstPresentation)
    : renderer_(std::move(renderer)),
      manualRoster_(std::move(manualRoster)),
      objects_(std::move(objects)),
      firstPresentation_(firstPresentation),
      blink_(std::move(blink)),
      presentation_(firstPresentation),
      stored_(firstPresentation) {
    // A translucent background so only the painted creature shows on the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ZuzoroRozavView::~ZuzoroRozavView() = default;

namespace {

// The eyes blink only while the creature idles on its own, not while it peeks over a window.
bool blinks(const ZuzoroRozavPresentation& p) { return p.state == ZuzoroRozavState::idle && !p.windowPeek; }

}  // namespace

void ZuzoroRozavView::present(const ZuzoroRozavPresentation& next) {
    // presentation_ is replaced only when GlimmetViewDirty::apply reports a change, so identical
    // presentations cause no repaint.
    if (GlimmetViewDirty::apply(*this, next, stored_)) presentation_ = stored_;
}

void ZuzoroRozavView::applyBehavior(const GlimmetBehavior& behavior) {
    // The default keeps the first presentation's beat and frame, so a behaviour the member does
    // not own still shows its starting beat.
    ZuzoroRozavPresentation next{.action = firstPresentation_.action, .actionFrame = firstPresentation_.actionFrame};
    if (const ZuzoroRozavModel* model = ownModel(behavior)) {
        next = {.state = model->state(),
                .facing = model->facing(),
                .eyesClosed = false,
                .walkFrame = model->walkFrame(),
                .action = model->beat(),
                .actionFrame = model->beatFrame(),
                .grabbedFrame = model->grabbedFrame()};
        // Only models that also implement WindowPeekAttaching carry a peek pose; others leave it
        // empty.
        if (const auto* peeking = dynamic_cast<const WindowPeekAttaching*>(model)) next.windowPeek = peeking->windowPeek();
    } else {
        // A foreign behaviour only supplies a state; while it walks, the current walk frame is
        // kept, since there is no model to advance it.
        next.state = foreignBehaviorState(behavior, next.state);
        if (next.state == ZuzoroRozavState::walking) next.walkFrame = presentation_.walkFrame;
    }
    // Without an own model there is no facing to read, so the creature keeps facing the way it
    // did.
    if (!ownModel(behavior)) next.facing = presentation_.facing;
    // A blink that was closed when the creature left idle must not show.
    next.eyesClosed = blinks(next) && blink_.eyesClosed();
    present(next);
}

bool ZuzoroRozavView::advanceAnimation(double deltaTime) {
    // When the blink did not toggle, nothing is presented and false tells the caller there is
    // nothing to repaint.
    if (!blink_.stepTogglesEyes(deltaTime, blinks(presentation_))) return false;
    ZuzoroRozavPresentation next = presentation_;
    // Recomputed through blinks so that closed eyes never show outside idle or while peeking.
    next.eyesClosed = blinks(next) && blink_.eyesClosed();
    present(next);
    return true;
}

GlimmetWindowController* ZuzoroRozavView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

bool ZuzoroRozavView::isFree(const GlimmetWindowController& host) const {
    // Free means no other creature holds it, the user is not dragging its window and the view's
    // own pointer is not dragging.
    return !host.isHeldByAnotherCreature() && !host.isUserDragging() && !pointer_.isDragging();
}

bool ZuzoroRozavView::actionsEnabled() const {
    GlimmetWindowController* host = controller();
    if (!host || !isFree(*host)) return false;
    const ZuzoroRozavModel* model = ownModel(host->behavior());
    // Actions need the member's own model and its consent; a foreign behaviour disables every
    // roster item.
    return model && model->canBeginAction();
}

bool ZuzoroRozavView::objectEnabled(const MenuObject& object) const {
    GlimmetWindowController* host = controller();
    if (!host || !isFree(*host)) return false;
    GlimmetWorldObjectPlacing* coordinator = GlimmetRoster::shared().worldObjectCoordinator();
    // Objects placed where the creature stands need only the coordinator; those placed at a chosen
    // point also need canPlace to accept this host.
    return coordinator && (!object.atChosenPoint || coordinator->canPlace(object.kind, *host, true));
}

std::vector<QAction*> ZuzoroRozavView::actionMenuItems(QObject* parent) {
    return rosterMenuItems(manualRoster_, actionsEnabled(), parent, this,
                           [this](int index) { actionFromContextMenu(index); });
}

QMenu* ZuzoroRozavView::actionsMenu(QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Actions"), parent);
    for (QAction* item : actionMenuItems(menu)) menu->addAction(item);
    return menu;
}

std::vector<QAction*> ZuzoroRozavView::objectMenuItems(QObject* parent) {
    std::vector<QAction*> items;
    for (const MenuObject& object : objects_) {
        auto* item = new QAction(QString::fromStdString(object.title), parent);
        item->setEnabled(objectEnabled(object));
        // The object is captured by value, so the triggered handler keeps its kind and placement
        // rule regardless of what happens to objects_.
        QObject::connect(item, &QAction::triggered, this, [this, object] {
            if (object.atChosenPoint) {
                beginObjectPlacementFromContextMenu(object.kind);
            } else {
                placeObjectFromContextMenu(object.kind);
            }
        });
        items.push_back(item);
    }
    return items;
}

QMenu* ZuzoroRozavView::objectsMenu(QWidget* parent) {
    // Returning null lets appendSpeciesSection add no Objects submenu at all.
    if (objects_.empty()) return nullptr;
    auto* menu = new QMenu(QStringLiteral("Objects"), parent);
    for (QAction* item : objectMenuItems(menu)) menu->addAction(item);
    if (GlimmetWindowController* host = controller()) GlimmetContextMenu::appendWorldObjectManagementItems(*menu, *host);
    return menu;
}

void ZuzoroRozavView::placeObjectFromContextMenu(GlimmetWorldObjectKind kind) {
    GlimmetWindowController* host = controller();
    if (!host) return;
    GlimmetWorldObjectPlacing* coordinator = GlimmetRoster::shared().worldObjectCoordinator();
    if (!coordinator) return;
    // Removal mode is ended before placing, so the new object is not placed while removal is still
    // active.
    coordinator->host().endRemovalMode();
    coordinator->place(kind, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

void ZuzoroRozavView::beginObjectPlacementFromContextMenu(GlimmetWorldObjectKind kind) {
    if (GlimmetWindowController* host = controller()) GlimmetRoster::shared().beginWorldObjectPlacement(kind, *host);
}

void ZuzoroRozavView::actionFromContextMenu(int rosterIndex) {
    // An index outside the roster is ignored rather than read.
    if (rosterIndex < 0 || rosterIndex >= static_cast<int>(manualRoster_.size())) return;
    GlimmetWindowController* host = controller();
    if (!host) return;
    ZuzoroRozavModel* model = ownModel(host->behavior());
    // When the beat starts, applyBehavior presents it at once; a refused beat changes nothing.
    if (model && model->startBeat(manualRoster_[static_cast<std::size_t>(rosterIndex)].beat)) applyBehavior(*model);
}

void ZuzoroRozavView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in design points, scaled to the panel.
    painter.scale(width() / designSize.width, height() / designSize.height);
    const QRectF bounds(0, 0, designSize.width, designSize.height);
    // When the base view draws something in place of the creature, the renderer is skipped for
    // this paint.
    if (drawInsteadOfRenderer(painter, bounds)) return;
    renderer_->draw(painter, presentation_, bounds);
}

void ZuzoroRozavView::mousePressEvent(QMouseEvent* event) {
    // The pointer handler gets each press first; only unhandled events reach the base view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void ZuzoroRozavView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ZuzoroRozavView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

void ZuzoroRozavView::appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller) {
    // A controller whose content is not a Zuzoro Rozav view gets no species section.
    auto* view = dynamic_cast<ZuzoroRozavView*>(controller.glimmetContentView());
    if (!view) return;
    menu.addMenu(view->actionsMenu(&menu));
    if (QMenu* objects = view->objectsMenu(&menu)) menu.addMenu(objects);
}

}  // namespace glimmets
