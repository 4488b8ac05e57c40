/*
 * PhotoModeFixture wires a real PhotoModeSession to a HostFixture's preferences and notifications.
 * The session reads its live creatures from hosts and makes its HUD through a factory whose screen
 * area is area. The fixture records every chrome change and every didChange notice. Its setters
 * write a preference and then post the notice, which is how the session learns of the change.
 */
#pragma once

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Features/PhotoMode/PhotoModeHUDController.h"
#include "Features/PhotoMode/PhotoModeSession.h"
#include "Hosting/GlimmetSettings.h"

#include <QLabel>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets::testsupport {

// A photo-mode session over real creature hosts of the test's own environment; the panel stands on a
// screen whose available area is `area`. Creatures of species "duve" have two poses.
struct PhotoModeFixture {
    HostFixture host;
    // Shares host.defaults with the session without owning it; the no-op deleter leaves ownership
    // to host, which is declared first and so outlives session.
    std::shared_ptr<PreferencesSuite> defaults{&host.defaults, [](PreferencesSuite*) {}};
    std::vector<std::shared_ptr<GlimmetWindowController>> hosts;
    QRect area{0, 30, 1280, 740};
    std::vector<bool> chrome;
    std::vector<std::string> posted;
    PhotoModeSession session{{defaults, &host.notifications,
                              [this] {
                                  // Rebuilt from hosts on every call, so adding or clearing hosts
                                  // changes what the session sees next.
                                  std::vector<GlimmetWindowController*> live;
                                  for (const auto& h : hosts) live.push_back(h.get());
                                  return live;
                              },
                              [this] { return std::make_unique<PhotoModeHUDController>([this] { return area; }); }}};

    PhotoModeFixture() {
        // Filters the two duve stems by prefix: prefix "duve" gives both, "duve-walk" gives only
        // duve-walk-00, and any other prefix gives none.
        host.environment.poseStemsWithPrefix = [](std::string_view prefix) {
            std::vector<std::string> stems;
            for (const char* stem : {"duve-idle", "duve-walk-00"}) {
                if (std::string_view(stem).starts_with(prefix)) stems.emplace_back(stem);
            }
            return stems;
        };
        session.onChromeChanged = [this](bool shown) { chrome.push_back(shown); };
        host.notifications.addObserver(std::string(GlimmetSettings::didChange),
                                       [this](std::string_view name, const void*) { posted.emplace_back(name); });
    }

    // The species name is "duve" unless one is given, the x offset is 0, and the window is shown
    // at once.
    GlimmetWindowController& spawn(std::string species = "duve") {
        hosts.push_back(GlimmetWindowController::make(std::make_unique<FallingModel>(), std::make_unique<BlockView>(),
                                                      std::move(species), 0, host.environment));
        hosts.back()->show();
        return *hosts.back();
    }

    // Writes a setting and announces it, as the settings window does.
    void set(std::string_view suffix, bool on) {
        // The key is "desktopglimmets." followed by suffix; the notice is posted after the write
        // so observers read the new value.
        host.defaults.set("desktopglimmets." + std::string(suffix), on);
        host.notifications.post(GlimmetSettings::didChange);
    }
    void setPhotoMode(bool on) { set(GlimmetSettings::photoModeEnabledKey, on); }
    void setPoseInspector(bool on) { set(GlimmetSettings::poseInspectorEnabledKey, on); }

    std::string hudText() const {
        // Placeholder text when the session has made no panel yet, so a comparison fails readably
        // instead of dereferencing null.
        return session.hud() ? session.hud()->statusLabel().text().toStdString() : std::string("<no panel>");
    }
};

}  // namespace glimmets::testsupport
