#pragma once

#include "PreferenceValue.h"
#include "PreferencesSuite.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// Typed preference reads and writes under a canonical key that keep a legacy twin in step:
// a read that finds only the legacy key copies the value forward, writes go to both keys.
namespace GlimmetsPersistBridge {

// Whether either key holds a value; writes nothing.
bool hasValue(std::string_view canonicalKey, std::string_view legacyKey, const PreferencesSuite& suite);

// The canonical value; else the legacy value, which is then copied unchanged to the canonical key.
std::optional<PreferenceValue> object(std::string_view canonicalKey, std::string_view legacyKey,
                                      PreferencesSuite& suite);
// Typed reads over `object` (so a legacy value of the wrong type is still copied forward).
std::optional<PreferenceValue::Data> data(std::string_view canonicalKey, std::string_view legacyKey,
                                          PreferencesSuite& suite);
// A number's value, otherwise 0.
double doubleValue(std::string_view canonicalKey, std::string_view legacyKey, PreferencesSuite& suite);
// A number that converts to an integer without loss, otherwise 0 (2.5 reads 0).
std::int64_t integerValue(std::string_view canonicalKey, std::string_view legacyKey, PreferencesSuite& suite);
// The suite's boolean reading; a legacy-only value is copied forward as a boolean. False when neither exists.
bool boolValue(std::string_view canonicalKey, std::string_view legacyKey, PreferencesSuite& suite);

// Writes the value under the canonical key, then the legacy key; no value removes both.
// True when the suite took every write.
bool set(std::optional<PreferenceValue> value, std::string_view canonicalKey, std::string_view legacyKey,
         PreferencesSuite& suite);

// Removes both keys, so that the legacy value cannot come back on the next read.
bool removeObject(std::string_view canonicalKey, std::string_view legacyKey, PreferencesSuite& suite);

// Copies every "<legacyPrefix>." key to "<canonicalPrefix>." with the same suffix when the canonical
// key is absent. Never overwrites, never removes; a second run writes nothing.
void copyLegacyPrefix(PreferencesSuite& suite, std::string_view legacyPrefix, std::string_view canonicalPrefix);

// The value of a number that converts to an integer without loss (a whole double, a boolean as 0 or 1).
std::optional<std::int64_t> losslessInteger(const PreferenceValue& value);

}  // namespace GlimmetsPersistBridge

}  // namespace glimmets
