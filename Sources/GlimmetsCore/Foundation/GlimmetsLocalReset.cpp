/*
 * Clears one app's locally stored preference keys and reports what it removed. The configuration
 * names the standard suite and any shared group suites. The reset removes every key under the
 * target's canonical or legacy prefix in each distinct suite, leaving keys beginning "Apple"
 * alone. It then writes the target's schema version back into the standard suite, and the report
 * counts distinct key names and distinct suites.
 */
#include "GlimmetsLocalReset.h"

#include "DesktopGlimmetsPersistSchema.h"
#include "GlimmetsAppGroupDefaults.h"
#include "GlimmetsPersistPrefixes.h"

#include <set>
#include <string_view>

namespace glimmets {

namespace {

// The schema version written for the tuckit target after a reset.
constexpr int tuckitSchemaVersion = 4;

struct TargetPrefixes {
    std::string_view canonical;
    std::string_view legacy;
};

TargetPrefixes prefixesOf(GlimmetsLocalResetTarget target) {
    switch (target) {
        case GlimmetsLocalResetTarget::desktop:
            return {GlimmetsPersistPrefixes::mac, GlimmetsPersistPrefixes::legacyMac};
        case GlimmetsLocalResetTarget::tuckit:
            return {GlimmetsPersistPrefixes::tuckit, GlimmetsPersistPrefixes::legacyTuckit};
    }
    // Reached only for a value outside the enum's listed cases; it treats that as the desktop
    // target.
    return {GlimmetsPersistPrefixes::mac, GlimmetsPersistPrefixes::legacyMac};
}

void writeSchemaVersion(GlimmetsLocalResetTarget target, PreferencesSuite& standard) {
    switch (target) {
        case GlimmetsLocalResetTarget::desktop:
            standard.set(DesktopGlimmetsPersistSchema::versionKey, DesktopGlimmetsPersistSchema::currentVersion);
            return;
        case GlimmetsLocalResetTarget::tuckit:
            standard.set(GlimmetsPersistPrefixes::tuckitKey("schema.version"), tuckitSchemaVersion);
            // The tuckit version goes under both the canonical and the legacy prefix.
            standard.set(GlimmetsPersistPrefixes::legacyTuckitKey("schema.version"), tuckitSchemaVersion);
            return;
    }
}

// Removed names go into a shared set, so a key cleared from two suites is counted once.
void removeApplicationKeys(PreferencesSuite& suite, TargetPrefixes prefixes, std::set<std::string>& removed) {
    for (const auto& [key, value] : suite.dictionaryRepresentation()) {
        if (key.starts_with("Apple")) continue;
        if (!GlimmetsPersistPrefixes::isUnderPrefix(key, prefixes.canonical) &&
            !GlimmetsPersistPrefixes::isUnderPrefix(key, prefixes.legacy)) {
            continue;
        }
        // A key is recorded only when remove reports success.
        if (suite.remove(key)) removed.insert(key);
    }
}

}  // namespace

GlimmetsLocalResetConfiguration GlimmetsLocalResetConfiguration::productionDesktop(
    PreferencesSuiteProvider& provider) {
    return productionDesktop(provider.standardSuite());
}

GlimmetsLocalResetConfiguration GlimmetsLocalResetConfiguration::productionDesktop(
    std::shared_ptr<PreferencesSuite> standardSuite) {
    // The desktop reset touches only the standard suite; no shared suites are listed.
    return {std::move(standardSuite), {}};
}

GlimmetsLocalResetConfiguration GlimmetsLocalResetConfiguration::productionTuckit(PreferencesSuiteProvider& provider) {
    return {provider.standardSuite(), GlimmetsAppGroupDefaults::sharedSuitesInPriorityOrder(provider)};
}

GlimmetsLocalResetConfiguration GlimmetsLocalResetConfiguration::testing(
    std::shared_ptr<PreferencesSuite> standard, std::vector<std::shared_ptr<PreferencesSuite>> sharedSuites) {
    return {std::move(standard), std::move(sharedSuites)};
}

GlimmetsLocalResetReport GlimmetsLocalReset::resetDeviceLocalData(
    GlimmetsLocalResetTarget target, const GlimmetsLocalResetConfiguration& configuration) {
    const TargetPrefixes prefixes = prefixesOf(target);

    // Standard suite first, then the shared ones. distinctSuites drops a null standard suite and
    // any repeated suite object before the loop dereferences them.
    GlimmetsAppGroupDefaults::SuiteList listed{configuration.standardDefaults};
    listed.insert(listed.end(), configuration.sharedDefaultsSuites.begin(), configuration.sharedDefaultsSuites.end());
    const auto suites = GlimmetsAppGroupDefaults::distinctSuites(listed);

    std::set<std::string> removed;
    for (const auto& suite : suites) removeApplicationKeys(*suite, prefixes, removed);
    // The schema version is written after removal, so it survives the reset; with no standard
    // suite nothing is written.
    if (configuration.standardDefaults) writeSchemaVersion(target, *configuration.standardDefaults);

    GlimmetsLocalResetReport report;
    // For example, key "k" removed from both the standard and a shared suite gives removedKeyCount
    // 1 and suitesTouched 2. Suites from which nothing was removed still count as touched.
    report.removedKeyCount = static_cast<int>(removed.size());
    report.removedKeys.assign(removed.begin(), removed.end());
    report.suitesTouched = static_cast<int>(suites.size());
    return report;
}

}  // namespace glimmets
