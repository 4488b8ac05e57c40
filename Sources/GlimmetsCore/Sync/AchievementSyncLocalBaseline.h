#pragma once

#include "Achievements/AchievementDocumentRead.h"
#include "AchievementSyncActorID.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// This device's sync bookkeeping, kept beside the progress document as "sync-baseline.json".
struct AchievementSyncLocalBaseline {
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::string_view fileName = "sync-baseline.json";

    std::int64_t schemaVersion = currentSchemaVersion;
    std::string actorRawValue;  // the device's actor id; checked on reading, not on writing
    std::int64_t resetGeneration = 0;
    bool localProgressImported = false;
    std::optional<std::string> accountToken;  // absent: bound to no account
    std::optional<std::int64_t> handedOffResetGeneration;
    std::optional<std::vector<std::string>> handedOffUnlockIDs;  // in the order written
    std::optional<std::int64_t> pendingResetGeneration;  // a reset started here, not yet confirmed remotely

    // No value when the raw value is not opaque.
    std::optional<AchievementSyncActorID> actorID() const { return AchievementSyncActorID::fromRawValue(actorRawValue); }

    bool operator==(const AchievementSyncLocalBaseline&) const = default;
};

// `ready` holds the baseline (the revision is always 0: the document has none); `corrupt` covers an
// unreadable file, anything but an object, a missing or mistyped key, a version of 0 or less, and an
// actor id that is not opaque.
using AchievementSyncBaselineRead = AchievementDocumentRead<AchievementSyncLocalBaseline>;

// A baseline document that the local import cannot use; it is never replaced because of it.
class AchievementSyncBaselineError : public std::runtime_error {
public:
    enum class Code { unsupportedSchema, corrupt };

    static AchievementSyncBaselineError unsupportedSchema(std::int64_t version) {
        return AchievementSyncBaselineError(Code::unsupportedSchema, version);
    }
    static AchievementSyncBaselineError corrupt() { return AchievementSyncBaselineError(Code::corrupt, 0); }

    Code code() const { return code_; }
    std::int64_t schemaVersion() const { return schemaVersion_; }  // unsupportedSchema only

    friend bool operator==(const AchievementSyncBaselineError& a, const AchievementSyncBaselineError& b) {
        return a.code_ == b.code_ && a.schemaVersion_ == b.schemaVersion_;
    }

private:
    AchievementSyncBaselineError(Code code, std::int64_t version);

    Code code_;
    std::int64_t schemaVersion_;
};

// The document's bytes: one compact UTF-8 JSON object with sorted keys, absent fields left out.
struct AchievementSyncBaselineDocument {
    using State = AchievementSyncLocalBaseline;
    static constexpr std::string_view fileName = AchievementSyncLocalBaseline::fileName;

    // Throws AchievementDocumentError for text that is not valid UTF-8.
    static std::string encode(const AchievementSyncLocalBaseline& baseline);
    // The version is judged first: 2 or more is `unsupportedSchema` whatever else the document holds.
    // Unknown keys are ignored; a null optional key reads as absent.
    static AchievementSyncBaselineRead decode(std::string_view bytes);
};

// The baseline document as the sync reads and replaces it; the desktop's store on disk is one.
class AchievementSyncBaselineAccess {
public:
    virtual ~AchievementSyncBaselineAccess() = default;
    // Never throws.
    virtual AchievementSyncBaselineRead read() const = 0;
    // Replaces the whole document, unchecked; throws on failure and leaves the old document then.
    virtual void write(const AchievementSyncLocalBaseline& baseline) const = 0;
};

}  // namespace glimmets
