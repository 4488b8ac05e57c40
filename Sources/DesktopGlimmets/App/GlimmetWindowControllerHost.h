#pragma once

#include "GlimmetCreatureHost.h"

#include "Foundation/PreferencesSuite.h"

#include <memory>
#include <string>

namespace glimmets {

class GlimmetWindowController;
struct GlimmetHostEnvironment;

// The shell's view of a creature's window controller.
class GlimmetWindowControllerHost final : public GlimmetCreatureHost {
public:
    explicit GlimmetWindowControllerHost(std::shared_ptr<GlimmetWindowController> controller);

    // Makes the definition's model and view and their controller; none (logged) when either is missing.
    static GlimmetCreatureHostMaker maker(GlimmetHostEnvironment& environment);

    GlimmetWindowController& controller() const { return *controller_; }

    const std::string& positionStoreId() const override;
    void applyChromeSettings() override;
    void restoreSavedPosition() override;
    void show() override;
    void putAway() override;
    bool isVisible() const override;
    bool isAirborne() const override;
    DesktopPoint frameOrigin() const override;
    void savePosition() override;
    bool placeIfOnscreen(DesktopPoint origin) override;
    bool isWindowPeekAttached() const override;
    void detachWindowPeek() override;
    void syncViewFromBehavior() override;
    GlimmetWindowController* windowController() const override { return controller_.get(); }

private:
    std::shared_ptr<GlimmetWindowController> controller_;
};

// The persisted desktop roster in the standard preferences ("desktopglimmets.persist.v2").
class GlimmetPersistRosterRecorder final : public GlimmetDesktopRosterRecorder {
public:
    explicit GlimmetPersistRosterRecorder(PreferencesSuite& defaults) : defaults_(defaults) {}
    void record(const std::string& speciesId, DesktopPoint origin) override;
    void forget(const std::string& speciesId) override;

private:
    PreferencesSuite& defaults_;
};

}  // namespace glimmets
