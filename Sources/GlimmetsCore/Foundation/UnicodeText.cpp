/*
 * Provides UTF-8 and Unicode scalar helpers: strict and lossy decoding, encoding, whitespace and
 * control tests against fixed code-point range tables, and a count of user-perceived characters.
 * decodeUtf8 and repairedUtf8 both advance by readScalar, which validates one sequence and reports
 * how many bytes to consume. The strict form gives up on the first bad sequence while the lossy
 * one substitutes U+FFFD. characterStarts works on decoded scalars, grouping combining marks,
 * joiner sequences, regional indicator pairs and CR LF into single characters.
 */
#include "UnicodeText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace glimmets {

namespace {

using Range = std::pair<char32_t, char32_t>;

template <std::size_t N>
bool inRanges(const std::array<Range, N>& ranges, char32_t c) {
    // Linear scan over a small list; each range is inclusive at both ends.
    return std::any_of(ranges.begin(), ranges.end(), [c](const Range& r) { return c >= r.first && c <= r.second; });
}

constexpr std::array<Range, 10> whitespace{{
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
}};

constexpr std::array<Range, 23> controlOrFormat{{
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

// Scalars that extend the character before them (the common combining blocks, variation selectors and
// emoji skin-tone modifiers).
constexpr std::array<Range, 9> extending{{
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0100, 0xE01EF}, {0x200C, 0x200C},
}};

constexpr char32_t zeroWidthJoiner = 0x200D;

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

}  // namespace

namespace {

// One scalar read at the front of `text`: its value, or none for an ill-formed sequence, and the bytes it
// takes. An ill-formed sequence takes its longest start that could still have begun a well-formed one
// (at least one byte), so that a lossy reading replaces each broken piece with one U+FFFD.
struct ScalarRead {
    std::optional<char32_t> scalar;
    // Never zero, so a loop that removes this many bytes always advances.
    std::size_t length;
};

ScalarRead readScalar(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // ASCII bytes are whole one-byte scalars.
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    char32_t scalar;
    // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out of two-byte leads because they could only encode overlong
        // forms of ASCII.
        length = 2, scalar = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, scalar = lead & 0x0F;
        // After E0 the second byte must be A0..BF, as lower ones would be overlong; after ED it
        // must be 80..9F, keeping out the surrogates D800..DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, scalar = lead & 0x07;
        // After F0 the second byte starts at 90 to keep out overlong forms; after F4 it stops at
        // 8F so the value stays at or below U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {std::nullopt, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // A truncated or wrong continuation reports the k bytes read so far; e.g. E2 82 followed
        // by "A" gives no scalar and length 2, so the "A" is read next.
        if (k >= text.size()) return {std::nullopt, k};
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return {std::nullopt, k};
        // Each continuation adds six bits: E2 82 AC gives ((2 << 6) | 2) << 6 | 0x2C = 0x20AC.
        scalar = (scalar << 6) | (next & 0x3F);
    }
    return {scalar, length};
}

}  // namespace

std::optional<std::u32string> UnicodeText::decodeUtf8(std::string_view text) {
    std::u32string out;
    // Reserving the byte count suffices, since each scalar takes at least one byte.
    out.reserve(text.size());
    while (!text.empty()) {
        const auto read = readScalar(text);
        // One bad sequence anywhere fails the whole decode.
        if (!read.scalar) return std::nullopt;
        out.push_back(*read.scalar);
        text.remove_prefix(read.length);
    }
    return out;
}

std::string UnicodeText::repairedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto read = readScalar(text);
        // A well-formed sequence is copied as its original bytes; a broken piece of any length
        // becomes the three bytes of U+FFFD.
        out.append(read.scalar ? text.substr(0, read.length) : std::string_view("\xEF\xBF\xBD"));
        text.remove_prefix(read.length);
    }
    return out;
}

std::string UnicodeText::encodeUtf8(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    // The length follows the scalar's size: below 0x80 one byte, below 0x800 two, below 0x10000
    // three, else four; e.g. U+00E9 becomes C3 A9.
    for (char32_t c : scalars) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool UnicodeText::isWhitespaceOrNewline(char32_t scalar) { return inRanges(whitespace, scalar); }

bool UnicodeText::isControlOrFormat(char32_t scalar) { return inRanges(controlOrFormat, scalar); }

std::vector<std::size_t> UnicodeText::characterStarts(std::u32string_view scalars) {
    std::vector<std::size_t> starts;
    // joinNext makes the scalar after a zero-width joiner part of the current character;
    // pendingRegionalIndicator marks an unpaired flag half so that the next one pairs with it.
    bool joinNext = false;
    bool pendingRegionalIndicator = false;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const char32_t c = scalars[i];
        if (c == zeroWidthJoiner) {
            if (starts.empty()) starts.push_back(i);  // a leading joiner stands alone
            joinNext = true;
            pendingRegionalIndicator = false;
            continue;
        }
        // An extending scalar joins the character before it, but one at the very start opens a
        // character of its own.
        if (inRanges(extending, c) && !starts.empty()) continue;
        if (joinNext) {
            joinNext = false;
            continue;
        }
        if (isRegionalIndicator(c)) {
            // Regional indicators pair off two by two: four in a row give two characters, and
            // three also give two.
            if (pendingRegionalIndicator) {
                pendingRegionalIndicator = false;
                continue;
            }
            pendingRegionalIndicator = true;
        } else {
            pendingRegionalIndicator = false;
        }
        // A carriage return and line feed pair is one character.
        if (c == U'\n' && i > 0 && scalars[i - 1] == U'\r') continue;
        // Reached by each scalar that begins a character; e.g. "a\r\nb" gives starts 0, 1 and 3.
        starts.push_back(i);
    }
    return starts;
}

// Counts by building the full start list.
std::size_t UnicodeText::characterCount(std::u32string_view scalars) { return characterStarts(scalars).size(); }

// Only A to Z change; bytes of multibyte UTF-8 sequences are all 0x80 or above and stay as they
// are.
std::string UnicodeText::asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::u32string_view UnicodeText::trimmedWhitespaceAndNewlines(std::u32string_view scalars) {
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isWhitespaceOrNewline(scalars[begin])) ++begin;
    while (end > begin && isWhitespaceOrNewline(scalars[end - 1])) --end;
    // Returns a view into the caller's scalars, valid only while they are; an all-whitespace input
    // gives an empty view.
    return scalars.substr(begin, end - begin);
}

}  // namespace glimmets
