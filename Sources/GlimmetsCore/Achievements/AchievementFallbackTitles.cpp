/*
 * Gives English achievement titles from a fixed table of known ids, or builds one from a dotted
 * name by splitting it into words and capitalising each. The helpers change letter case for ASCII
 * only and split text into views into the caller's string, so each piece must be used while that
 * text is still alive. Both title overloads try the fixed table first. Failing that, one derives
 * the title from the id and the other from the title key with its fixed parts stripped.
 */
#include "AchievementFallbackTitles.h"

#include "AchievementCatalog.h"

#include <utility>
#include <vector>

namespace glimmets::AchievementFallbackTitles {

namespace {

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
char upper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits at every separator and drops empty pieces, so "a..b." gives "a" and "b", and an empty
// text gives none. The bound start <= size lets the piece after the last separator be taken, and
// start = size + 1 ends the loop.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// "firstCannonFire" is "first", "Cannon", "Fire".
std::vector<std::string_view> caseWords(std::string_view part) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Splits only where a lower-case letter is followed by an upper-case one, so runs of capitals
    // and digits stay in one word: "ABCDef" is a single word.
    for (std::size_t i = 1; i < part.size(); ++i) {
        if (isLower(part[i - 1]) && isUpper(part[i])) {
            words.push_back(part.substr(start, i - start));
            start = i;
        }
    }
    words.push_back(part.substr(start));
    return words;
}

std::string capitalised(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) out.push_back(i == 0 ? upper(word[i]) : lower(word[i]));
    return out;
}

// Removes the occurrences of `part` found left to right in the text as it stands; pieces that meet
// after a removal are not searched again.
std::string removingEvery(std::string_view text, std::string_view part) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, start)) {
        out.append(text.substr(start, at - start));
        start = at + part.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::optional<std::string> knownTitle(const AchievementID& id) {
    // Built once on first use and searched from the top.
    static const std::vector<std::pair<AchievementID, std::string>> table{
        {AchievementCatalog::firstLandingID, "First Landing"},
        {AchievementCatalog::repeatedLandingID, "Repeated Landing"},
        {AchievementCatalog::firstSplatID, "First Splat"},
        {AchievementCatalog::repeatedSplatID, "Repeated Splat"},
        {AchievementCatalog::firstSleeperLandingID, "First Sleeper Landing"},
        {AchievementCatalog::repeatedSleeperLandingID, "Repeated Sleeper Landing"},
        {AchievementCatalog::dragonHatchedID, "Hatched"},
        {AchievementCatalog::dragonReachedAdultID, "Reached Adult"},
        {AchievementCatalog::dididaTrexFledID, "T-Rex Fled"},
        {AchievementCatalog::ziraMealID, "Finished Meal"},
        {AchievementCatalog::ameExtendedSwordID, "Extended Sword"},
    };
    for (const auto& [known, title] : table) {
        if (known == id) return title;
    }
    return std::nullopt;
}

std::string derivedTitle(std::string_view name) {
    const auto pieces = nonEmptyPieces(name, '.');
    // A name made only of dots has no pieces and is used whole: "..." gives the title "...", and
    // an empty name gives an empty title.
    const std::string_view last = pieces.empty() ? name : pieces.back();
    std::string title;
    for (const std::string_view part : nonEmptyPieces(last, '-')) {
        for (const std::string_view word : caseWords(part)) {
            if (!title.empty()) title.push_back(' ');
            title += capitalised(word);
        }
    }
    return title;
}

std::string title(const AchievementID& id) {
    if (auto known = knownTitle(id)) return *std::move(known);
    return derivedTitle(id.rawValue);
}

std::string title(const AchievementID& id, const LocalizedContentID& titleKey) {
    if (auto known = knownTitle(id)) return *std::move(known);
    // Example: "achievement.circus.firstCannonFire.title" loses "achievement." and then ".title",
    // leaving "circus.firstCannonFire". A key like "achievement..title" first becomes ".title" and
    // then an empty stem.
    const std::string stem = removingEvery(removingEvery(titleKey.rawValue, "achievement."), ".title");
    // A stem with no non-empty dotted piece would derive a blank or dot-only title, so the raw id
    // is returned instead.
    if (nonEmptyPieces(stem, '.').empty()) return id.rawValue;
    return derivedTitle(stem);
}

}  // namespace glimmets::AchievementFallbackTitles
