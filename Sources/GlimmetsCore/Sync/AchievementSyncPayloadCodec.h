#pragma once

#include "Achievements/AchievementDocumentRead.h"
#include "AchievementSyncSnapshot.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmets {

// A well-formed payload whose content cannot make a snapshot: an empty or repeated id, an unknown kind,
// a boolean without "onceSatisfied", an actor that is not opaque or one listed twice.
class AchievementSyncPayloadError : public std::runtime_error {
public:
    enum class Code { corrupt };

    explicit AchievementSyncPayloadError(Code code = Code::corrupt)
        : std::runtime_error("the achievement sync payload is corrupt"), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

// Bytes that are not a payload document at all: malformed JSON, a missing key, a value of the wrong
// type, a number that is not an exact 64-bit integer, or a date that does not read.
class AchievementSyncPayloadDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON text of a snapshot as it travels between devices: compact UTF-8, sorted keys, records sorted
// by id, "/" written as "\/", and RFC 3339 UTC dates in whole seconds. Equal snapshots give identical
// bytes. Only what a well-formed snapshot needs is checked here; the validator judges the values.
namespace AchievementSyncPayloadCodec {

// Throws AchievementDocumentError for text that is not valid UTF-8 or a date outside the years 0000 to
// 9999, neither of which a validated snapshot holds.
std::string encode(const AchievementSyncSnapshot& snapshot);

// Throws AchievementSyncPayloadDecodingError or AchievementSyncPayloadError; nothing partial is returned.
AchievementSyncSnapshot decode(std::string_view bytes);

}  // namespace AchievementSyncPayloadCodec

}  // namespace glimmets
