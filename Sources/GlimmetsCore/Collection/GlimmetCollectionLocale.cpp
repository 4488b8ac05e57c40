/*
 * Answers each locale question through the application's function when one is set, and otherwise
 * falls back to the English default or to ASCII-lowercased comparison and substring search.
 */
#include "GlimmetCollectionLocale.h"

#include "Foundation/UnicodeText.h"

namespace glimmets {

std::string GlimmetCollectionLocale::localized(const GlimmetLocalizedText& text) const {
    return lookup ? lookup(text) : text.englishDefault;
}

int GlimmetCollectionLocale::compareNames(std::string_view lhs, std::string_view rhs) const {
    if (nameOrder) return nameOrder(lhs, rhs);
    return UnicodeText::asciiLowercased(lhs).compare(UnicodeText::asciiLowercased(rhs));
}

bool GlimmetCollectionLocale::contains(std::string_view text, std::string_view query) const {
    if (textContains) return textContains(text, query);
    // An empty query is found in every text, because find of an empty string returns 0 rather than
    // npos.
    return UnicodeText::asciiLowercased(text).find(UnicodeText::asciiLowercased(query)) != std::string::npos;
}

}  // namespace glimmets
