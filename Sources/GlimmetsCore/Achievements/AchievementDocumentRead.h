#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace glimmets {

enum class AchievementDocumentReadStatus {
    ready,              // decoded at the current schema version
    unsupportedSchema,  // a newer schema; the document must be left as it is
    missing,            // no file
    corrupt,            // unreadable, not JSON, no usable schema version, or not decodable
};

// The outcome of reading one achievement document ("progress.json", "presentation.json").
template <class State>
struct AchievementDocumentRead {
    AchievementDocumentReadStatus status = AchievementDocumentReadStatus::missing;
    State state{};                  // ready only
    std::int64_t revision = 0;      // ready only
    std::int64_t schemaVersion = 0;  // unsupportedSchema only

    static AchievementDocumentRead ready(State state, std::int64_t revision) {
        return {AchievementDocumentReadStatus::ready, std::move(state), revision, 0};
    }
    static AchievementDocumentRead unsupportedSchema(std::int64_t version) {
        return {AchievementDocumentReadStatus::unsupportedSchema, State{}, 0, version};
    }
    static AchievementDocumentRead missing() { return {}; }
    static AchievementDocumentRead corrupt() { return {AchievementDocumentReadStatus::corrupt, State{}, 0, 0}; }

    bool isReady() const { return status == AchievementDocumentReadStatus::ready; }
    bool operator==(const AchievementDocumentRead&) const = default;
};

// A document could not be encoded or stored; the message names the file and the cause.
class AchievementDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A document of a newer schema stands in the way of a reset; it is left untouched.
class AchievementUnsupportedSchemaError : public AchievementDocumentError {
public:
    explicit AchievementUnsupportedSchemaError(std::int64_t version)
        : AchievementDocumentError("the document has schema version " + std::to_string(version) +
                                   ", newer than this version understands"),
          schemaVersion(version) {}

    std::int64_t schemaVersion;
};
using AchievementProgressStoreError = AchievementUnsupportedSchemaError;
using AchievementPresentationStoreError = AchievementUnsupportedSchemaError;

}  // namespace glimmets
