/*
 * Brings the companion's preferences up to the current schema version. apply works on a live
 * suite, and migrate works on a map of a suite's contents and returns it. Both read the version
 * from the current key, fall back to the older key, then to 0, and run the steps as a chain. Each
 * step raises the local version, so the following step runs in the same call. A suite at version 4
 * or above goes through no step.
 */
#include "TuckitPersistSchema.h"

#include "Foundation/GlimmetsAppGroupDefaults.h"
#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"

#include <array>
#include <climits>
#include <optional>

namespace glimmets::TuckitPersistSchema {

namespace {

namespace Prefixes = GlimmetsPersistPrefixes;

// Tried in this order; the first key present supplies the value.
constexpr std::array<std::string_view, 2> olderVisibilityKeys{Prefixes::systemGrommleVisible,
                                                             Prefixes::systemGrommleVisibleLegacy};

// Only an integer counts; a version of another type is absent.
std::optional<int> integerVersion(const std::optional<PreferenceValue>& value) {
    if (!value || !value->isInteger()) return std::nullopt;
    const std::int64_t version = *value->integerValue();
    // An integer outside int's range counts as no version, so the lookup falls back to the older
    // key or to 0.
    if (version < INT_MIN || version > INT_MAX) return std::nullopt;
    return static_cast<int>(version);
}

std::optional<PreferenceValue> find(const std::map<std::string, PreferenceValue>& values, std::string_view key) {
    const auto found = values.find(std::string(key));
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void setVersion(std::map<std::string, PreferenceValue>& values, std::string_view key, int version) {
    values[std::string(key)] = PreferenceValue(static_cast<std::int64_t>(version));
}

}  // namespace

int schemaVersion(const PreferencesSuite& suite) {
    if (const auto version = integerVersion(suite.object(versionKey))) return *version;
    return integerVersion(suite.object(legacyVersionKey)).value_or(0);
}

int schemaVersion(const std::map<std::string, PreferenceValue>& values) {
    if (const auto version = integerVersion(find(values, versionKey))) return *version;
    return integerVersion(find(values, legacyVersionKey)).value_or(0);
}

void apply(PreferencesSuite& suite, PreferencesSuiteProvider& provider) {
    int version = schemaVersion(suite);
    // Later steps write only the current key; the first step marks the older key instead.
    const auto setVersion = [&suite](int to) { suite.set(versionKey, PreferenceValue(static_cast<std::int64_t>(to))); };
    // No readable version, including a negative one, is treated as version 1. The older key gets 1
    // only when it is absent, so a value of another type stored there is left in place.
    if (version <= 0) {
        if (!suite.contains(legacyVersionKey)) suite.set(legacyVersionKey, PreferenceValue(std::int64_t{1}));
        version = 1;
    }
    if (version == 1) {
        GlimmetsPersistBridge::copyLegacyPrefix(suite, Prefixes::legacyTuckit, Prefixes::tuckit);
        // The assignment records the new version and also advances the local one, so the step for
        // 2 runs next.
        setVersion(version = 2);
    }
    if (version == 2) {
        GlimmetsAppGroupDefaults::migrateSharedStorage(provider);
        setVersion(version = 3);
    }
    if (version == 3) {
        // An existing current visibility flag is never overwritten. Otherwise the first older key
        // present is copied, read as a bool.
        if (!suite.contains(Prefixes::systemGlimmetVisible)) {
            for (const std::string_view older : olderVisibilityKeys) {
                if (!suite.contains(older)) continue;
                suite.set(Prefixes::systemGlimmetVisible, PreferenceValue(suite.boolValue(older)));
                break;
            }
        }
        setVersion(version = 4);
    }
}

std::map<std::string, PreferenceValue> migrate(std::map<std::string, PreferenceValue> values) {
    int version = schemaVersion(values);
    if (version <= 0) {
        setVersion(values, legacyVersionKey, 1);
        version = 1;
    }
    if (version == 1) {
        // Twins are gathered in a separate map and merged afterwards, so the loop sees only the
        // original keys. A twin is added only where that current key is missing, so existing
        // values win.
        std::map<std::string, PreferenceValue> copied;
        for (const auto& [key, value] : values) {
            const auto twin = Prefixes::canonicalTwin(key, Prefixes::legacyTuckit, Prefixes::tuckit);
            if (twin && !values.contains(*twin)) copied.emplace(*twin, value);
        }
        // Every node moves, because no key in copied is already in values.
        values.merge(copied);
        setVersion(values, versionKey, version = 2);
    }
    // In the map form no data moves for this step; only the version advances to 3.
    if (version == 2) setVersion(values, versionKey, version = 3);
    if (version == 3) {
        if (!values.contains(std::string(Prefixes::systemGlimmetVisible))) {
            for (const std::string_view older : olderVisibilityKeys) {
                if (const auto value = find(values, older)) {
                    // The older value is copied exactly as stored, whatever its type.
                    values[std::string(Prefixes::systemGlimmetVisible)] = *value;
                    break;
                }
            }
        }
        setVersion(values, versionKey, version = 4);
    }
    return values;
}

}  // namespace glimmets::TuckitPersistSchema
