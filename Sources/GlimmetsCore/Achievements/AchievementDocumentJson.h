#pragma once

// JSON plumbing shared by the achievement document codecs. Included by their sources only, so that
// nlohmann stays out of the public headers.

#include "AchievementDocumentRead.h"
#include "AchievementIdentity.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets::AchievementDocumentJson {

using Json = nlohmann::json;

// An integer member that fits 64 signed bits; no value when absent or of another type.
std::optional<std::int64_t> int64Member(const Json& object, std::string_view key);

// A list of strings; no value when absent, null, or of another shape.
std::optional<std::vector<std::string>> stringListMember(const Json& object, std::string_view key);

// Absent and null both mean "no value" for optional members.
bool isAbsent(const Json& object, std::string_view key);

// RFC 3339 UTC text in whole seconds ("2026-03-01T08:15:00Z"); the fraction of a second is dropped.
// Throws AchievementDocumentError for a date outside the years 0000 to 9999.
std::string rfc3339(AchievementDate date);

// The internet date-time form without fractional seconds, "Z" or a "+hh:mm" offset; anything else gives
// no value.
std::optional<AchievementDate> parseRfc3339(std::string_view text);

// Compact text with sorted keys. Throws AchievementDocumentError when a string is not valid UTF-8.
std::string encode(const Json& document);

// Parses the bytes, probes the schema version and hands a document of the current version to
// `decodeCurrent`, which gives the state or no value when the document does not decode.
template <class State, class DecodeCurrent>
AchievementDocumentRead<State> decode(std::string_view bytes, std::int64_t currentVersion,
                                      DecodeCurrent&& decodeCurrent) {
    using Read = AchievementDocumentRead<State>;
    const Json document = parseJsonDocument<Json>(bytes);
    if (document.is_discarded() || !document.is_object()) return Read::corrupt();
    const auto version = int64Member(document, "schemaVersion");
    if (!version || *version <= 0) return Read::corrupt();
    if (*version > currentVersion) return Read::unsupportedSchema(*version);
    const auto revision = int64Member(document, "revision");
    if (!revision) return Read::corrupt();
    std::optional<State> state = decodeCurrent(document);
    if (!state) return Read::corrupt();
    return Read::ready(std::move(*state), *revision);
}

}  // namespace glimmets::AchievementDocumentJson
