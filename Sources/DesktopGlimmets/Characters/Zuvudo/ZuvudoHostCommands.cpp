/*
 * Carries out the context-menu commands for Zuvudo that need more than her view. The two spawns
 * look up the creature stage the roster holds as presentation host and hand it to
 * ZuvudoGuideSummons. The launch-on-start toggle writes the flipped flag straight into the host's
 * defaults and posts the change on the host's own notification centre.
 */
#include "ZuvudoHostCommands.h"

#include "Hosting/GlimmetSettings.h"
#include "ZuvudoGuideSummons.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets::ZuvudoHostCommands {

namespace {

// Null unless the host's behaviour is a ZuvudoModel and the roster holds a GlimmetCreatureStage.
// Both callers then do nothing and discard any spawned controller.
std::shared_ptr<GlimmetCreatureStage> stageFor(GlimmetWindowController& host) {
    if (!dynamic_cast<ZuvudoModel*>(&host.behavior())) return nullptr;
    return GlimmetRoster::shared().presentationHost<GlimmetCreatureStage>();
}

}  // namespace

void spawnZuvudoBoneFromContextMenu(GlimmetWindowController& host) {
    if (const auto stage = stageFor(host)) ZuvudoGuideSummons::ensureGuideBoneVisible(*stage, host);
}

void spawnZuvudoBobbleheadFromContextMenu(GlimmetWindowController& host) {
    if (const auto stage = stageFor(host)) ZuvudoGuideSummons::ensureBobbleheadVisible(*stage, host);
}

void toggleZuvudoLaunchOnStartFromContextMenu(GlimmetWindowController& host) {
    // Written here and announced on the host's own centre, once (the settings' setter would announce it on
    // the application's).
    static const std::string key = GlimmetsPersistPrefixes::macKey(GlimmetSettings::zuvudoLaunchOnStartEnabledKey);
    // The negation uses the value read before the write, so a stored true becomes false. The
    // settings object posted with the notice is this same snapshot.
    const GlimmetSettings settings = host.environment().settings();
    host.environment().defaults.set(key, !settings.zuvudoLaunchOnStartEnabled());
    host.environment().notifications.post(GlimmetSettings::didChange, &settings);
}

}  // namespace glimmets::ZuvudoHostCommands
