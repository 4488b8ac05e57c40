#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The few Unicode rules that validated outside text needs: strict UTF-8, white space, control and
// format characters, and a count of characters as a reader sees them.
namespace UnicodeText {

// No value for malformed UTF-8 (overlong forms, surrogates, values above U+10FFFF, truncated sequences).
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view scalars);
// The text with every ill-formed piece replaced by U+FFFD (one for each longest start of a sequence that
// cannot complete, or for each stray byte); well-formed text comes back unchanged.
std::string repairedUtf8(std::string_view text);

// White space and line breaks (the Unicode White_Space property).
bool isWhitespaceOrNewline(char32_t scalar);
// General categories Cc and Cf.
bool isControlOrFormat(char32_t scalar);

// Characters as a reader counts them: combining marks, variation selectors and emoji modifiers belong to
// the character before them, a zero-width joiner joins its neighbours, and two regional indicators make
// one flag.
std::size_t characterCount(std::u32string_view scalars);
// Where each of those characters begins (indices into the scalars); as many entries as characterCount.
std::vector<std::size_t> characterStarts(std::u32string_view scalars);

// "A" to "Z" turned into "a" to "z"; every other byte is kept (case-insensitive tests of ASCII words).
std::string asciiLowercased(std::string_view text);

// White space and line breaks removed from both ends.
std::u32string_view trimmedWhitespaceAndNewlines(std::u32string_view scalars);

}  // namespace UnicodeText

}  // namespace glimmets
