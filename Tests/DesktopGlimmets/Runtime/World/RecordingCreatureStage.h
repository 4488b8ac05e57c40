#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets::testsupport {

// A creature stage over the test's own controllers: it notes every species looked up, finds only the
// controllers the test put on it and neither spawns nor makes any.
class RecordingCreatureStage final : public GlimmetCreatureStage {
public:
    ControllerPointer controller(std::string_view id) override {
        asked.emplace_back(id);
        const auto found = controllers.find(id);
        return found == controllers.end() ? nullptr : found->second;
    }
    ControllerPointer spawnAtOnce(const std::string&) override { return nullptr; }
    bool canSpawn(std::string_view) override { return false; }
    ControllerPointer makeTemporaryForm(const std::string&) override { return nullptr; }
    PreferencesSuite& defaults() override { return suite; }

    std::map<std::string, ControllerPointer, std::less<>> controllers;
    std::vector<std::string> asked;  // species ids, in order
    InMemoryPreferencesSuite suite;
};

}  // namespace glimmets::testsupport
