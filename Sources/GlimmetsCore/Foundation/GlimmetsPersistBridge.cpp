/*
 * Implements reads and writes that keep a canonical preference key and its legacy twin in step
 * over one PreferencesSuite. The typed reads go through object, which prefers the canonical key
 * and, on a legacy-only hit, writes the value forward so later reads find it there; boolValue does
 * its own forward copy. Writes and removals touch both keys and report success only when both
 * calls succeed. copyLegacyPrefix does the forward copy for a whole prefix at once, and
 * losslessInteger decides which stored numbers read as integers.
 */
#include "GlimmetsPersistBridge.h"

#include "GlimmetsPersistPrefixes.h"

#include <cmath>
#include <string>

namespace glimmets {

bool GlimmetsPersistBridge::hasValue(std::string_view canonicalKey, std::string_view legacyKey,
                                     const PreferencesSuite& suite) {
    return suite.contains(canonicalKey) || suite.contains(legacyKey);
}

std::optional<PreferenceValue> GlimmetsPersistBridge::object(std::string_view canonicalKey,
                                                             std::string_view legacyKey, PreferencesSuite& suite) {
    // The canonical key wins even when the legacy key holds a different value; the legacy key is
    // then neither read nor removed.
    if (auto canonical = suite.object(canonicalKey)) return canonical;
    auto legacy = suite.object(legacyKey);
    // The result of this write is ignored: the legacy value is returned even if the suite refused
    // the copy.
    if (legacy) suite.set(canonicalKey, *legacy);
    return legacy;
}

std::optional<PreferenceValue::Data> GlimmetsPersistBridge::data(std::string_view canonicalKey,
                                                                 std::string_view legacyKey,
                                                                 PreferencesSuite& suite) {
    const auto value = object(canonicalKey, legacyKey, suite);
    // A value that exists but is not data reads as no value, the same as an absent key.
    if (!value || !value->data()) return std::nullopt;
    return *value->data();
}

double GlimmetsPersistBridge::doubleValue(std::string_view canonicalKey, std::string_view legacyKey,
                                          PreferencesSuite& suite) {
    const auto value = object(canonicalKey, legacyKey, suite);
    // Only stored numbers count: a text that happens to hold digits is not a number here.
    if (!value || !value->isNumber()) return 0.0;
    return value->numberValue().value_or(0.0);
}

std::int64_t GlimmetsPersistBridge::integerValue(std::string_view canonicalKey, std::string_view legacyKey,
                                                 PreferencesSuite& suite) {
    const auto value = object(canonicalKey, legacyKey, suite);
    if (!value) return 0;
    // A double 3.0 reads 3; text, data and 2.5 read 0, which callers cannot tell apart from an
    // absent key.
    return losslessInteger(*value).value_or(0);
}

bool GlimmetsPersistBridge::boolValue(std::string_view canonicalKey, std::string_view legacyKey,
                                      PreferencesSuite& suite) {
    // Presence is tested with contains and the value taken through the suite's boolean reading, so
    // a legacy number or string is written forward as the boolean it reads as, not unchanged as in
    // object.
    if (suite.contains(canonicalKey)) return suite.boolValue(canonicalKey);
    if (!suite.contains(legacyKey)) return false;
    const bool value = suite.boolValue(legacyKey);
    suite.set(canonicalKey, value);
    return value;
}

bool GlimmetsPersistBridge::set(std::optional<PreferenceValue> value, std::string_view canonicalKey,
                                std::string_view legacyKey, PreferencesSuite& suite) {
    if (!value) return removeObject(canonicalKey, legacyKey, suite);
    // The legacy write still runs when the canonical one fails; the first write takes a copy so
    // the value can be moved into the second.
    const bool canonicalWritten = suite.set(canonicalKey, *value);
    const bool legacyWritten = suite.set(legacyKey, std::move(*value));
    return canonicalWritten && legacyWritten;
}

bool GlimmetsPersistBridge::removeObject(std::string_view canonicalKey, std::string_view legacyKey,
                                         PreferencesSuite& suite) {
    // Both removals run with no short-circuit, so a failed canonical removal still clears the
    // legacy key.
    const bool canonicalRemoved = suite.remove(canonicalKey);
    const bool legacyRemoved = suite.remove(legacyKey);
    return canonicalRemoved && legacyRemoved;
}

void GlimmetsPersistBridge::copyLegacyPrefix(PreferencesSuite& suite, std::string_view legacyPrefix,
                                             std::string_view canonicalPrefix) {
    for (const auto& [key, value] : suite.dictionaryRepresentation()) {
        // With legacy prefix "macgrommles" and canonical "desktopglimmets", key
        // "macgrommles.speed" yields twin "desktopglimmets.speed"; keys under other prefixes yield
        // no twin and are skipped.
        const auto twin = GlimmetsPersistPrefixes::canonicalTwin(key, legacyPrefix, canonicalPrefix);
        if (twin && !suite.contains(*twin)) suite.set(*twin, value);
    }
}

std::optional<std::int64_t> GlimmetsPersistBridge::losslessInteger(const PreferenceValue& value) {
    if (value.isDouble()) {
        const double d = std::get<double>(value.storage());
        // The range test excludes 2^63, which does not fit although it is a whole double.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        // Inside the tested range the conversion is exact: 1e18 gives 1000000000000000000.
        return static_cast<std::int64_t>(d);
    }
    // Strings and data never convert here, even when their text is numeric.
    if (value.isInteger() || value.isBool()) return value.integerValue();
    return std::nullopt;
}

}  // namespace glimmets
