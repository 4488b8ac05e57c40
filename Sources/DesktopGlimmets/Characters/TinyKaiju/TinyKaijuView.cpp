/*
 * Keeps one tiny kaiju's drawn presentation in step with its host's behaviour and builds its
 * context-menu sections. applyBehavior and advanceAnimation each build a candidate presentation
 * and hand it to present, which skips unchanged ones, records the change through GlimmetViewDirty,
 * then re-measures the design size and may ask the host to re-size. paintEvent hands the current
 * presentation to the member's renderer. The static append functions find the TinyKaijuView behind
 * a controller and add the "Actions" and "Objects" submenus, whose items call back into this view
 * to start an action or open prop placement.
 */
#include "TinyKaijuView.h"
#include "TinyKaijuMenuSections.h"

#include "Hosting/GlimmetForeignBehaviorState.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetRosterMenuItems.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "World/GlimmetRosterSlots.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

TinyKaijuView::TinyKaijuView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                             const TinyKaijuArt& art, MemberSetup setup)
    : renderer_(std::move(renderer)),
      manualRoster_(std::move(setup.manualRoster)),
      menuObjects_(std::move(setup.menuObjects)),
      blink_(std::move(blink)),
      resizing_(setup.resizing),
      art_(art) {
    // Lets the kaiju's transparent pixels show what lies behind the window instead of a filled
    // background.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // Just before a drag begins, the micro scene coordinator is told that this host is being
    // manipulated directly.
    pointer_.setWillBeginDrag([this](GlimmetContentView&) { tellMicroSceneOfDrag(); });
}

TinyKaijuView::~TinyKaijuView() = default;

DesktopSize TinyKaijuView::preferredSize() const {
    // Measured lazily on the first call from the current presentation; later changes overwrite it
    // through settleDesignSize.
    if (!designSize_) designSize_ = designSizeFor(presentation_);
    return *designSize_;
}

std::optional<double> TinyKaijuView::uniformPixelScaleOverride() const {
    const GlimmetWindowController* host = controller();
    // Without a host the setting counts as 1.
    const double setting = host ? host->environment().settings().pixelScale() : 1;
    return GlimmetViewRules::largePixelScaleOverride(setting);
}

GlimmetWindowController* TinyKaijuView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void TinyKaijuView::present(const TinyKaijuPresentation& next) {
    if (next == stored_) return;
    // Taken before the change so that settleDesignSize can compare the old size with the new one.
    const DesktopSize shown = preferredSize();  // of the presentation drawn so far
    GlimmetViewDirty::apply(*this, next, stored_);
    // The drawn presentation follows stored_ as GlimmetViewDirty::apply leaves it.
    presentation_ = stored_;
    settleDesignSize(shown);
}

void TinyKaijuView::settleDesignSize(DesktopSize shown) {
    designSize_ = designSizeFor(presentation_);
    if (resizing_ == Resizing::never) return;
    // Example under whenSizeChanges: a walk measured 104x104 turning into an action measured
    // 130x104 differs, so the host re-sizes keeping its bottom centre; an equal size stops here.
    // afterEveryChange re-sizes on every presented change.
    if (*designSize_ == shown && resizing_ == Resizing::whenSizeChanges) return;
    if (GlimmetWindowController* host = controller()) host->refreshOnscreenSizePreservingBottomCenter();
}

void TinyKaijuView::applyBehavior(const GlimmetBehavior& behavior) {
    TinyKaijuPresentation next;
    if (const TinyKaijuWalkerModel* model = ownModel(behavior)) {
        next.state = model->state();
        next.facing = model->facing();
        next.walkFrame = model->walkFrame();
        next.action = model->activeActionIndex();
        next.actionFrame = model->actionFrame();
    } else {
        // A behaviour that is not this member's model yields only a state; facing carries over
        // from the last presentation, and walk and action frames stay 0.
        next.state = foreignBehaviorState(behavior, TinyKaijuState::idle);
        next.facing = presentation_.facing;
    }
    // Eyes closed by the blink show only while idle.
    next.eyesClosed = next.state == TinyKaijuState::idle && blink_.eyesClosed();
    present(next);
}

bool TinyKaijuView::advanceAnimation(double deltaTime) {
    // False means the blink did not toggle this step and nothing changes; when it toggles, only
    // eyesClosed is recomputed, and present still skips the result if it equals what is stored, as
    // happens outside idle.
    if (!blink_.stepTogglesEyes(deltaTime, presentation_.state == TinyKaijuState::idle)) return false;
    TinyKaijuPresentation next = presentation_;
    next.eyesClosed = next.state == TinyKaijuState::idle && blink_.eyesClosed();
    present(next);
    return true;
}

bool TinyKaijuView::actionsEnabled() const {
    GlimmetWindowController* host = controller();
    // Actions stay off without a host, while another creature holds it or while the user drags it;
    // beyond that the model must be this member's and ready to begin one.
    if (!host || host->isHeldByAnotherCreature() || host->isUserDragging()) return false;
    const TinyKaijuWalkerModel* model = ownModel(host->behavior());
    return model && model->canBeginAction();
}

std::vector<QAction*> TinyKaijuView::actionMenuItems(QObject* parent) {
    return rosterMenuItems(manualRoster_, actionsEnabled(), parent, this,
                           [this](int index) { actionFromContextMenu(index); });
}

QMenu* TinyKaijuView::actionsMenu(QWidget* parent) {
    if (manualRoster_.empty()) return nullptr;
    auto* menu = new QMenu(QStringLiteral("Actions"), parent);
    for (QAction* item : actionMenuItems(menu)) menu->addAction(item);
    return menu;
}

void TinyKaijuView::appendActionsSection(QMenu& menu, GlimmetWindowController& controller) {
    auto* view = dynamic_cast<TinyKaijuView*>(controller.glimmetContentView());
    if (!view) return;
    if (QMenu* actions = view->actionsMenu(&menu)) menu.addMenu(actions);
}

void TinyKaijuView::actionFromContextMenu(int rosterIndex) {
    // Ignores indices outside the roster, so a stale or bad menu index does nothing.
    if (rosterIndex < 0 || rosterIndex >= static_cast<int>(manualRoster_.size())) return;
    GlimmetWindowController* host = controller();
    if (!host) return;
    TinyKaijuWalkerModel* model = ownModel(host->behavior());
    if (model && model->startActionIndex(manualRoster_[static_cast<std::size_t>(rosterIndex)].action)) {
        // Re-presenting straight away shows the started action without waiting for the next
        // behaviour update.
        applyBehavior(*model);
    }
}

std::vector<QAction*> TinyKaijuView::objectMenuItems(QObject* parent) {
    std::vector<QAction*> items;
    GlimmetWindowController* host = controller();
    // The host check comes first, so the later dereference of host only runs when one exists.
    const bool free = host && !host->isHeldByAnotherCreature() && !host->isUserDragging();
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    for (const MenuObject& object : menuObjects_) {
        auto* item = new QAction(QString::fromStdString(object.title), parent);
        item->setEnabled(free && placing && placing->canPlace(object.kind, *host, true));
        // The kind is copied into the lambda so the slot holds no reference into menuObjects_.
        const GlimmetWorldObjectKind kind = object.kind;
        QObject::connect(item, &QAction::triggered, this, [this, kind] { placeObjectFromContextMenu(kind); });
        items.push_back(item);
    }
    return items;
}

QMenu* TinyKaijuView::objectsMenu(QWidget* parent) {
    GlimmetWindowController* host = controller();
    if (menuObjects_.empty() || !host) return nullptr;
    auto* menu = new QMenu(QStringLiteral("Objects"), parent);
    for (QAction* item : objectMenuItems(menu)) menu->addAction(item);
    GlimmetContextMenu::appendWorldObjectManagementItems(*menu, *host);
    return menu;
}

void TinyKaijuView::appendSpeciesSection(QMenu& menu, GlimmetWindowController& controller) {
    // Actions are added first, so the species section reads "Actions" then "Objects".
    appendActionsSection(menu, controller);
    auto* view = dynamic_cast<TinyKaijuView*>(controller.glimmetContentView());
    if (!view) return;
    if (QMenu* objects = view->objectsMenu(&menu)) menu.addMenu(objects);
}

void TinyKaijuView::placeObjectFromContextMenu(GlimmetWorldObjectKind kind) {
    if (GlimmetWindowController* host = controller()) GlimmetRoster::shared().beginWorldObjectPlacement(kind, *host);
}

void TinyKaijuView::tellMicroSceneOfDrag() {
    GlimmetWindowController* host = controller();
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

void TinyKaijuView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole widget rectangle is the drawing area; the renderer decides placement inside it.
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void TinyKaijuView::mousePressEvent(QMouseEvent* event) {
    // The pointer helper sees the press first; only a press it does not handle reaches the base
    // view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void TinyKaijuView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void TinyKaijuView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

// Free-function entry points, such as the menuSection a species registration names.
void appendTinyKaijuSpeciesSection(QMenu& menu, GlimmetWindowController& controller) {
    TinyKaijuView::appendSpeciesSection(menu, controller);
}

void appendTinyKaijuActionsSection(QMenu& menu, GlimmetWindowController& controller) {
    TinyKaijuView::appendActionsSection(menu, controller);
}

}  // namespace glimmets
