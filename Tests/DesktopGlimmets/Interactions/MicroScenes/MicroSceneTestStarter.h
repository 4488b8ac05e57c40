/*
 * Starts micro-scenes by writing directly into the coordinator's members (session_, budget_,
 * environment_, reservedControllers_, acceptedSceneRect_, cadenceOwnerToken_) and into the
 * presentations' members, so tests can run scenes that the application never starts. A creature
 * scene runs admit, then the display and layout checks, then reserve, and only after that the
 * presentation's start and session_.begin. Each check returns its rejection before any later step
 * runs, and nothing is written until the budget accepts in reserve. Exterior scenes skip the
 * creature checks, keep only the idle-slot test, and join a display clock instead of reserving
 * creatures. The order in which creatures are passed fixes the order of the keys and picks the
 * cadence owner.
 */
#pragma once

// The tests' starter of micro-scenes: the application begins none, so the tests do what a starter would,
// with the steps the coordinator expects of a live scene. A creature scene: the creatures pass the
// handling rule and share a display, the scene's layout proposes an area on that display, the budget
// reserves their keys, the coordinator holds them with the area and the cadence owner, the presentation
// records them, hides the creatures' own drawing and shows its panels, and the session begins. A scene
// without creatures: the presentation gets its art, a square panel and canvas, joins the clock, and the
// session begins with the figures' names as its keys.

#include "Characters/StickFighter/StickFighterModel.h"
#include "Hosting/GlimmetBehavior.h"
#include "Interactions/MicroScenes/HeroBossMicroScenePresentation.h"
#include "Interactions/MicroScenes/HeroBossMicroSceneViews.h"
#include "Interactions/MicroScenes/LowBridgeMicroScenePresentation.h"
#include "Interactions/MicroScenes/MechClashDuelPresentation.h"
#include "Interactions/MicroScenes/MicroSceneCoordinator.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Interactions/MicroScenes/NeonGauntletExteriorPresentation.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class MicroSceneTestStarter {
public:
    using Participant = GlimmetInteractionParticipant;
    using Rejection = std::optional<MicroSceneStartRejection>;

    // The two stick fighters fight; the hero drives the scene.
    static Rejection beginHeroBoss(MicroSceneCoordinator& scenes, const std::shared_ptr<Participant>& hero,
                                   const std::shared_ptr<Participant>& boss) {
        // Admission comes first, so a refusal here returns before the budget, the reservations or
        // the session are touched.
        if (Rejection refused = admit(scenes, {hero.get(), boss.get()})) return refused;
        const auto display = MicroSceneCoordinator::displayOf(*hero, *scenes.environment_.screens);
        // The layout proposes a scene area from both fighters' frames and the display's visible
        // frame; if no area comes back, the start is refused before any key is reserved.
        const auto area = HeroBossMicroSceneLayout::proposedSceneRect(hero->panelFrame(), boss->panelFrame(),
                                                                      display->visibleFrame);
        if (!area) return MicroSceneStartRejection::areaDoesNotFit;
        // The hero is listed first, so its key becomes the cadence owner in reserve.
        if (Rejection refused = reserve(scenes, MicroSceneID::heroBossStick(), {hero, boss}, *area)) return refused;
        // The presentation records the fighters and shows its panels before session_.begin, in the
        // same hero-then-boss order as the keys.
        startHeroBoss(scenes.heroBossPresentation(), hero, boss, *area);
        // The keys are rebuilt in the same order that reserve used, so the session and the budget
        // name the creatures alike.
        scenes.session_.begin(MicroSceneID::heroBossStick(), keysOf({hero, boss}), HeroBossMicroSceneTimeline::duration,
                              "fight");
        return std::nullopt;
    }

    // The stick fighter walks under the bridge in its ink.
    static Rejection beginLowBridge(MicroSceneCoordinator& scenes, const std::shared_ptr<Participant>& actor) {
        if (Rejection refused = admit(scenes, {actor.get()})) return refused;
        const auto display = MicroSceneCoordinator::displayOf(*actor, *scenes.environment_.screens);
        // Without a display, the crossing is refused as hidden or unavailable.
        if (!display) return MicroSceneStartRejection::participantHiddenOrUnavailable;
        const auto area = LowBridgeMicroSceneLayout::proposedSceneRect(actor->panelFrame(), display->visibleFrame);
        if (!area) return MicroSceneStartRejection::areaDoesNotFit;
        if (Rejection refused = reserve(scenes, MicroSceneID::lowBridge(), {actor}, *area)) return refused;
        // Only a stick fighter's behavior carries an ink; any other behavior walks the crossing in
        // black.
        const auto* fighter = dynamic_cast<const StickFighterModel*>(&actor->behavior());
        startLowBridge(scenes.lowBridgePresentation(), actor, fighter ? fighter->ink() : StickFighterInk::black, *area);
        scenes.session_.begin(MicroSceneID::lowBridge(), keysOf({actor}), LowBridgeMicroSceneTimeline::duration, "crossing");
        return std::nullopt;
    }

    // The duel in a square panel of `side` points at the origin, on the coordinator's clock.
    static Rejection beginMechClash(MicroSceneCoordinator& scenes, MechClashDuelArt art, DesktopPoint origin,
                                    double side) {
        MechClashDuelPresentation& duel = scenes.mechClashPresentation();
        // The unique_ptr gives up the canvas to MicroScenePanels::make, and duel.canvas keeps the
        // same address to draw into.
        auto canvas = std::make_unique<MechClashDuelCanvas>();
        duel.canvas = canvas.get();
        duel.panel = MicroScenePanels::make(canvas.release());
        // Canvas, panel and art are replaced here, before beginExterior checks the slot, so they
        // stay set even when the start is then refused.
        duel.art = std::move(art);
        // The frame is a square of side points whose origin is the given point.
        return beginExterior(scenes, MicroSceneID::mechClash(), *duel.panel, {origin.x, origin.y, side, side},
                             MechClashDuelTimeline::duration, scenes.mechClashPresentation_);
    }

    // Same set-up as beginMechClash, for the street scene with its own canvas, art and timeline
    // duration.
    static Rejection beginNeonGauntletExterior(MicroSceneCoordinator& scenes, NeonGauntletExteriorArt art,
                                               DesktopPoint origin, double side) {
        NeonGauntletExteriorPresentation& street = scenes.neonGauntletExteriorPresentation();
        auto canvas = std::make_unique<NeonGauntletExteriorCanvas>();
        street.canvas = canvas.get();
        street.panel = MicroScenePanels::make(canvas.release());
        street.art = std::move(art);
        return beginExterior(scenes, MicroSceneID::neonGauntletExterior(), *street.panel,
                             {origin.x, origin.y, side, side}, NeonGauntletExteriorTimeline::duration,
                             scenes.neonGauntletExteriorPresentation_);
    }

    // The presentations' own start, for their tests.
    static void startHeroBoss(HeroBossMicroScenePresentation& fight, const std::shared_ptr<Participant>& hero,
                              const std::shared_ptr<Participant>& boss, const DesktopRect& area) {
        fight.hero_ = hero->handle();
        fight.boss_ = boss->handle();
        fight.heroStartOrigin_ = hero->panelFrame().origin();
        fight.bossStartOrigin_ = boss->panelFrame().origin();
        // The hero faces +1 when the boss's centre is at or right of its own: hero midX 330 with
        // boss midX 570 gives +1, equal centres also give +1, and boss midX 200 gives -1.
        fight.heroFacing_ = boss->panelFrame().midX() >= hero->panelFrame().midX() ? 1 : -1;
        // Both alphas are read here, before they are set to 0 below, so they hold the creatures'
        // own values.
        fight.originalHeroAlpha_ = MicroScenePanels::alpha(*hero);
        fight.originalBossAlpha_ = MicroScenePanels::alpha(*boss);
        fight.sceneRect_ = area;
        HeroBossMicroSceneOverlay& overlay = fight.overlay();
        overlay.sceneRect = area;
        // Each fighter's panel goes to that fighter's frame, above the creature's own panel where
        // it has one; the effect panel takes the whole scene area.
        showOver(overlay.heroPanel(), *hero);
        showOver(overlay.bossPanel(), *boss);
        overlay.effectPanel().setFrame(area);
        overlay.effectPanel().orderFront();
        // The creatures' own drawing is hidden only after the overlay panels have been shown over
        // them.
        MicroScenePanels::setAlpha(*hero, 0);
        MicroScenePanels::setAlpha(*boss, 0);
        fight.isActive_ = true;
    }

    static void startLowBridge(LowBridgeMicroScenePresentation& crossing, const std::shared_ptr<Participant>& actor,
                               StickFighterInk ink, const DesktopRect& area) {
        crossing.actor_ = actor->handle();
        crossing.actorInk_ = ink;
        crossing.sceneRect_ = area;
        crossing.startOrigin_ = actor->panelFrame().origin();
        crossing.originalActorAlpha_ = MicroScenePanels::alpha(*actor);
        LowBridgeMicroSceneOverlay& overlay = crossing.overlay();
        overlay.backView().image = crossing.art().bridgeBack;
        overlay.frontView().image = crossing.art().bridgeFront;
        overlay.actorView().image = crossing.art().actors(ink).walkA;
        // The bridge stands halfway along the walk, on the scene's floor.
        const DesktopSize bridge{LowBridgePlaceholderArt::bridgeSize.width(), LowBridgePlaceholderArt::bridgeSize.height()};
        // The bridge is centred on the area's midX with its bottom on the area's minY: an area
        // with midX 400 and a bridge 200 wide gives a frame starting at x 300.
        const DesktopRect bridgeFrame{area.midX() - bridge.width / 2, area.minY(), bridge.width, bridge.height};
        showOver(overlay.actorPanel(), *actor);
        // The back of the bridge goes below the actor's panel and the front above it, so the
        // walker is stacked between the two halves.
        overlay.backPanel().showBelow(bridgeFrame, overlay.actorPanel());
        overlay.frontPanel().showAbove(bridgeFrame, overlay.actorPanel());
        // Both bridge halves start fully transparent, while the actor's panel keeps its opacity.
        overlay.backPanel().setWindowOpacity(0);
        overlay.frontPanel().setWindowOpacity(0);
        MicroScenePanels::setAlpha(*actor, 0);
        crossing.isActive_ = true;
    }

    // Reaches past the starter's checks, for cases that need a scene whatever the creatures' state.
    static MicroSceneSession& session(MicroSceneCoordinator& scenes) { return scenes.session_; }

private:
    static std::vector<std::string> keysOf(const std::vector<std::shared_ptr<Participant>>& creatures) {
        std::vector<std::string> keys;
        for (const auto& c : creatures) keys.push_back(MicroSceneCoordinator::participantKey(*c));
        return keys;
    }

    static Rejection admit(MicroSceneCoordinator& scenes, const std::vector<Participant*>& creatures) {
        // The checks run in a fixed order: an occupied slot, then reduced motion, then each
        // creature's handling, then the displays; the first refusal met is the one returned.
        if (scenes.session_.phase() != MicroScenePhase::idle) return MicroSceneStartRejection::sceneSlotOccupied;
        if (scenes.reduceMotion()) return MicroSceneStartRejection::reducedMotion;
        for (Participant* c : creatures) {
            // Each creature's current state is copied into the handling record, and the policy's
            // refusal for the first rejected creature ends the loop.
            const MicroSceneParticipantHandling handling{.present = c->isPanelVisible(),
                                                         .dragging = c->isUserDragging(),
                                                         .grabbed = c->behavior().isHeld(),
                                                         .heldByMagnet = c->isHeldByAnotherCreature(),
                                                         .airborneOrLanding = c->behavior().isAirborne(),
                                                         .photoModePaused = c->isPhotoPaused()};
            if (Rejection refused = MicroSceneDirectManipulationPolicy::startRejection(handling)) return refused;
        }
        // Without a screen list the displays cannot be compared, and this case is reported as
        // differentDisplays.
        if (!scenes.environment_.screens) return MicroSceneStartRejection::differentDisplays;
        return MicroSceneCoordinator::sameDisplayRejection(creatures, scenes.environment_.screens);
    }

    static Rejection reserve(MicroSceneCoordinator& scenes, const MicroSceneID& id,
                             const std::vector<std::shared_ptr<Participant>>& creatures, const DesktopRect& area) {
        const std::vector<std::string> keys = keysOf(creatures);
        // The budget is the first write: if it refuses, no controller, area or cadence owner is
        // recorded.
        if (Rejection refused = scenes.budget_.tryBegin(id, keys)) return refused;
        // keys and creatures share an index because keysOf keeps the creatures' order.
        for (std::size_t i = 0; i < creatures.size(); ++i) scenes.reservedControllers_[keys[i]] = creatures[i];
        scenes.acceptedSceneRect_ = area;
        // The first creature's key owns the cadence, so creatures must hold at least one entry for
        // front().
        scenes.cadenceOwnerToken_ = keys.front();
        return std::nullopt;
    }

    template <class Presentation>
    static Rejection beginExterior(MicroSceneCoordinator& scenes, const MicroSceneID& id, GlimmetPanel& panel,
                                   const DesktopRect& frame, double duration,
                                   const std::shared_ptr<Presentation>& presentation) {
        // Only the idle-slot check applies; reduced motion and creature handling are not consulted
        // for exterior scenes.
        if (scenes.session_.phase() != MicroScenePhase::idle) return MicroSceneStartRejection::sceneSlotOccupied;
        // With no creature taking part, the two figures' names serve as both the budget's keys and
        // the session's keys.
        const std::vector<std::string> figures{"first", "second"};
        if (Rejection refused = scenes.budget_.tryBegin(id, figures)) return refused;
        scenes.acceptedSceneRect_ = frame;
        panel.setFrame(frame);
        panel.orderFront();
        // The environment's clock is used when it has one; otherwise the shared clock is used.
        GlimmetDisplayClock& clock = scenes.environment_.clock ? *scenes.environment_.clock : GlimmetDisplayClock::shared();
        // The presentation joins the clock before the session begins.
        clock.add(presentation);
        scenes.session_.begin(id, figures, duration, "playing");
        return std::nullopt;
    }

    static void showOver(GlimmetOverlayPanel& overlay, Participant& creature) {
        // When the creature has a panel of its own, the overlay goes above that panel at the
        // creature's frame; otherwise the overlay takes the frame and is ordered to the front.
        if (GlimmetPanel* own = MicroScenePanels::creaturePanel(creature)) overlay.showAbove(creature.panelFrame(), *own);
        else {
            overlay.setFrame(creature.panelFrame());
            overlay.orderFront();
        }
    }
};

}  // namespace glimmets
