#pragma once

#include <string>

namespace glimmets {

// The software-update controller.
class GlimmetUpdateHooks {
public:
    virtual ~GlimmetUpdateHooks() = default;
    virtual void prepareAtLaunch() {}
    // The "Check for Updates…" entry is enabled only when the controller can check.
    virtual bool canCheckForUpdates() const { return false; }
    // The entry's title; empty for the plain one.
    virtual std::string checkForUpdatesTitle() const { return {}; }
    virtual void checkForUpdates() {}
};

}  // namespace glimmets
