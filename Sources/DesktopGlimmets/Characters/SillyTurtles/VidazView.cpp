#include "VidazView.h"

#include "LibraryMailAndMechanicFamily.h"
#include "PixelArtVidazRenderer.h"
#include "PlaceholderVidazRenderer.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace glimmets {

namespace {

bool isFree(const GlimmetWindowController& controller) {
    return !controller.isHeldByAnotherCreature() && !controller.isUserDragging();
}

// The controller's model when he is Vidaz, free and not paused by photo mode.
VidazModel* freeVidaz(GlimmetWindowController& controller) {
    if (!isFree(controller) || controller.isPhotoPaused()) return nullptr;
    return dynamic_cast<VidazModel*>(&controller.behavior());
}

GlimmetWorldObjectCoordinator* sharedCoordinator() {
    return dynamic_cast<GlimmetWorldObjectCoordinator*>(GlimmetRoster::shared().worldObjectCoordinator());
}

QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

VidazView::VidazView() : VidazView(std::unique_ptr<VidazRenderer>()) {
    renderer_ = makeRenderer([this](const std::vector<std::string>& stems) { deferredPreload_ = stems; });
}

VidazView::VidazView(std::unique_ptr<VidazRenderer> renderer, GlimmetAmbientBlink blink)
    : renderer_(std::move(renderer)), blink_(std::move(blink)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    pointer_.setWillBeginDrag([this](GlimmetContentView&) { tellMicroSceneOfDrag(); });
}

VidazView::~VidazView() = default;

bool VidazView::hasPixelArt(const std::function<bool(std::initializer_list<std::string>)>& hasImages,
                            const std::function<bool(const std::string&)>& hasResource) {
    return hasImages({"vidaz-idle", "vidaz-flying", "vidaz-landing"}) &&
           (hasResource("vidaz-grabbed-hand") || hasResource("vidaz-grabbed"));
}

std::unique_ptr<VidazRenderer> VidazView::makeRenderer(
    const std::function<void(const std::vector<std::string>&)>& preload) {
    const bool art = hasPixelArt([](std::initializer_list<std::string> stems) { return PixelArt::hasImages(stems); },
                                 [](const std::string& stem) { return ModulePNG::hasResource(stem); });
    if (art) return std::make_unique<PixelArtVidazRenderer>(PixelArtVidazRenderer::ImageLoader{}, preload);
    return std::make_unique<PlaceholderVidazRenderer>();
}

GlimmetWindowController* VidazView::controller() const {
    return dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
}

void VidazView::present(const VidazPresentation& next) {
    GlimmetViewDirty::apply(*this, next, stored_);
    presentation_ = stored_;
}

void VidazView::applyBehavior(const GlimmetBehavior& behavior) {
    VidazPresentation next;
    if (const auto* model = dynamic_cast<const VidazModel*>(&behavior)) {
        next.state = model->state();
        next.action = model->action();
        next.actionPoseVisible = model->actionPoseVisible();
        next.facing = model->facing();
        next.walkFrame = model->walkFrame();
    } else {
        // Another creature's model: a pose from what every behaviour answers.
        if (behavior.presentation().landing) {
            next.state = VidazState::landing;
        } else if (behavior.isAirborne()) {
            next.state = VidazState::flying;
        } else if (behavior.wantsGroundMotion()) {
            next.state = VidazState::walking;
            next.walkFrame = presentation_.walkFrame;
        }
        next.facing = presentation_.facing;
    }
    next.eyesClosed = next.state == VidazState::idle && blink_.eyesClosed();
    present(next);
}

bool VidazView::advanceAnimation(double deltaTime) {
    const bool wasClosed = blink_.eyesClosed();
    blink_.step(deltaTime, presentation_.state == VidazState::idle);
    if (blink_.eyesClosed() == wasClosed) return false;
    VidazPresentation next = presentation_;
    next.eyesClosed = next.state == VidazState::idle && blink_.eyesClosed();
    present(next);
    return true;
}

void VidazView::prepareAnimationForHostShow() {
    if (deferredPreload_.empty()) return;
    PixelArt::preloadInBackground(deferredPreload_, false);
    deferredPreload_.clear();
}

QMenu* VidazView::actionsMenu(QWidget* parent, const QString& title, bool enabled, bool comedy) {
    auto* menu = new QMenu(title, parent);
    menu->setTitle(title);
    const auto add = [&](VidazAction action) {
        QAction* item = menu->addAction(qText(menuTitle(action)));
        item->setData(qText(rawValue(action)));
        item->setEnabled(enabled);
        QPointer<VidazView> self(this);
        connect(item, &QAction::triggered, item, [self, item] {
            if (self) self->manualActionFromContextMenu(item);
        });
    };
    if (comedy) {
        for (VidazAction action : VidazActions::comedyRoster) add(action);
    } else {
        for (VidazAction action : VidazActions::manualRoster) add(action);
    }
    return menu;
}

QMenu* VidazView::objectsMenu(QWidget* parent, GlimmetWindowController& controller) {
    auto* menu = new QMenu(QStringLiteral("Objects"), parent);
    GlimmetWorldObjectCoordinator* coordinator = sharedCoordinator();
    const LibraryMailAndMechanicFamily* family = coordinator ? LibraryMailAndMechanicFamily::of(*coordinator) : nullptr;
    for (VidazMechanicProp prop : VidazMechanicProps::menuRoster) {
        QAction* item = menu->addAction(qText(menuTitle(prop)));
        item->setData(static_cast<int>(prop));
        item->setEnabled(isFree(controller) && family && family->canPlaceVidazProp(*coordinator, prop, controller));
        QPointer<VidazView> self(this);
        connect(item, &QAction::triggered, item, [self, item] {
            if (self) self->dropMechanicPropFromContextMenu(item);
        });
    }
    GlimmetContextMenu::appendWorldObjectManagementItems(*menu, controller);
    return menu;
}

void VidazView::appendVidazMenu(QMenu& menu, GlimmetWindowController& controller) {
    // Photo mode and the pose inspector add their items here once they exist.
    auto* view = dynamic_cast<VidazView*>(controller.glimmetContentView());
    if (view) {
        const VidazModel* model = freeVidaz(controller);
        const bool enabled = model && model->canBeginAction();
        menu.addMenu(view->actionsMenu(&menu, QStringLiteral("Actions"), enabled, false));
        menu.addMenu(view->actionsMenu(&menu, QStringLiteral("Comedy"), enabled, true));
        menu.addMenu(view->objectsMenu(&menu, controller));
    }
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk shop talk"));
}

void VidazView::manualActionFromContextMenu(const QAction* sender) {
    if (!sender || sender->data().typeId() != QMetaType::QString) return;
    const std::optional<VidazAction> action = actionFromRawValue<VidazAction>(sender->data().toString().toStdString());
    GlimmetWindowController* host = controller();
    if (!action || !host) return;
    VidazModel* model = freeVidaz(*host);
    if (model && model->startAction(*action)) host->syncViewFromBehavior();
}

void VidazView::dropMechanicPropFromContextMenu(const QAction* sender) {
    if (!sender || sender->data().typeId() != QMetaType::Int) return;
    const std::optional<VidazMechanicProp> prop = VidazMechanicProps::fromRawValue(sender->data().toInt());
    GlimmetWindowController* host = controller();
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    if (!prop || !host || !placing) return;
    placing->host().endRemovalMode();
    auto* coordinator = dynamic_cast<GlimmetWorldObjectCoordinator*>(placing);
    LibraryMailAndMechanicFamily* family = coordinator ? LibraryMailAndMechanicFamily::of(*coordinator) : nullptr;
    if (family) family->placeVidazMechanicProp(*coordinator, *prop, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

void VidazView::tellMicroSceneOfDrag() {
    GlimmetWindowController* host = controller();
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

void VidazView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

void VidazView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void VidazView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void VidazView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
