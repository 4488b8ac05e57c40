#pragma once

#include "PreferencesSuite.h"
#include "PreferencesSuiteProvider.h"

#include <memory>
#include <string_view>
#include <vector>

namespace glimmets {

// The application-group preference suites shared with the companion application, and the migration
// of the legacy group suite and the legacy companion prefix into the current ones. A suite that cannot
// be opened is skipped everywhere; nothing reports an error.
namespace GlimmetsAppGroupDefaults {

using SuiteList = std::vector<std::shared_ptr<PreferencesSuite>>;

// The suites of `suites` in order, each suite object once; empty entries dropped.
SuiteList distinctSuites(const SuiteList& suites);

// The current group suite, then the legacy one; refused suites are left out.
SuiteList sharedSuitesInPriorityOrder(PreferencesSuiteProvider& provider);
// The first shared suite, or the standard suite when neither opens.
std::shared_ptr<PreferencesSuite> primarySharedSuite(PreferencesSuiteProvider& provider);
// The standard suite followed by the shared suites, each suite object once, in order.
SuiteList allWriteSuites(PreferencesSuiteProvider& provider);

// Copies the legacy companion prefix forward in every write suite, then the legacy group suite's
// companion keys into the current group suite. Only fills absent keys, so it is idempotent.
void migrateSharedStorage(PreferencesSuiteProvider& provider);

// Copies the companion keys of `source` into `destination` (and, for a legacy-prefixed key, also under
// its canonical twin) wherever the destination has no value yet. Either side missing: nothing happens.
void migrateSuiteContents(const PreferencesSuite* source, PreferencesSuite* destination);

// False for keys beginning "Apple"; otherwise true for the two companion prefixes.
bool isMigratableSharedKey(std::string_view key);

}  // namespace GlimmetsAppGroupDefaults

}  // namespace glimmets
