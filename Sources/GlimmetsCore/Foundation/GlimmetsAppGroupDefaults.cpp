/*
 * Finds the preference suites the app writes to and moves the companion's legacy data forward. The
 * provider opens suites by name. The current group suite comes before the legacy one, and the
 * standard suite is added in front for writes. The migration first renames the legacy prefix
 * inside each write suite, then copies the legacy group suite into the current one. It writes only
 * keys that are absent, so running it again changes nothing.
 */
#include "GlimmetsAppGroupDefaults.h"

#include "GlimmetsIdentifiers.h"
#include "GlimmetsPersistBridge.h"
#include "GlimmetsPersistPrefixes.h"

#include <algorithm>
#include <string>

namespace glimmets {

GlimmetsAppGroupDefaults::SuiteList GlimmetsAppGroupDefaults::distinctSuites(const SuiteList& suites) {
    SuiteList distinct;
    for (const auto& suite : suites) {
        // Equality of shared_ptr compares the objects pointed to, so the same suite reached by two
        // names appears once. Null entries are dropped.
        if (suite && std::find(distinct.begin(), distinct.end(), suite) == distinct.end()) distinct.push_back(suite);
    }
    return distinct;
}

GlimmetsAppGroupDefaults::SuiteList GlimmetsAppGroupDefaults::sharedSuitesInPriorityOrder(
    PreferencesSuiteProvider& provider) {
    SuiteList suites;
    // The current group comes before the legacy group, and this order decides which suite
    // primarySharedSuite returns.
    for (auto name : {GlimmetsAppGroupIdentifiers::tuckitShared, GlimmetsAppGroupIdentifiers::legacyTuckitShared}) {
        if (auto suite = provider.suiteNamed(std::string(name))) suites.push_back(std::move(suite));
    }
    return suites;
}

std::shared_ptr<PreferencesSuite> GlimmetsAppGroupDefaults::primarySharedSuite(PreferencesSuiteProvider& provider) {
    auto shared = sharedSuitesInPriorityOrder(provider);
    // With no group suite available, shared data lands in the standard suite.
    return shared.empty() ? provider.standardSuite() : shared.front();
}

GlimmetsAppGroupDefaults::SuiteList GlimmetsAppGroupDefaults::allWriteSuites(PreferencesSuiteProvider& provider) {
    // The standard suite goes first. If the provider hands back that same object as a group suite,
    // distinctSuites keeps only the first copy.
    SuiteList suites{provider.standardSuite()};
    for (auto& suite : sharedSuitesInPriorityOrder(provider)) suites.push_back(std::move(suite));
    return distinctSuites(suites);
}

void GlimmetsAppGroupDefaults::migrateSharedStorage(PreferencesSuiteProvider& provider) {
    // Each suite's own legacy-prefixed keys are copied forward before the legacy group suite is
    // read, so both steps see canonical keys already present.
    for (const auto& suite : allWriteSuites(provider)) {
        GlimmetsPersistBridge::copyLegacyPrefix(*suite, GlimmetsPersistPrefixes::legacyTuckit,
                                                GlimmetsPersistPrefixes::tuckit);
    }
    const auto legacy = provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::legacyTuckitShared));
    const auto current = provider.suiteNamed(std::string(GlimmetsAppGroupIdentifiers::tuckitShared));
    // Either suite may be null when its group cannot be opened; migrateSuiteContents then does
    // nothing.
    migrateSuiteContents(legacy.get(), current.get());
}

void GlimmetsAppGroupDefaults::migrateSuiteContents(const PreferencesSuite* source, PreferencesSuite* destination) {
    if (!source || !destination) return;
    for (const auto& [key, value] : source->dictionaryRepresentation()) {
        if (!isMigratableSharedKey(key)) continue;
        // Existing values in the destination win, so a newer value is never overwritten by the
        // legacy one.
        if (!destination->contains(key)) destination->set(key, value);
        // The twin is optional. When present, the value is also stored under it, but again only if
        // that key is still absent.
        const auto twin = GlimmetsPersistPrefixes::canonicalTwin(key, GlimmetsPersistPrefixes::legacyTuckit,
                                                                 GlimmetsPersistPrefixes::tuckit);
        if (twin && !destination->contains(*twin)) destination->set(*twin, value);
    }
}

bool GlimmetsAppGroupDefaults::isMigratableSharedKey(std::string_view key) {
    // Keys beginning "Apple" are refused before the prefix test, even when they also match a
    // companion prefix.
    if (key.starts_with("Apple")) return false;
    return GlimmetsPersistPrefixes::isUnderPrefix(key, GlimmetsPersistPrefixes::tuckit) ||
           GlimmetsPersistPrefixes::isUnderPrefix(key, GlimmetsPersistPrefixes::legacyTuckit);
}

}  // namespace glimmets
