#pragma once

#include "PreferencesSuite.h"
#include "PreferencesSuiteProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets {

// Whose preferences a device-local reset removes.
enum class GlimmetsLocalResetTarget { desktop, tuckit };

struct GlimmetsLocalResetConfiguration {
    // Always reset; receives the schema version afterwards.
    std::shared_ptr<PreferencesSuite> standardDefaults;
    // Further suites to reset (application-group suites).
    std::vector<std::shared_ptr<PreferencesSuite>> sharedDefaultsSuites;

    static GlimmetsLocalResetConfiguration productionDesktop(PreferencesSuiteProvider& provider);
    // The desktop application's reset over its standard suite alone (the settings window holds the suite).
    static GlimmetsLocalResetConfiguration productionDesktop(std::shared_ptr<PreferencesSuite> standardSuite);
    static GlimmetsLocalResetConfiguration productionTuckit(PreferencesSuiteProvider& provider);
    static GlimmetsLocalResetConfiguration testing(std::shared_ptr<PreferencesSuite> standard,
                                                   std::vector<std::shared_ptr<PreferencesSuite>> sharedSuites);
};

struct GlimmetsLocalResetReport {
    int removedKeyCount = 0;
    std::vector<std::string> removedKeys;  // distinct names, ascending
    int suitesTouched = 0;

    bool operator==(const GlimmetsLocalResetReport&) const = default;
};

namespace GlimmetsLocalReset {

// Removes every key under the target's canonical and legacy prefixes from each distinct suite, then
// writes the target's schema version into the standard suite so the launch migration finds it current.
// A key that a suite refuses to remove is not reported as removed.
GlimmetsLocalResetReport resetDeviceLocalData(GlimmetsLocalResetTarget target,
                                              const GlimmetsLocalResetConfiguration& configuration);

}  // namespace GlimmetsLocalReset

}  // namespace glimmets
