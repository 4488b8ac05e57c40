#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glimmets {

// The application's creature stage: the joint acts that make creatures appear, disappear or change
// species reach the application's table of window controllers through it, only through the callbacks
// it is given. Main thread only.
class GlimmetCreaturePresentationHost final : public GlimmetCreatureStage {
public:
    // What the application lends the stage.
    struct Shell {
        // The species' controller in the table, shown or put away; none when the table has none.
        std::function<ControllerPointer(std::string_view id)> controller;
        // The spawn command with its commit run within the call (see GlimmetCreatureStage::spawnAtOnce).
        std::function<ControllerPointer(const std::string& id)> spawnAtOnce;
        // The spawn gate, developer force off.
        std::function<bool(std::string_view id)> canSpawn;
        // A controller made from the catalogue definition and entered in the table, not shown, not
        // placed from a saved position and not noted in the recents; none without a definition.
        std::function<ControllerPointer(const std::string& id)> makeTemporaryForm;
        // The standard preferences (art variants and the pixel scale).
        std::shared_ptr<PreferencesSuite> defaults;
    };

    explicit GlimmetCreaturePresentationHost(Shell shell) : shell_(std::move(shell)) {}

    ControllerPointer controller(std::string_view id) override { return shell_.controller(id); }
    ControllerPointer spawnAtOnce(const std::string& id) override { return shell_.spawnAtOnce(id); }
    bool canSpawn(std::string_view id) override { return shell_.canSpawn(id); }
    ControllerPointer makeTemporaryForm(const std::string& id) override { return shell_.makeTemporaryForm(id); }
    PreferencesSuite& defaults() override { return *shell_.defaults; }

private:
    Shell shell_;
};

}  // namespace glimmets
