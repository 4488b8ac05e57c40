#pragma once

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"
#include "Foundation/PreferencesSuiteProvider.h"

#include <map>
#include <string>
#include <string_view>

namespace glimmets {

// The companion preferences' schema version and the steps that bring older layouts up to it:
// 1 the older "tuckitgrommles." keys, 2 those keys copied to "tuckitglimmets.", 3 the older application
// group's companion keys copied into the current group, 4 the visibility flag under its current name.
// Steps only add keys, so applying the schema at every start is safe.
namespace TuckitPersistSchema {

inline constexpr int currentVersion = 4;
inline constexpr std::string_view versionKey = "tuckitglimmets.schema.version";
inline constexpr std::string_view legacyVersionKey = "tuckitgrommles.schema.version";

// The current key's version when it holds an integer, else the older key's, else 0.
int schemaVersion(const PreferencesSuite& suite);
int schemaVersion(const std::map<std::string, PreferenceValue>& values);

// Migrates the suite to the current version, from the first step that applies; the shared-storage step
// works over the provider's write suites.
void apply(PreferencesSuite& suite, PreferencesSuiteProvider& provider);

// The same steps over a copy of a suite's contents, except that the first sets the older version key to
// 1 whatever it held, the shared-storage step only sets the version, and the visibility step copies the
// older value unchanged.
std::map<std::string, PreferenceValue> migrate(std::map<std::string, PreferenceValue> values);

}  // namespace TuckitPersistSchema

}  // namespace glimmets
