/*
 * After each movement pass, the companion checks that the host's behavior is a ClimberModel and
 * finds the screen holding the panel's centre. It reports to the model which sides of that
 * screen's visible frame the panel touches, then shows or hides the web from the model's state and
 * the panel's visibility. On full frame tails that are not drags, it moves the brood after the
 * panel. A grab, a put-away or destruction hides both.
 */
#include "Characters/Climber/ClimberNestCompanion.h"

#include "Characters/Climber/ClimberModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

ClimberNestCompanion::ClimberNestCompanion(std::optional<QImage> webArt) : web_(std::move(webArt)) {}

// Hiding here means the web's window and the hatchling windows go away together with the
// companion.
ClimberNestCompanion::~ClimberNestCompanion() { putAwayNest(); }

ClimberNestCompanion& ClimberNestCompanion::attachTo(GlimmetWindowController& spider) {
    // The reference is taken before the move, because the unique_ptr is empty once ownership
    // passes to the host.
    auto companion = std::make_unique<ClimberNestCompanion>();
    ClimberNestCompanion& attached = *companion;
    spider.addCompanion(std::move(companion));
    return attached;
}

void ClimberNestCompanion::afterFramePass(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) {
    reportClimberEdges(host, origin, size);
}

void ClimberNestCompanion::reportClimberEdges(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) {
    auto* spider = dynamic_cast<ClimberModel*>(&host.behavior());
    if (!spider) return;
    // The centre decides the screen: origin (10, 20) with size 104 × 80 looks up (62, 60). With no
    // screen there, the pass ends early, so the web and the view keep their previous state.
    const std::optional<GlimmetScreen> screen =
        host.environment().screens.screenWithFrameContaining({origin.x + size.width / 2, origin.y + size.height / 2});
    if (!screen) return;
    const DesktopRect& v = screen->visibleFrame;
    // Each flag compares one panel side with the matching visible side (min-x, max-x, min-y,
    // max-y). Example: origin.x 1900, width 104, maxX 2020 gives |2004 − 2020| = 16 ≤ 24, so the
    // max-x flag is true.
    spider->observeScreenEdges(std::abs(origin.x - v.minX()) <= edgeSlop,
                               std::abs(origin.x + size.width - v.maxX()) <= edgeSlop,
                               std::abs(origin.y - v.minY()) <= edgeSlop,
                               std::abs(origin.y + size.height - v.maxY()) <= edgeSlop);
    const bool nest = spider->state() == ClimberState::webbing || spider->state() == ClimberState::cocooning;
    // The web is hidden on every pass outside webbing and cocooning, so it disappears on the first
    // pass after the spider leaves those states.
    if (nest && host.isPanelVisible()) {
        web_.show(spider->targetCorner(), v, host.environment().settings().pixelScale(), host.panel());
    } else {
        web_.hide();
    }
    // This runs after the edge report, so the view shows whatever the model holds once it has
    // observed the edges.
    host.syncViewFromBehavior();
}

void ClimberNestCompanion::frameTail(GlimmetWindowController& host, double, GlimmetFrameTailPhase phase) {
    // During a drag the brood is not synced, so the hatchlings keep their last positions.
    if (phase != GlimmetFrameTailPhase::full || host.isUserDragging()) return;
    const auto* spider = dynamic_cast<const ClimberModel*>(&host.behavior());
    if (spider) brood_.sync(spider->hatchlingCount(), host.panelFrame());
}

void ClimberNestCompanion::putAwayNest() {
    brood_.dismiss();
    web_.hide();
}

}  // namespace glimmets
