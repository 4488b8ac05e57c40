#pragma once

#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetPersistSnapshot.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// The persisted desktop roster: one JSON document under "persist.v2" (canonical and legacy prefix).
// A stored document that cannot be decoded is never silently replaced: before the next save writes a
// new roster, the old value is copied to "desktopglimmets.persist.v2.corrupt-<UTC timestamp>" and logged.
class GlimmetPersistStore {
public:
    enum class ReadStatus { ready, missing, corrupt };
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        GlimmetPersistSnapshot snapshot;        // ready: as stored, not yet sanitized
        std::optional<PreferenceValue> stored;  // corrupt: the value that failed to decode
    };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static const std::string& key();
    static const std::string& legacyKey();

    explicit GlimmetPersistStore(PreferencesSuite& defaults, Clock now = std::chrono::system_clock::now)
        : defaults_(defaults), now_(std::move(now)) {}

    // Tells a missing document from one that does not decode.
    ReadResult read() const;
    // The stored roster, sanitized; an empty version-2 roster when nothing usable is stored.
    GlimmetPersistSnapshot load() const;
    // Sanitized, encoded and written under both keys. False (and nothing written) when the roster
    // cannot be encoded or the suite refuses a write.
    bool save(const GlimmetPersistSnapshot& snapshot);

private:
    bool keepCorruptDocumentAside();

    PreferencesSuite& defaults_;
    Clock now_;
};

}  // namespace glimmets
