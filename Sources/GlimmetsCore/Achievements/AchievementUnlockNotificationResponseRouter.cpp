/*
 * Maps the user info that a notification carries back to a deep-link command. Only an identifier
 * with the unlock prefix is routed. The route version must equal the current one before the
 * achievement id is read at all. The id must then be a string, pass the safety check and name a
 * catalogue achievement. The chosen URL goes through the deep-link parser, and any result other
 * than the three achievement commands becomes the achievement list.
 */
#include "AchievementUnlockNotificationResponseRouter.h"

#include "AchievementCatalog.h"

#include <string>

namespace glimmets::AchievementUnlockNotificationResponseRouter {

namespace {

using Command = GlimmetsDeepLinkCommand;
using Payload = AchievementUnlockNotificationPayload;

// Returns a pointer into userInfo, which stays valid only while that map is alive and unchanged;
// null when the key is absent.
const PreferenceValue* entry(const AchievementUnlockNotificationUserInfo& userInfo, std::string_view key) {
    const auto found = userInfo.find(std::string(key));
    return found == userInfo.end() ? nullptr : &found->second;
}

// An integer as it is, any other number by its whole part; text and everything else is no version.
std::optional<std::int64_t> routeVersion(const AchievementUnlockNotificationUserInfo& userInfo) {
    // A string "1" is not a number and so gives no version.
    const PreferenceValue* value = entry(userInfo, Payload::userInfoRouteVersionKey);
    if (!value || !value->isNumber()) return std::nullopt;
    return value->integerValue();
}

bool isCatalogueAchievement(const std::string& id) {
    return AchievementCatalog::definition(AchievementID{id}).has_value();
}

}  // namespace

bool isAchievementUnlockRequest(std::string_view requestIdentifier) {
    return requestIdentifier.starts_with(Payload::requestIdentifierPrefix);
}

std::optional<Command> command(const AchievementUnlockNotificationUserInfo& userInfo,
                               std::string_view requestIdentifier) {
    if (!isAchievementUnlockRequest(requestIdentifier)) return std::nullopt;
    return command(userInfo);
}

Command command(const AchievementUnlockNotificationUserInfo& userInfo) {
    Url url = GlimmetsDeepLinkSchemes::achievementsBrowseURL();
    // A missing version is an empty optional, which never equals 1.
    if (routeVersion(userInfo) == Payload::currentRouteVersion) {
        const PreferenceValue* value = entry(userInfo, Payload::userInfoAchievementIdKey);
        const std::string* id = value ? value->string() : nullptr;
        if (id && GlimmetsDeepLinkSchemes::isSafeAchievementId(*id) && isCatalogueAchievement(*id)) {
            if (auto one = GlimmetsDeepLinkSchemes::achievementURL(*id)) url = *std::move(one);
        }
    }
    // The URL is parsed like any other deep link; a parse failure, or a command outside the three
    // achievement kinds, yields the list.
    const auto parsed = GlimmetsDeepLinkParser::parse(url);
    if (parsed && (parsed->as<Command::OpenAchievement>() || parsed->as<Command::OpenCuriologSpeciesAchievements>() ||
                   parsed->as<Command::OpenAchievements>())) {
        return *parsed;
    }
    return Command::openAchievements();
}

Command command(const AchievementUnlockNotificationPayload& payload) {
    // Routing goes through the payload's own identifier and user info, so a payload is routed the
    // same way as its delivered notification.
    if (!isAchievementUnlockRequest(payload.requestIdentifier())) return Command::openAchievements();
    return command(payload.userInfo());
}

}  // namespace glimmets::AchievementUnlockNotificationResponseRouter
