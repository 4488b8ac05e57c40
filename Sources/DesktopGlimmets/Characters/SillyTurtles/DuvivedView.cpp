/*
 * Defines Duvived's look, reads his presentation from his model, sizes his panel, and builds his
 * context menu along with its commands. The look is built once, on first use: his stems, a
 * placeholder shell and foil hat, note cues chosen by action, the lift for the tractor beam and
 * the UFO thought. On each sync readDuvived copies the model's fields into the shared
 * presentation. preferredSize reads that presentation: the grabbed state takes the size of his
 * grabbed art, the thought takes the taller design, and everything else takes the plain design.
 * Menu items call per-action commands, and these all go through startAction, which checks the host
 * and syncs the view only when the model accepts.
 */
#include "DuvivedView.h"

#include "Characters/SillyTurtles/DuvivedModel.h"
#include "SillyTurtleContextMenu.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Rendering/PixelArt.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <cmath>

namespace glimmets {

namespace SillyTurtleLooks {

namespace {

// One entry per action, in allCases order.
std::vector<std::vector<std::string>> duvivedFrameStems() {
    std::vector<std::vector<std::string>> frames;
    for (DuvivedAction action : DuvivedActions::allCases) frames.push_back(frameStems(action));
    return frames;
}

// Any other behavior returns false and leaves next untouched.
bool readDuvived(const GlimmetBehavior& behavior, SillyTurtlePresentation& next) {
    const auto* model = dynamic_cast<const DuvivedModel*>(&behavior);
    if (!model) return false;
    next.state = model->state();
    next.action = model->action();
    next.actionFrame = model->actionFrame();
    next.actionPoseVisible = model->actionPoseVisible();
    next.ufoLiftProgress = model->ufoLiftProgress();
    next.facing = model->facing();
    next.walkFrame = model->walkFrame();
    next.ufoThoughtVisible = model->isUFOThoughtVisible();
    return true;
}

}  // namespace

const SillyTurtleLook& duvived() {
    using namespace SillyTurtleShapes;
    using A = DuvivedAction;
    // The note he scribbles on: (R.midX + 4, R.minY + 10, 19, 14), its red strokes measured from it.
    const SillyTurtleColour note{0.92, 0.92, 0.92};
    // The strokes sit inside the paper. The across line spans midX+7 to midX+20 within the paper's
    // midX+4 to midX+23, and the down line sits at midX+13.5, which is the paper's centre (4 +
    // 19/2).
    const SillyTurtleColour ink{0.78, 0.12, 0.12};
    const SillyTurtleShape paper = rect(at(E::mid, 4, E::min, 10), 19, 14, note);
    const SillyTurtleShape across = line(at(E::mid, 7, E::min, 17), at(E::mid, 20, E::min, 17), 1.5, ink);
    const SillyTurtleShape down = line(at(E::mid, 13.5, E::min, 12), at(E::mid, 13.5, E::min, 22), 1.5, ink);
    SillyTurtleShape flourish = line(at(E::mid, 25, E::min, 24), at(E::mid, 28, E::min, 28), 1.5, ink);
    // Only the flourish has a starting action frame, set to 3. The paper and the two strokes have
    // none.
    flourish.fromActionFrame = 3;
    // A function-local static, so the shapes above are captured on the first call only. The cues
    // give the tractor beam no note, give Conspiracy Confirmed the full note with its flourish,
    // and give Frantic Investigation the paper with both strokes. The entry with an empty action
    // list carries the paper with the across stroke.
    static const SillyTurtleLook look{
        .viewName = "DuvivedView",
        .stems = SillyTurtleStems::of("duvived"),
        .actionStems = actionAssetStems<DuvivedAction>(),
        .defaultAction = static_cast<int>(A::studyMap),
        .bodyInsetX = 19,
        .bodyInsetY = 11,
        .shapes = {
            boxOval({0.35, 0.68, 0.18}),
            triangle(at(E::mid, -14, E::max, -2), at(E::mid, 14, E::max, -2), at(E::mid, 4, E::max, 16),
                     {0.78, 0.78, 0.78}),
        },
        .cues = {
            {sillyTurtleActionIndices(std::array{A::ufoTractorBeam}), {}},
            {sillyTurtleActionIndices(std::array{A::conspiracyConfirmed}), {paper, across, down, flourish}},
            {sillyTurtleActionIndices(std::array{A::franticInvestigation}), {paper, across, down}},
            {{}, {paper, across}},
        },
        .landingSquash = 0.76,
        .drawsEyes = false,
        .readOwnModel = &readDuvived,
        .actionFrameStems = duvivedFrameStems(),
        .actionFallbackStems = {{static_cast<int>(A::conspiracyConfirmed), "duvived-discover-clue"}},
        .loaderPosesFallBackToIdle = true,
        .extraPreloadStems = {"duvived-thought-ufo", "duvived-discover-clue", "duvived-idle"},
        .grabbedFillsBounds = true,
        .thoughtStem = "duvived-thought-ufo",
        .thoughtBodyShare = 20.0 / 33.0,
        .liftAction = static_cast<int>(A::ufoTractorBeam),
        .liftShare = 0.14,
    };
    return look;
}

}  // namespace SillyTurtleLooks

// Scales the image so that 65 % of its height equals the design height, then never goes below the
// design size. Example with a 104 × 80 design and a 64 × 100 image: k = 80 / 65 ≈ 1.231, width
// ceil(78.8) = 79 → 104, height ceil(123.1) = 124, giving 104 × 124.
DesktopSize DuvivedView::grabbedDesignSize(std::optional<QSize> imageSize) {
    if (!imageSize || imageSize->width() <= 0 || imageSize->height() <= 0) return grabbedFallbackSize;
    const double k = designSize.height / (imageSize->height() * 0.65);
    return {std::max(std::ceil(imageSize->width() * k), designSize.width),
            std::max(std::ceil(imageSize->height() * k), designSize.height)};
}

DesktopSize DuvivedView::grabbedDesignSize() const {
    // An empty outer optional means the image has not been looked up yet. An empty inner optional
    // means it was looked up and none was found. Either way the lookup happens only once.
    if (!grabbedImageSize_) {
        const SillyTurtleStems& stems = look().stems;
        PixelArtImageRef image = PixelArt::image(stems.grabbedHand);
        // Falls back to the grabbed frame without the hand.
        if (!image) image = PixelArt::image(stems.grabbed);
        grabbedImageSize_ = image ? std::optional<QSize>(image->bitmap().size()) : std::nullopt;
    }
    return grabbedDesignSize(*grabbedImageSize_);
}

DesktopSize DuvivedView::preferredSize() const {
    // Being grabbed takes precedence over the thought.
    if (presentation().state == SillyTurtleState::grabbed) return grabbedDesignSize();
    return presentation().ufoThoughtVisible ? thoughtDesignSize : designSize;
}

void DuvivedView::appendDuvivedMenu(QMenu& menu, GlimmetWindowController& controller) {
    using namespace SillyTurtleContextMenu;
    // Photo mode and the pose inspector add their items here once they exist.
    if (auto* view = dynamic_cast<DuvivedView*>(controller.glimmetContentView())) {
        const auto* model = dynamic_cast<const DuvivedModel*>(&controller.behavior());
        // A missing model counts as grabbed, which keeps every action disabled.
        const SillyTurtleState state = model ? model->state() : SillyTurtleState::grabbed;
        // The items are always listed but enabled only when the model exists, an action may start,
        // and he is idle, walking or already acting.
        const bool enabled = model && mayStartAction(controller) &&
                             (state == SillyTurtleState::idle || state == SillyTurtleState::walking ||
                              state == SillyTurtleState::action);
        using Command = void (DuvivedView::*)(const QAction*);
        struct Item {
            const char* title;
            Command command;
        };
        // Pointer-to-member commands, so one loop can add all five items with their titles.
        static constexpr Item items[] = {
            {"Study Map", &DuvivedView::studyMapFromContextMenu},
            {"Suspicious Glance", &DuvivedView::suspiciousGlanceFromContextMenu},
            {"Frantic Investigation", &DuvivedView::franticInvestigationFromContextMenu},
            {"Conspiracy Confirmed", &DuvivedView::conspiracyConfirmedFromContextMenu},
            {"UFO Tractor Beam", &DuvivedView::ufoTractorBeamFromContextMenu},
        };
        QMenu* actions = addSubmenu(menu, QStringLiteral("Actions"));
        for (const Item& item : items) {
            // No represented value is given because every command ignores its sender. The lambda
            // calls the command on the captured view.
            addItem(*actions, QString::fromLatin1(item.title), QVariant(), enabled, view,
                    [view, command = item.command](const QAction* sender) { (view->*command)(sender); });
        }

        // The drop submenu is handled by the shared menu helper. Its item calls the view's
        // clue-note command.
        appendDropSubmenu(menu, controller, GlimmetWorldObjectKind::clueNote, QStringLiteral("Drop Clue Note"), view,
                          [view](const QAction* sender) { view->dropClueNoteFromContextMenu(sender); });
    }
    // Appended whether or not the Duvived items were.
    GlimmetContextMenu::appendWalkingSpeechIfNeeded(menu, controller, QStringLiteral("Walk mumbling"));
}

void DuvivedView::startAction(DuvivedAction action) {
    GlimmetWindowController* host = controller();
    // Nothing happens without a host or when the shared menu check refuses.
    if (!host || !SillyTurtleContextMenu::mayStartAction(*host)) return;
    auto* model = dynamic_cast<DuvivedModel*>(&host->behavior());
    // The view is resynced only when the model accepted the action.
    if (model && model->startAction(action)) host->syncViewFromBehavior();
}

// Each command maps its item straight to one action through startAction.
void DuvivedView::studyMapFromContextMenu(const QAction*) { startAction(DuvivedAction::studyMap); }
void DuvivedView::suspiciousGlanceFromContextMenu(const QAction*) { startAction(DuvivedAction::suspiciousGlance); }
void DuvivedView::franticInvestigationFromContextMenu(const QAction*) { startAction(DuvivedAction::franticInvestigation); }
void DuvivedView::conspiracyConfirmedFromContextMenu(const QAction*) { startAction(DuvivedAction::conspiracyConfirmed); }
void DuvivedView::ufoTractorBeamFromContextMenu(const QAction*) { startAction(DuvivedAction::ufoTractorBeam); }

void DuvivedView::dropClueNoteFromContextMenu(const QAction*) {
    // The controller may be null here; it is handed to the shared drop helper as it is.
    SillyTurtleContextMenu::dropWorldObject(GlimmetWorldObjectKind::clueNote, controller());
}

}  // namespace glimmets
