#include "ZuvudoHostCommands.h"

#include "Hosting/GlimmetSettings.h"
#include "ZuvudoBoneSpawnHost.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets::ZuvudoHostCommands {

namespace {

std::shared_ptr<ZuvudoBoneSpawnHost> spawnHostFor(GlimmetWindowController& host) {
    if (!dynamic_cast<ZuvudoModel*>(&host.behavior())) return nullptr;
    return GlimmetRoster::shared().presentationHost<ZuvudoBoneSpawnHost>();
}

}  // namespace

void spawnZuvudoBoneFromContextMenu(GlimmetWindowController& host) {
    if (const auto spawner = spawnHostFor(host)) spawner->ensureGuideBoneVisible(host);
}

void spawnZuvudoBobbleheadFromContextMenu(GlimmetWindowController& host) {
    if (const auto spawner = spawnHostFor(host)) spawner->ensureZuvudoBobbleheadVisible(host);
}

void toggleZuvudoLaunchOnStartFromContextMenu(GlimmetWindowController& host) {
    // Written here and announced on the host's own centre, once (the settings' setter would announce it on
    // the application's).
    static const std::string key = GlimmetsPersistPrefixes::macKey(GlimmetSettings::zuvudoLaunchOnStartEnabledKey);
    const GlimmetSettings settings = host.environment().settings();
    host.environment().defaults.set(key, !settings.zuvudoLaunchOnStartEnabled());
    host.environment().notifications.post(GlimmetSettings::didChange, &settings);
}

}  // namespace glimmets::ZuvudoHostCommands
