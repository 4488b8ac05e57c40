/*
 * Three text steps for loose name matching that callers chain: trim first, then lower-case, then
 * turn blanks and underscores into hyphens, as RepairDroneClipPreviewIdentity::resolve does.
 */
#include "LooseSpeciesName.h"

#include <algorithm>

namespace glimmets {

namespace {

// Only these six ASCII bytes count as whitespace; a byte outside ASCII, such as part of a no-break
// space, is kept by trimming.
bool isWhitespaceOrNewline(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view trimmedWhitespace(std::string_view text) {
    while (!text.empty() && isWhitespaceOrNewline(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhitespaceOrNewline(text.back())) text.remove_suffix(1);
    return text;
}

std::string asciiLowercased(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string hyphenatedSeparators(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), ' ', '-');
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

}  // namespace glimmets
