#include "VidazView.h"

#include "LibraryMailAndMechanicFamily.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include <QAction>
#include <QMenu>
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

namespace SillyTurtleLooks {

const SillyTurtleLook& vidaz() {
    using namespace SillyTurtleShapes;
    using A = VidazAction;
    static const SillyTurtleLook look{
        .viewName = "VidazView",
        .stems = SillyTurtleStems::of("vidaz"),
        .actionStems = actionAssetStems<VidazAction>(),
        .defaultAction = static_cast<int>(A::tightenBolt),
        .ownModel = &ownSillyTurtleModel<VidazModel>,
        .shapes = {
            boxOval({0.42, 0.78, 0.28}),
            oval(at(E::mid, -10, E::min, 6), 20, 16, {0.93, 0.86, 0.55}),
            roundedRect(at(E::min, 2, E::mid, -2), 18, 8, 2, {0.55, 0.55, 0.58}),
            roundedRect(at(E::max, -22, E::min, 18), 16, 20, 2, {0.55, 0.35, 0.18}),
        },
        .cues = {
            {sillyTurtleActionIndices(std::array{A::oopsWrenchSlips, A::startledSparks, A::frustratedBolt}),
             {oval(at(E::max, -24, E::mid, 8), 12, 12, {0.95, 0.55, 0.12, 0.95})}},
            {sillyTurtleActionIndices(std::array{A::thinking, A::idea, A::checkList}),
             {oval(at(E::mid, -5, E::max, -17), 10, 10, {0.96, 0.82, 0.24, 0.9})}},
            {{}, {roundedRect(at(E::max, -28, E::mid, -4), 16, 8, 2, {0.55, 0.55, 0.58, 0.95})}},
        },
        // His frames all come through the renderer's loader, as they always have.
        .loaderServesEveryFrame = true,
    };
    return look;
}

}  // namespace SillyTurtleLooks

const std::vector<std::string>& PixelArtVidazRenderer::preloadStems() {
    static const std::vector<std::string> stems = SillyTurtleLooks::vidaz().preloadStems();
    return stems;
}

QColor PlaceholderVidazRenderer::shellColour() { return SillyTurtleLooks::vidaz().shapes[0].colour.toQColor(); }
QColor PlaceholderVidazRenderer::bellyColour() { return SillyTurtleLooks::vidaz().shapes[1].colour.toQColor(); }
QColor PlaceholderVidazRenderer::wrenchColour() { return SillyTurtleLooks::vidaz().shapes[2].colour.toQColor(); }
QColor PlaceholderVidazRenderer::toolboxColour() { return SillyTurtleLooks::vidaz().shapes[3].colour.toQColor(); }
QColor PlaceholderVidazRenderer::sparkColour() { return SillyTurtleLooks::vidaz().cues[0].shapes[0].colour.toQColor(); }
QColor PlaceholderVidazRenderer::bulbColour() { return SillyTurtleLooks::vidaz().cues[1].shapes[0].colour.toQColor(); }
QColor PlaceholderVidazRenderer::toolColour() { return SillyTurtleLooks::vidaz().cues[2].shapes[0].colour.toQColor(); }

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
    if (prop) LibraryMailAndMechanicFamily::dropFromMenu(*prop, controller());
}

}  // namespace glimmets
