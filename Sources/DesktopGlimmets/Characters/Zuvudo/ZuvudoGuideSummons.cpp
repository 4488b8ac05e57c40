/*
 * Brings the guide bone or the bobblehead next to the creature that asked, through one shared
 * routine. fetchGuideCompanion asks the stage's spawn gate for the species and rejects a
 * controller whose behaviour is the wrong form. It then resolves a design size, asks the caller's
 * placement for an origin, restores the controller's presentation and presents it there. The two
 * public entry points differ only in species ID, form check, fallback size and placement rule.
 * bobbleheadOrigin is the pure geometry behind the second.
 */
#include "Characters/Zuvudo/ZuvudoGuideSummons.h"

#include "Characters/Zuvudo/ZuvudoBonePanel.h"
#include "Characters/Zuvudo/ZuvudoBoneSpawnPlacement.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <algorithm>
#include <functional>
#include <string>

namespace glimmets::ZuvudoGuideSummons {

namespace {

using ControllerPointer = GlimmetCreatureStage::ControllerPointer;

// Returns null, with nothing restored or presented, when the gate refuses the spawn or the spawned
// behaviour fails isCompanion. The fallback is computed from the behaviour before designSizeOf is
// asked. The placement receives that resolved size.
ControllerPointer fetchGuideCompanion(
    GlimmetCreatureStage& stage, const std::string& id, const std::function<bool(GlimmetBehavior&)>& isCompanion,
    const std::function<DesktopSize(GlimmetBehavior&)>& fallback,
    const std::function<DesktopPoint(const GlimmetWindowController& companion, DesktopSize size)>& place) {
    const ControllerPointer companion = stage.gatedSpawned(id);
    if (!companion || !isCompanion(companion->behavior())) return nullptr;
    const DesktopSize size = GlimmetCreatureStage::designSizeOf(*companion, fallback(companion->behavior()));
    const DesktopPoint origin = place(*companion, size);
    GlimmetCreatureStage::restorePresentation(*companion);
    GlimmetCreatureStage::presentTwice(*companion, origin, size);
    return companion;
}

}  // namespace

ControllerPointer ensureGuideBoneVisible(GlimmetCreatureStage& stage, GlimmetWindowController& near) {
    return fetchGuideCompanion(
        stage, std::string(ZuvudoGlimmetGuideIdentity::boneSpeciesID),
        [](GlimmetBehavior& behavior) { return dynamic_cast<GlimmetGuideBoneForm*>(&behavior) != nullptr; },
        [](GlimmetBehavior&) { return ZuvudoBonePanel::designSize; },
        [&stage, &near](const GlimmetWindowController&, DesktopSize) {
            // The placement works with the bone as drawn; the panel is then framed with its design size.
            const DesktopSize bone = ZuvudoBonePanel::displaySize(GlimmetSettings(stage.defaults()).pixelScale());
            // The bone is placed by its scaled display size at the current pixel scale, not by the
            // design size the lambda receives. boneSideGap (12) is passed as the side gap.
            return ZuvudoBoneSpawnPlacement::floorOrigin(near.panelFrame(), bone,
                                                         GlimmetCreatureStage::visibleFrameOf(near), boneSideGap);
        });
}

ControllerPointer ensureBobbleheadVisible(GlimmetCreatureStage& stage, GlimmetWindowController& near) {
    return fetchGuideCompanion(
        stage, std::string(ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadSpeciesID),
        [](GlimmetBehavior& behavior) { return dynamic_cast<GlimmetBobbleheadForm*>(&behavior) != nullptr; },
        [](GlimmetBehavior& behavior) {
            const auto* bobblehead = dynamic_cast<GlimmetBobbleheadForm*>(&behavior);
            // A bobblehead with no design size of its own, or a behaviour that fails the cast,
            // falls back to 104 × 80.
            return bobblehead ? bobblehead->designSize().value_or(bobbleheadFallbackSize) : bobbleheadFallbackSize;
        },
        [&near](const GlimmetWindowController& bobblehead, DesktopSize size) {
            // Unlike the bone, the bobblehead is placed by the size the controller scales the
            // resolved design size to.
            return bobbleheadOrigin(near.panelFrame(), bobblehead.scaledSize(size),
                                    GlimmetCreatureStage::visibleFrameOf(near));
        });
}

DesktopPoint bobbleheadOrigin(const DesktopRect& zuvudoFrame, DesktopSize size, const DesktopRect& visibleFrame) {
    const DesktopRect& k = zuvudoFrame;
    const DesktopRect& v = visibleFrame;
    // Start right of Zuvudo, top-aligned with her panel. With her frame spanning x 100–150, size
    // width 104 and a visible maxX of 300, x is 166 and stays, since 166 + 104 = 270 fits. With a
    // maxX of 250 it flips left to max(v.minX, 100 − 104 − 16 = −20), which is 0 when v.minX is 0.
    DesktopPoint origin{k.maxX() + summonGap, k.minY()};
    if (v.maxX() < origin.x + size.width) origin.x = std::max(v.minX(), k.minX() - size.width - summonGap);
    if (origin.y < v.minY()) origin.y = v.minY();
    // The bottom clamp comes last and is itself floored at v.minY. So a bobblehead taller than the
    // visible frame keeps its top edge at v.minY and overflows at the bottom.
    if (v.maxY() < origin.y + size.height) origin.y = std::max(v.minY(), v.maxY() - size.height);
    return origin;
}

}  // namespace glimmets::ZuvudoGuideSummons
