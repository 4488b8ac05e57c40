/*
 * Holds the Window Washer's on-screen presentation and paints it with a chosen renderer.
 * applyBehavior copies the model's pose, or maps a foreign behaviour onto a washer state, into the
 * stored presentation. paintEvent hands that to the renderer. The preferred size grows with a
 * standing ladder. The context menu's "Show ladder" toggle writes the setting, posts the change,
 * updates the model, and then resizes the window around its bottom centre.
 */
#include "Characters/WindowWasher/WindowWasherView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMenu>
#include <QPainter>

namespace glimmets {

// Uses the default image check to pick pixel art or the placeholder.
WindowWasherView::WindowWasherView() : WindowWasherView(chooseRenderer()) {}

WindowWasherView::WindowWasherView(std::unique_ptr<WindowWasherRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderWindowWasherRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

WindowWasherView::~WindowWasherView() = default;

std::unique_ptr<WindowWasherRenderer> WindowWasherView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtWindowWasherRenderer::requiredStems();
    // The decision rests only on the required stems. Cleaning and splash pictures are not needed
    // for the pixel-art renderer to be taken.
    return makeArtOrPlaceholder<PixelArtWindowWasherRenderer, PlaceholderWindowWasherRenderer>(stems, hasImages);
}

DesktopSize WindowWasherView::preferredSize() const {
    // A ladder of zero height or less adds nothing, matching the renderers' full-rectangle body.
    const bool tall = stored_.showsLadder && stored_.ladderHeight > 0;
    return {designWidth, tall ? stored_.ladderHeight + bodyHeight : bodyHeight};
}

void WindowWasherView::applyBehavior(const GlimmetBehavior& behavior) {
    Presentation next;
    if (const auto* washer = dynamic_cast<const WindowWasherModel*>(&behavior)) {
        next = {.state = washer->state(),
                .wipeStroke = washer->wipeStroke(),
                .showsLadder = washer->showsLadder(),
                .facing = washer->facing(),
                .climbed = washer->climbed(),
                .ladderHeight = washer->ladderHeight()};
    } else {
        // For a non-washer behaviour the previous pose is kept and only the state changes:
        // airborne means flying, landing means idle, and anything else means descending.
        next = stored_;
        next.state = behavior.isAirborne()             ? WindowWasherState::flying
                     : behavior.presentation().landing ? WindowWasherState::idle
                                                       : WindowWasherState::descending;
    }
    // Passes the new presentation along with the stored one to GlimmetViewDirty::apply.
    GlimmetViewDirty::apply(*this, next, stored_);
}

void WindowWasherView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, stored_, QRectF(rect()));
}

void WindowWasherView::appendMenu(QMenu& menu, GlimmetWindowController& controller) {
    // The check mark reflects the current setting when the menu is built.
    GlimmetContextMenu::addToggle(menu, QStringLiteral("Show ladder"), controller,
                                  controller.environment().settings().washerShowLadderEnabled(),
                                  [](GlimmetWindowController& c, const QAction*) { toggleShowLadder(c); });
}

void WindowWasherView::toggleShowLadder(GlimmetWindowController& controller) {
    // Works on a copy. The change is announced through the didChange notification, which carries a
    // pointer to this local copy.
    GlimmetSettings settings = controller.environment().settings();
    const bool show = !settings.washerShowLadderEnabled();
    settings.setWasherShowLadderEnabled(show);
    controller.environment().notifications.post(GlimmetSettings::didChange, &settings);
    // Updates the live model directly, so the ladder appears without waiting for a settings
    // reload.
    if (auto* washer = dynamic_cast<WindowWasherModel*>(&controller.behavior())) washer->setLadderEnabled(show);
    // The view is synced first because the resize reads the preferred size from the stored
    // presentation. Keeping the bottom centre fixed leaves him standing in place as the view grows
    // or shrinks.
    controller.syncViewFromBehavior();
    controller.refreshOnscreenSizePreservingBottomCenter();
}

}  // namespace glimmets
