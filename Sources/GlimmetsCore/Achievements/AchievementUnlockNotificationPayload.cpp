/*
 * Builds the system notification for an unlock and decides how much of it to reveal. The policy
 * and the builder both look a definition up by id, take the first match, and use generic wording
 * when no definition is found. A payload's request identifier, user info and deep link are all
 * derived from its optional id, which the response router reads back. A grouped payload has no id
 * and so leads to the achievement list.
 */
#include "AchievementUnlockNotificationPayload.h"

#include "Foundation/GlimmetsDeepLinkParser.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>

namespace glimmets {

namespace {

using Disclosure = AchievementUnlockNotificationDisclosure;
using Payload = AchievementUnlockNotificationPayload;

constexpr RawValueNames<Disclosure, 3> disclosureRawValues{
    "fullAfterUnlock", "genericOnly", "suppressSystemNotification"
};

// Linear search: with duplicate ids only the first definition counts, and an empty list gives
// none.
std::optional<AchievementDefinition> firstDefinition(const AchievementID& id,
                                                     const std::vector<AchievementDefinition>& definitions) {
    const auto found = std::find_if(definitions.begin(), definitions.end(),
                                    [&](const AchievementDefinition& d) { return d.id == id; });
    if (found == definitions.end()) return std::nullopt;
    return *found;
}

}  // namespace

std::string_view toString(AchievementUnlockNotificationDisclosure disclosure) {
    return rawValueOf(disclosureRawValues, disclosure);
}

std::optional<AchievementUnlockNotificationDisclosure> achievementUnlockNotificationDisclosureFromString(
    std::string_view raw) {
    return caseForRawValue(disclosureRawValues, raw);
}

// Only a found, non-secret definition is named in full; a missing one is treated like a secret.
Disclosure AchievementUnlockNotificationDisclosurePolicy::disclosure(
    const std::optional<AchievementDefinition>& definition) {
    if (!definition || definition->disclosure == AchievementDisclosure::secret) return Disclosure::genericOnly;
    return Disclosure::fullAfterUnlock;
}

Disclosure AchievementUnlockNotificationDisclosurePolicy::disclosure(
    const AchievementID& id, const std::vector<AchievementDefinition>& definitions) {
    return disclosure(firstDefinition(id, definitions));
}

// Secrecy is ignored here, unlike in disclosure(): any found definition allows the title in the
// app.
bool AchievementUnlockNotificationDisclosurePolicy::allowsInAppTitleReveal(
    const std::optional<AchievementDefinition>& definition) {
    return definition.has_value();
}

std::string AchievementUnlockNotificationCopy::groupedTitle(std::int64_t count) {
    return std::to_string(count) + " achievements unlocked";
}

// The grouped identifier shares the prefix, so every identifier built here passes the router's
// isAchievementUnlockRequest.
std::string Payload::requestIdentifier() const {
    if (!achievementID) return std::string(groupedRequestIdentifier);
    return std::string(requestIdentifierPrefix) + achievementID->rawValue;
}

// Built fresh on each call. The route version is always present so the router can check it, and
// the id is stored as its raw string.
AchievementUnlockNotificationUserInfo Payload::userInfo() const {
    AchievementUnlockNotificationUserInfo info;
    info.emplace(std::string(userInfoRouteVersionKey), PreferenceValue(routeVersion));
    if (achievementID) info.emplace(std::string(userInfoAchievementIdKey), PreferenceValue(achievementID->rawValue));
    return info;
}

// Falls back to the browse link when there is no id, when the id fails the safety check, or when
// no achievement URL can be made from it.
std::string Payload::deepLinkURLString() const {
    if (achievementID && GlimmetsDeepLinkSchemes::isSafeAchievementId(achievementID->rawValue)) {
        if (const auto url = GlimmetsDeepLinkSchemes::achievementURL(achievementID->rawValue)) return url->absoluteString();
    }
    return GlimmetsDeepLinkSchemes::achievementsBrowseURL().absoluteString();
}

namespace AchievementUnlockNotificationPayloadBuilder {

// The definition must be marked visible; a missing or secret one gets the generic title and body,
// and titleForVisibleID is not called. An empty titleForVisibleID leaves the title empty.
std::optional<Payload> payload(const AchievementUnlockPresentationItem& item,
                               const std::vector<AchievementDefinition>& definitions,
                               const TitleForVisibleID& titleForVisibleID) {
    const auto definition = firstDefinition(item.achievementID, definitions);
    if (definition && definition->disclosure == AchievementDisclosure::visible) {
        return Payload{item.achievementID, Disclosure::fullAfterUnlock,
                       titleForVisibleID ? titleForVisibleID(item.achievementID) : std::string(),
                       std::string(AchievementUnlockNotificationCopy::fullBody), Payload::currentRouteVersion};
    }
    return Payload{item.achievementID, Disclosure::genericOnly, std::string(AchievementUnlockNotificationCopy::genericTitle),
                   std::string(AchievementUnlockNotificationCopy::genericBody), Payload::currentRouteVersion};
}

// payload() always returns a value, so the result has one entry per item, in item order.
std::vector<Payload> payloads(const std::vector<AchievementUnlockPresentationItem>& items,
                              const std::vector<AchievementDefinition>& definitions,
                              const TitleForVisibleID& titleForVisibleID) {
    std::vector<Payload> built;
    for (const auto& item : items) {
        if (auto one = payload(item, definitions, titleForVisibleID)) built.push_back(*std::move(one));
    }
    return built;
}

// For example, count 2 with three items gives "3 achievements unlocked", and count 5 with three
// items gives "5 achievements unlocked". The payload has no id, so it uses the grouped request
// identifier.
std::optional<Payload> groupedPayload(std::int64_t count, const std::vector<AchievementUnlockPresentationItem>& items,
                                      const std::vector<AchievementDefinition>& /*definitions*/) {
    if (items.empty()) return std::nullopt;
    const std::int64_t shown = std::max(count, static_cast<std::int64_t>(items.size()));
    return Payload{std::nullopt, Disclosure::genericOnly, AchievementUnlockNotificationCopy::groupedTitle(shown),
                   std::string(AchievementUnlockNotificationCopy::groupedBody), Payload::currentRouteVersion};
}

}  // namespace AchievementUnlockNotificationPayloadBuilder

}  // namespace glimmets
