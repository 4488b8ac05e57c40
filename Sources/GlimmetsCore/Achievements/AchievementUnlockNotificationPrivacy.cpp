/*
 * Tests a built notification against its disclosure and the catalogue, and produces the only log
 * line allowed for it. The spoiler check compares the title and body with the fixed copy each
 * disclosure permits. The leak check looks for a secret definition's keys, or their readable
 * words, in the lower-cased text. logSafeDescription takes only the request identifier, the id and
 * the disclosure, so notification copy cannot reach the log.
 */
#include "AchievementUnlockNotificationPrivacy.h"

#include "Foundation/UnicodeText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace glimmets::AchievementUnlockNotificationPrivacy {

namespace {

using Disclosure = AchievementUnlockNotificationDisclosure;
namespace Copy = AchievementUnlockNotificationCopy;

// Each erase is followed by a new search from the same offset, so occurrences are removed anywhere
// in the text, not only as a leading prefix.
std::string removingEvery(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// Splits on the separator and drops empty pieces, so "a..b." gives "a" and "b". The loop runs once
// more with start equal to the size so that the last piece is taken, then stops.
std::vector<std::string> nonEmptyPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The stripped key, its last dotted piece and that piece's hyphenated words, all lower-cased.
std::array<std::string, 3> candidates(std::string_view raw) {
    // For example, "achievement.pack.night-owl.title" strips to "pack.night-owl", whose last piece
    // is "night-owl", with the words "night owl". The markers are removed wherever they appear.
    const std::string stripped =
        removingEvery(removingEvery(removingEvery(std::string(raw), "achievement."), ".title"), ".description");
    const auto pieces = nonEmptyPieces(stripped, '.');
    const std::string last = pieces.empty() ? stripped : pieces.back();
    std::string words;
    for (const auto& word : nonEmptyPieces(last, '-')) {
        if (!words.empty()) words.push_back(' ');
        words += UnicodeText::asciiLowercased(word);
    }
    return {UnicodeText::asciiLowercased(stripped), UnicodeText::asciiLowercased(last), words};
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

// A genericOnly title other than the generic one must have the grouped shape. A generic title with
// any other body fails at once, without the grouped shape being tried.
bool isLockScreenCopySpoilerSafe(const AchievementUnlockNotificationPayload& payload,
                                 const std::optional<AchievementDefinition>& definition) {
    switch (payload.disclosure) {
    case Disclosure::fullAfterUnlock:
        return definition && definition->disclosure == AchievementDisclosure::visible && !payload.title.empty() &&
               payload.body == Copy::fullBody;
    case Disclosure::genericOnly:
        if (payload.title == Copy::genericTitle) return payload.body == Copy::genericBody;
        return !payload.achievementID && endsWith(payload.title, " achievements unlocked") &&
               payload.body == Copy::groupedBody;
    case Disclosure::suppressSystemNotification:
        return payload.title.empty() && payload.body.empty();
    }
    // Reached only for a value outside the three cases.
    return false;
}

bool lockScreenLeaksSecretCatalogCopy(const AchievementUnlockNotificationPayload& payload,
                                      const AchievementDefinition& definition) {
    // Only secret definitions are checked; any other definition can never count as a leak here.
    if (definition.disclosure != AchievementDisclosure::secret) return false;
    const std::string text = UnicodeText::asciiLowercased(payload.title + " " + payload.body);
    for (const std::string_view raw :
         {std::string_view(definition.titleKey.rawValue), std::string_view(definition.descriptionKey.rawValue),
          std::string_view(definition.id.rawValue)}) {
        for (const auto& candidate : candidates(raw)) {
            // Empty candidates would match any text. "secret" would match the generic title
            // "Secret achievement unlocked" once lower-cased; for example, a key
            // "achievement.secret.title" gives "secret" for all three candidates.
            if (!candidate.empty() && candidate != "secret" && text.find(candidate) != std::string::npos) return true;
        }
    }
    return false;
}

// Empty strings are skipped because searching for an empty string always succeeds.
bool messageContainsNotificationCopy(std::string_view message, std::string_view title, std::string_view body) {
    return (!title.empty() && message.find(title) != std::string_view::npos) ||
           (!body.empty() && message.find(body) != std::string_view::npos);
}

// For example, a grouped request with no id and no disclosure gives "achievementUnlockNotification
// id=tuckitglimmets.achievements.unlock.group".
std::string logSafeDescription(std::string_view requestIdentifier, const std::optional<AchievementID>& achievementID,
                               std::optional<AchievementUnlockNotificationDisclosure> disclosure) {
    std::string line = "achievementUnlockNotification id=";
    line += requestIdentifier;
    if (achievementID) line += " achievementId=" + achievementID->rawValue;
    if (disclosure) line += " disclosure=" + std::string(toString(*disclosure));
    return line;
}

}  // namespace glimmets::AchievementUnlockNotificationPrivacy
