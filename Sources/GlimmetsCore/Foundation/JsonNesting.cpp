/*
 * Scans JSON text without building a tree: one function measures bracket nesting, the other cuts a
 * top-level object into raw member texts. Both use skipString to step over quoted strings with
 * backslash escapes, so brackets, commas and braces inside strings never count. Neither decodes
 * values; they find structure so that deep or damaged documents are refused before recursive code
 * runs.
 */
#include "JsonNesting.h"

#include <cstddef>

namespace glimmets {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Index just past the string that opens at `at` (a quote), or npos when it never closes.
std::size_t skipString(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // A backslash skips the next character, so an escaped quote does not close the string; a
        // backslash at the very end steps past the text and the string reports no close.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

}  // namespace

bool jsonNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = skipString(text, i);
            // An unterminated string ends the scan with false, whatever depth was reached before
            // it.
            if (end == std::string_view::npos) return false;
            // Set to end - 1 because the loop's ++i then lands just past the closing quote.
            i = end - 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::optional<std::vector<JsonObjectMemberText>> splitJsonObjectMembers(std::string_view text, int limit) {
    std::vector<JsonObjectMemberText> members;
    std::size_t i = skipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return std::nullopt;
    i = skipSpace(text, i + 1);
    if (i < text.size() && text[i] == '}') {
        // "{}" yields an empty list, but only when nothing but whitespace follows it.
        return skipSpace(text, i + 1) == text.size() ? std::optional(members) : std::nullopt;
    }
    while (true) {
        if (i >= text.size() || text[i] != '"') return std::nullopt;
        const std::size_t keyEnd = skipString(text, i);
        if (keyEnd == std::string_view::npos) return std::nullopt;
        // The key keeps its quotes and any escapes, undecoded.
        const std::string_view key = text.substr(i, keyEnd - i);
        i = skipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return std::nullopt;
        i = skipSpace(text, i + 1);

        // The value runs to the first comma or closing brace outside its own brackets and strings.
        const std::size_t valueStart = i;
        // Starting at 1 counts the enclosing object, so with limit 32 a member value may open at
        // most 31 further levels.
        int depth = 1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            // Only at the object's own level does a comma or brace end the value: in
            // {"a":[1,2],"b":3} the comma inside the array is passed over.
            if (depth == 1 && (c == ',' || c == '}')) break;
            if (c == '"') {
                const std::size_t end = skipString(text, i);
                if (end == std::string_view::npos) return std::nullopt;
                i = end - 1;
            } else if (c == '[' || c == '{') {
                if (++depth > limit) return std::nullopt;
            } else if ((c == ']' || c == '}') && depth > 1) {
                --depth;
            }
        }
        // Running out of text before a comma or closing brace means the object was truncated.
        if (i >= text.size()) return std::nullopt;
        std::size_t valueEnd = i;
        while (valueEnd > valueStart && isSpace(text[valueEnd - 1])) --valueEnd;
        members.push_back({key, text.substr(valueStart, valueEnd - valueStart)});
        if (text[i] == '}') return skipSpace(text, i + 1) == text.size() ? std::optional(members) : std::nullopt;
        // After a comma the loop expects another key, so a trailing comma as in {"a":1,} fails at
        // the quote test.
        i = skipSpace(text, i + 1);
    }
}

}  // namespace glimmets
