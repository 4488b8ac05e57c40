#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

// A visible text: its key in the "Localizable" table, the English default and the note for translators.
struct GlimmetLocalizedText {
    std::string key;
    std::string englishDefault;
    std::string comment;

    bool operator==(const GlimmetLocalizedText&) const = default;
};

// What the collection needs of the user's language and locale. The application supplies its string
// table and its locale's collation; a member left empty falls back to the English default and to
// ASCII case folding, so the rules stay usable (and testable) without a locale at hand.
struct GlimmetCollectionLocale {
    // The translation of the text, or its English default when the key has none.
    std::function<std::string(const GlimmetLocalizedText&)> lookup;
    // Case-insensitive order of two display names in the user's locale (diacritics count):
    // negative, zero or positive.
    std::function<int(std::string_view, std::string_view)> nameOrder;
    // Whether `text` holds `query` anywhere, case-insensitively in the user's locale, without folding
    // diacritics.
    std::function<bool(std::string_view text, std::string_view query)> textContains;

    std::string localized(const GlimmetLocalizedText& text) const;
    int compareNames(std::string_view lhs, std::string_view rhs) const;
    bool contains(std::string_view text, std::string_view query) const;
};

}  // namespace glimmets
