#pragma once

#include "IdentityCalendar.h"
#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"
#include "SessionLifecycleService.h"
#include "SessionRepository.h"
#include "Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// What the account owner sees of a managed work device and what it may type as its label. Pure rules:
// the current instant and the calendar always come from the caller.
namespace WorkDeviceAuthorizationPresentationRules {

// Most user-perceived characters of a label (a flag or an accented letter of several code points counts once).
inline constexpr std::size_t maximumDisplayLabelLength = 64;
// Uses are recorded at most once an hour per authorisation.
inline constexpr double lastUsedUpdateMinimumInterval = 3600;

enum class LastUsedPhrase { usedToday, usedRecently, notUsedSinceAuthorization };

// The wording shown: "Used today", "Used recently", "Not used since authorization".
std::string_view rawValue(LastUsedPhrase phrase);
// Only the exact wording (letter case included) gives a phrase.
std::optional<LastUsedPhrase> lastUsedPhraseFromRawValue(std::string_view text);

// Trims white space and line breaks from both ends; blanks (or none) give none. Fails with
// WorkDeviceManagedAuthorizationError::invalidLabel for more than 64 characters, a control or format
// character anywhere (a tab, a line break, the joiner of an emoji sequence) or malformed UTF-8.
std::optional<std::string> normalizeDisplayLabel(const std::optional<std::string>& label);

// Whether a session with these properties is the one of the managed authorisation `authorizationID` at the
// instant: a work-device session, not revoked, strictly before its expiry, exchanged for that authorisation.
bool isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID, SessionClientClass clientClass,
                     const std::optional<WorkDeviceAuthorizationID>& sourceAuthorizationID, Timestamp expiresAt,
                     std::optional<Timestamp> revokedAt, Timestamp at);
bool isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID, const SessionRecord& session, Timestamp at);
// An authenticated session counts as not revoked.
bool isCurrentDevice(const WorkDeviceAuthorizationID& authorizationID,
                     const AuthenticatedSessionContext& authenticatedSession, Timestamp at);

// True without a recorded use, else when at least `minimumInterval` seconds have passed since it.
bool shouldUpdateLastUsed(std::optional<Timestamp> currentLastUsedAt, Timestamp at, double minimumInterval);

// "Used today" by calendar day in the calendar's zone; within 7 whole days "Used recently"; beyond that
// "Not used since authorization" only for a use no later than the authorisation itself.
LastUsedPhrase lastUsedPhrase(Timestamp createdAt, std::optional<Timestamp> lastUsedAt, Timestamp at,
                              const IdentityCalendar& calendar);
// Whole days since the last use, 0 for a use in the future of `at` or when the calendar counts none;
// none without a use.
std::optional<std::int64_t> daysSinceLastUsed(std::optional<Timestamp> lastUsedAt, Timestamp at,
                                              const IdentityCalendar& calendar);

}  // namespace WorkDeviceAuthorizationPresentationRules

}  // namespace glimmets
