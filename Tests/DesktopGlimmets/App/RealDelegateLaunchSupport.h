#pragma once

#include "../Runtime/Windowing/WindowingLaunchSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// What the application's delegate is given when an end-to-end case starts it over a launch with real
// creature windows and the control centre: the launch's preferences and hosts, a roster recorder, the
// bridge, and a quiet standard error and quit.
inline AppDelegate::Dependencies realDelegateDependencies(HostLaunch& launch,
                                                          std::shared_ptr<GlimmetControlCentreBridge> bridge,
                                                          std::vector<std::string> arguments) {
    AppDelegate::Dependencies deps;
    deps.defaults = launch.defaults;
    deps.arguments = std::move(arguments);
    deps.notifications = &launch.notifications;
    deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
    deps.roster = std::make_shared<GlimmetPersistRosterRecorder>(*launch.defaults);
    deps.hooks.controlCentre = std::move(bridge);
    deps.standardError = [](const std::string&) {};
    deps.quitApplication = [] {};
    return deps;
}

}  // namespace glimmets::testsupport
