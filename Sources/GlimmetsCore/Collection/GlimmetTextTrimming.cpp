/*
 * Trims Unicode whitespace from both ends by decoding UTF-8 to scalars and encoding again;
 * undecodable input returns unchanged.
 */
#include "GlimmetTextTrimming.h"

#include "Foundation/UnicodeText.h"

namespace glimmets {

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    const std::optional<std::u32string> scalars = UnicodeText::decodeUtf8(text);
    if (!scalars) return std::string(text);
    return UnicodeText::encodeUtf8(UnicodeText::trimmedWhitespaceAndNewlines(*scalars));
}

}  // namespace glimmets
