/*
 * Drives the hero-versus-boss overlay from a progress value. Each update samples the timeline,
 * slides both creatures sideways relative to their recorded start origins, lays an actor panel
 * over each, and pushes pose, facing, lift, tilt, scale, health and hit effect into the views. The
 * fighters' handles, the overlay and the saved opacities live here. Dismiss hands the opacities
 * back, orders the panels out and drops the handles, so later updates do nothing until a new scene
 * is recorded. The art is built on first use.
 */
#include "Interactions/MicroScenes/HeroBossMicroScenePresentation.h"

#include "Interactions/MicroScenes/HeroBossMicroSceneViews.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

namespace glimmets {

namespace {

// Lays an actor panel over its creature, above the creature's own panel where it has one.
void cover(GlimmetOverlayPanel& overlay, GlimmetInteractionParticipant& creature) {
    const DesktopRect frame = creature.panelFrame();
    // With a creature panel the actor is stacked above it; without one the actor panel is only
    // moved to the frame.
    if (GlimmetPanel* panel = MicroScenePanels::creaturePanel(creature)) overlay.showAbove(frame, *panel);
    else overlay.setFrame(frame);
}

}  // namespace

HeroBossMicroSceneOverlay::HeroBossMicroSceneOverlay() = default;

HeroBossMicroSceneOverlay::~HeroBossMicroSceneOverlay() = default;

// The effect image is cleared and redrawn so a panel shown again later does not flash the last
// hit.
void HeroBossMicroSceneOverlay::dismiss() {
    heroPanel().orderOut();
    bossPanel().orderOut();
    effectPanel().orderOut();
    effectView().setEffectImage(QImage());
    effectView().update();
    sceneRect = {};
}

HeroBossMicroScenePresentation::HeroBossMicroScenePresentation() = default;

const HeroBossPlaceholderArt& HeroBossMicroScenePresentation::art() const {
    // `art_` is mutable so this const accessor can build the art on its first call.
    if (!art_) art_ = std::make_unique<HeroBossPlaceholderArt>();
    return *art_;
}

void HeroBossMicroScenePresentation::update(double progress) {
    GlimmetInteractionParticipant* hero = hero_.get();
    GlimmetInteractionParticipant* boss = boss_.get();
    // A handle yields null once its creature is gone, so a removed fighter stops the whole update.
    if (!isActive_ || !hero || !boss) return;
    const HeroBossMicroSceneSample s = HeroBossMicroSceneTimeline::sample(progress);

    // nudgeFrame takes a delta, so the absolute target minus the current x becomes the move. For
    // example, start 100, facing 1, offset 30 and current 120 give a nudge of 10, landing at 130.
    // The zero y leaves height alone.
    hero->nudgeFrame({heroStartOrigin_.x + heroFacing_ * s.heroTowardOffset - hero->panelFrame().x, 0});
    // The boss moves opposite to the hero's facing, so both close in on each other.
    boss->nudgeFrame({bossStartOrigin_.x - heroFacing_ * s.bossTowardOffset - boss->panelFrame().x, 0});

    DesktopPoint effectPoint{sceneRect_.midX(), sceneRect_.minY() + 58};
    if (s.impact != HeroBossMicroSceneImpact::none) {
        // A boss counter strikes the hero; every other impact strikes the boss. The point sits at
        // 55% of the struck frame's height from its minY.
        const DesktopRect struck = s.impact == HeroBossMicroSceneImpact::bossCounter ? hero->panelFrame() : boss->panelFrame();
        effectPoint = {struck.midX(), struck.minY() + 0.55 * struck.height};
    }

    // Covered every frame because the creatures were just nudged.
    cover(overlay_.heroPanel(), *hero);
    cover(overlay_.bossPanel(), *boss);

    HeroBossActorView& heroView = overlay_.heroView();
    heroView.setImage(art().heroImage(s.heroPose));
    heroView.setFacing(heroFacing_);
    heroView.setVerticalOffset(s.heroVerticalOffset);
    // Tilt is multiplied by facing so a lean toward the foe stays toward it when sides swap. The
    // boss gets the negated facing.
    heroView.setRotationDegrees(heroFacing_ * s.heroRotationDegrees);
    heroView.setActorScale(s.heroScale);

    HeroBossActorView& bossView = overlay_.bossView();
    bossView.setImage(art().bossImage(s.bossPose));
    bossView.setFacing(-heroFacing_);
    bossView.setVerticalOffset(s.bossVerticalOffset);
    bossView.setRotationDegrees(-(heroFacing_ * s.bossRotationDegrees));
    bossView.setActorScale(s.bossScale);

    HeroBossEffectView& effects = overlay_.effectView();
    effects.setHeroHealth(s.heroHealth);
    effects.setBossHealth(s.bossHealth);
    const QImage* effect = art().effectImage(s.impact, s.effectFrameIndex);
    // No frame index or no impact yields null, which becomes an empty image and clears the effect.
    effects.setEffectImage(effect ? *effect : QImage());
    // The effect view works in its own panel's points, so the scene origin is subtracted.
    effects.setEffectPoint(effectPoint - overlay_.sceneRect.origin());
}

void HeroBossMicroScenePresentation::dismiss() {
    // Opacity saved at the start is returned only to fighters that still exist, before their
    // handles are dropped.
    if (GlimmetInteractionParticipant* hero = hero_.get()) MicroScenePanels::setAlpha(*hero, originalHeroAlpha_);
    if (GlimmetInteractionParticipant* boss = boss_.get()) MicroScenePanels::setAlpha(*boss, originalBossAlpha_);
    overlay_.dismiss();
    hero_ = {};
    boss_ = {};
    isActive_ = false;
    sceneRect_ = {};
}

}  // namespace glimmets
