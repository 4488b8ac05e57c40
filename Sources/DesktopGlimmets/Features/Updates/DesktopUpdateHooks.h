#pragma once

#include "DesktopUpdateController.h"
#include "GlimmetUpdateHooks.h"

namespace glimmets {

// The launch sequence and the menus reach the update controller through these hooks.
class DesktopUpdateHooks final : public GlimmetUpdateHooks {
public:
    explicit DesktopUpdateHooks(DesktopUpdateController& controller) : controller_(controller) {}
    void prepareAtLaunch() override { controller_.prepareAtLaunch(); }
    bool canCheckForUpdates() const override { return controller_.validateCheckForUpdatesMenuItem(); }
    std::string checkForUpdatesTitle() const override { return controller_.checkForUpdatesMenuTitle(); }
    void checkForUpdates() override { controller_.checkForUpdates(); }

private:
    DesktopUpdateController& controller_;
};

}  // namespace glimmets
