#pragma once

#include "Foundation/PreferenceValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The stored form shared by the user's picks (favourites, recents, the Surprise Me ring):
// {"version": 1, "speciesIds": [...]}, and the id list rules they all follow.
namespace GlimmetPickRecord {

inline constexpr std::int64_t schemaVersion = 1;
inline constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// White space and line breaks removed from both ends; inner characters untouched.
std::string trimmedId(std::string_view id);

// Each id trimmed; blank ids and repeats dropped (the first occurrence keeps its place); the walk
// stops once `limit` ids were taken.
std::vector<std::string> normalized(const std::vector<std::string>& ids, std::size_t limit = unlimited);

enum class DecodeStatus {
    missing,             // absent or empty data
    ready,               // version 1 with a list of strings
    corrupt,             // not JSON, or not the record's shape
    unsupportedVersion,  // a well-formed record of another version
};

struct Decoded {
    DecodeStatus status = DecodeStatus::missing;
    std::vector<std::string> speciesIds;  // as stored (not yet normalised); empty unless ready
};

// Keys other than "version" and "speciesIds" are ignored.
Decoded decode(const std::optional<PreferenceValue::Data>& data);
// The stored ids of a ready record; none for anything else (the records' never-failing decode).
std::vector<std::string> readySpeciesIds(const std::optional<PreferenceValue::Data>& data);
// Empty data when the list cannot be encoded (text that is not UTF-8); callers must not store that.
PreferenceValue::Data encode(const std::vector<std::string>& speciesIds);

}  // namespace GlimmetPickRecord

}  // namespace glimmets
