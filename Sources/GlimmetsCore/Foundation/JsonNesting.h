#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// How deep arrays and objects may nest in a JSON document the app reads or writes. Its own documents
// are a few levels deep; anything deeper is damage, refused before any code recurses over it.
inline constexpr int kJsonMaximumNesting = 32;

// True when arrays and objects in `text` nest deeper than `limit` (the outermost counts as one).
// One pass, no recursion; brackets inside strings do not count. Says nothing about whether the
// text is valid JSON.
bool jsonNestsDeeperThan(std::string_view text, int limit = kJsonMaximumNesting);

// One member of a JSON object as raw text: the key with its quotes, the value as written.
struct JsonObjectMemberText {
    std::string_view key;
    std::string_view value;
};

// Splits a document that is one JSON object into the raw texts of its members without decoding the
// values, so that a value that does not decode costs that member only. No value when the text is not
// one object (another value, truncated, text after it) or nests deeper than `limit`. A member whose
// value is malformed inside balanced brackets is still returned; decoding it is the caller's part.
std::optional<std::vector<JsonObjectMemberText>> splitJsonObjectMembers(std::string_view text,
                                                                       int limit = kJsonMaximumNesting);

}  // namespace glimmets
