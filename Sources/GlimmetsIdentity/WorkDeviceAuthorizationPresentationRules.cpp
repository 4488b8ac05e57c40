/*
 * Implements the presentation rules. One table gives each last-used phrase its wording in both
 * directions. Label normalisation trims the label and throws invalidLabel for any text it refuses.
 * The three isCurrentDevice overloads all call the field-wise one. The last-used helpers limit how
 * often a use is recorded and turn calendar days into a phrase or a day count.
 */
#include "WorkDeviceAuthorizationPresentationRules.h"

#include "IdentityFailure.h"
#include "IdentityText.h"
#include "WorkDeviceManagedAuthorization.h"

#include "Foundation/RawValueTable.h"
#include "Foundation/UnicodeText.h"

#include <algorithm>

namespace glimmets {

namespace Rules = WorkDeviceAuthorizationPresentationRules;

namespace {
// Both rawValue and lastUsedPhraseFromRawValue read this one table, so a change to the wording
// here changes both directions.
constexpr RawValueTable<Rules::LastUsedPhrase, 3> phrases{{
    {Rules::LastUsedPhrase::usedToday, "Used today"},
    {Rules::LastUsedPhrase::usedRecently, "Used recently"},
    {Rules::LastUsedPhrase::notUsedSinceAuthorization, "Not used since authorization"},
}};

// Never returns: fail throws WorkDeviceManagedAuthorizationError::invalidLabel.
[[noreturn]] void invalidLabel() { fail(WorkDeviceManagedAuthorizationError::invalidLabel); }
}  // namespace

std::string_view Rules::rawValue(LastUsedPhrase phrase) { return rawValueOf(phrases, phrase); }

std::optional<Rules::LastUsedPhrase> Rules::lastUsedPhraseFromRawValue(std::string_view text) {
    return caseForRawValue(phrases, text);
}

std::optional<std::string> Rules::normalizeDisplayLabel(const std::optional<std::string>& label) {
    if (!label) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(*label);
    // Malformed UTF-8 throws, while a missing label returns none.
    if (!scalars) invalidLabel();
    const auto trimmed = UnicodeText::trimmedWhitespaceAndNewlines(*scalars);
    // A label that is blank after trimming gives none, not an error. For example, "   " gives
    // none.
    if (trimmed.empty()) return std::nullopt;
    const std::string text = UnicodeText::encodeUtf8(trimmed);
    // A label is refused only when both counts exceed the limit. For example, 65 scalars that make
    // up 40 user-perceived characters pass the limit of 64.
    if (trimmed.size() > maximumDisplayLabelLength && IdentityText::characterCount(text) > maximumDisplayLabelLength) {
        invalidLabel();
    }
    // This check runs after trimming. A trailing line break has already been trimmed away, but a
    // tab inside the label still fails.
    if (std::any_of(trimmed.begin(), trimmed.end(), UnicodeText::isControlOrFormat)) invalidLabel();
    return text;
}

bool Rules::isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID, SessionClientClass clientClass,
                            const std::optional<WorkDeviceAuthorizationID>& sourceAuthorizationID,
                            Timestamp expiresAt, std::optional<Timestamp> revokedAt, Timestamp at) {
    // at < expiresAt is strict, matching SessionRecord's expiry rule. A session with no source
    // never equals an authorisation id.
    return clientClass == SessionClientClass::workDevice && !revokedAt && at < expiresAt &&
           sourceAuthorizationID == authorizationID;
}

bool Rules::isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID, const SessionRecord& session,
                            Timestamp at) {
    return isCurrentDevice(authorizationID, session.clientClass, session.sourceAuthorizationID, session.expiresAt,
                           session.revokedAt, at);
}

bool Rules::isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID,
                            const AuthenticatedSessionContext& authenticatedSession, Timestamp at) {
    // Passes nullopt as revokedAt, so only client class, source and expiry decide the result.
    return isCurrentDevice(authorizationID, authenticatedSession.clientClass,
                           authenticatedSession.sourceAuthorizationID, authenticatedSession.expiresAt, std::nullopt,
                           at);
}

bool Rules::shouldUpdateLastUsed(std::optional<Timestamp> currentLastUsedAt, Timestamp at, double minimumInterval) {
    if (!currentLastUsedAt) return true;
    // For example, with a last use at 1000, the instant at 4600 and an interval of 3600, 3600 >=
    // 3600 gives true. An instant before the last use gives a negative difference and false.
    return at.secondsSince1970 - currentLastUsedAt->secondsSince1970 >= minimumInterval;
}

Rules::LastUsedPhrase Rules::lastUsedPhrase(Timestamp createdAt, std::optional<Timestamp> lastUsedAt, Timestamp at,
                                            const IdentityCalendar& calendar) {
    if (!lastUsedAt) return LastUsedPhrase::notUsedSinceAuthorization;
    // A use on the same calendar day wins before any day count is taken.
    if (calendar.isDateInSameDay(*lastUsedAt, at)) return LastUsedPhrase::usedToday;
    const auto days = calendar.wholeDays(*lastUsedAt, at);
    // When the calendar counts no days, or counts 0 to 7 of them, the phrase is "Used recently". A
    // negative count, meaning a use after at, falls through.
    if (!days || (*days >= 0 && *days <= 7)) return LastUsedPhrase::usedRecently;
    // For example, a last use equal to createdAt 10 days ago gives "Not used since authorization".
    // A last use one day after creation, 10 days ago, gives "Used recently".
    return *lastUsedAt <= createdAt ? LastUsedPhrase::notUsedSinceAuthorization : LastUsedPhrase::usedRecently;
}

std::optional<std::int64_t> Rules::daysSinceLastUsed(std::optional<Timestamp> lastUsedAt, Timestamp at,
                                                     const IdentityCalendar& calendar) {
    if (!lastUsedAt) return std::nullopt;
    // When the calendar counts no days, value_or gives 0, and a negative count, meaning a use
    // after at, is clamped to 0.
    return std::max<std::int64_t>(calendar.wholeDays(*lastUsedAt, at).value_or(0), 0);
}

}  // namespace glimmets
