/*
 * Reads and writes the roster document through GlimmetsPersistBridge under the canonical and
 * legacy keys. read sorts the stored value into missing, corrupt or ready. Both load and save pass
 * the roster through GlimmetPersistV2::sanitized. save encodes first, then moves any undecodable
 * stored document aside, and only then writes. A corrupt value is therefore overwritten only after
 * its copy has been kept.
 */
#include "GlimmetPersistStore.h"

#include "Foundation/GlimmetsPersistBridge.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/Log.h"
#include "Shell/GlimmetPreferenceAside.h"

#include <string_view>

namespace glimmets {

namespace {

constexpr std::string_view component = "GlimmetPersistStore";

// Views the bytes as text without copying them, so the view is valid only while the data lives.
std::string_view textOf(const PreferenceValue::Data& data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

}  // namespace

const std::string& GlimmetPersistStore::key() {
    static const std::string k = GlimmetsPersistPrefixes::macKey("persist.v2");
    return k;
}

const std::string& GlimmetPersistStore::legacyKey() {
    static const std::string k = GlimmetsPersistPrefixes::legacyMacKey("persist.v2");
    return k;
}

GlimmetPersistStore::ReadResult GlimmetPersistStore::read() const {
    ReadResult result;
    auto stored = GlimmetsPersistBridge::object(key(), legacyKey(), defaults_);
    if (!stored) return result;
    const PreferenceValue::Data* data = stored->data();
    // A stored value that is not data counts as corrupt, the same as one whose JSON fails to
    // decode.
    auto decoded = data ? GlimmetPersistSnapshot::decodeJson(textOf(*data)) : std::nullopt;
    if (!decoded) {
        result.status = ReadStatus::corrupt;
        result.stored = std::move(stored);
        return result;
    }
    result.status = ReadStatus::ready;
    result.snapshot = std::move(*decoded);
    return result;
}

GlimmetPersistSnapshot GlimmetPersistStore::load() const {
    ReadResult result = read();
    // Missing and corrupt documents both yield a default snapshot, so callers cannot tell them
    // apart here.
    if (result.status != ReadStatus::ready) return GlimmetPersistSnapshot{};
    return GlimmetPersistV2::sanitized(result.snapshot);
}

bool GlimmetPersistStore::keepCorruptDocumentAside() {
    ReadResult current = read();
    // With nothing corrupt stored, there is nothing to keep and save may go on.
    if (current.status != ReadStatus::corrupt) return true;
    // The clock's current time goes to the aside copy, and the returned name is logged.
    const auto aside = GlimmetPreferenceAside::keep(defaults_, key(), "corrupt", *current.stored, now_());
    if (!aside) {
        logLine(component, "persist.v2 does not decode and could not be kept aside; the roster is not saved");
        return false;
    }
    logLine(component, "persist.v2 does not decode; kept it as " + *aside);
    return true;
}

bool GlimmetPersistStore::save(const GlimmetPersistSnapshot& snapshot) {
    // Encoding comes before the aside step, so a roster that cannot be encoded returns false
    // without touching the stored document.
    auto encoded = GlimmetPersistV2::sanitized(snapshot).encodedJson();
    if (!encoded) {
        logLine(component, "persist.v2 not written: the roster holds a number that cannot be encoded");
        return false;
    }
    if (!keepCorruptDocumentAside()) return false;
    PreferenceValue::Data data(encoded->begin(), encoded->end());
    if (!GlimmetsPersistBridge::set(PreferenceValue(std::move(data)), key(), legacyKey(), defaults_)) {
        logLine(component, "persist.v2 not written: the preferences refused the write");
        return false;
    }
    return true;
}

}  // namespace glimmets
