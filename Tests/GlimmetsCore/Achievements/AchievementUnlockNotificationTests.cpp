/*
 * Checks the unlock-notification path from both ends. The disclosure policy picks full or generic
 * wording from an achievement's catalogue definition. The payload builder turns presentation items
 * into single or grouped payloads. The privacy helpers judge whether lock-screen text or a log
 * line could reveal a secret, and the response router maps a tapped notification's user info back
 * to a deep-link command. The shared definitions fixture and TitleSpy let the tests prove that
 * secret titles are never looked up. The final test feeds builder output into the router, so both
 * sides must agree on the user-info keys and the route version.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockNotificationPayload.h"
#include "Achievements/AchievementUnlockNotificationPrivacy.h"
#include "Achievements/AchievementUnlockNotificationResponseRouter.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Disclosure = AchievementUnlockNotificationDisclosure;
using NotificationPayload = AchievementUnlockNotificationPayload;
using Item = AchievementUnlockPresentationItem;
using Command = GlimmetsDeepLinkCommand;
using UserInfo = AchievementUnlockNotificationUserInfo;
namespace Builder = AchievementUnlockNotificationPayloadBuilder;
namespace Policy = AchievementUnlockNotificationDisclosurePolicy;
namespace Privacy = AchievementUnlockNotificationPrivacy;
namespace Router = AchievementUnlockNotificationResponseRouter;
namespace Copy = AchievementUnlockNotificationCopy;

namespace {

// Builds a minimal definition whose title and description keys come from the id, so
// "slime.firstSplat" gets "achievement.slime.firstSplat.title". Only id, disclosure and the two
// keys are set; every other member keeps its default.
AchievementDefinition definition(const std::string& id, AchievementDisclosure disclosure) {
    AchievementDefinition d;
    d.id = AchievementID{id};
    d.disclosure = disclosure;
    d.titleKey = LocalizedContentID{"achievement." + id + ".title"};
    d.descriptionKey = LocalizedContentID{"achievement." + id + ".description"};
    return d;
}

// The date is default-constructed because nothing checked in these tests depends on when an unlock
// happened.
Item undatedItem(const std::string& id) { return Item(AchievementID{id}, AchievementDate{}); }

// Index 0 is visible and index 1 is secret, and the tests refer to them by position, so reordering
// this list changes what they check. Ids missing from the list, such as "nobody.knows", stand for
// achievements unknown to the catalogue.
const std::vector<AchievementDefinition> definitions{
    definition("slime.firstSplat", AchievementDisclosure::visible),
    definition("ghost.midnight-haunt", AchievementDisclosure::secret),
};

// Counts how often the title function is asked, and for which ids.
struct TitleSpy {
    // Ids in the order the builder asked for them, duplicates included.
    std::vector<std::string> asked;
    // The lambda captures this, so the spy must outlive every call made through the returned
    // function.
    Builder::TitleForVisibleID function() {
        return [this](const AchievementID& id) {
            asked.push_back(id.rawValue);
            return "Title of " + id.rawValue;
        };
    }
};

}  // namespace

TEST(AchievementUnlockNotificationDisclosure, RevealsOnlyVisibleAchievements) {
    // A visible definition gets full wording, a secret one gets generic wording only, and no
    // definition at all also falls back to generic.
    EXPECT_EQ(Policy::disclosure(definitions[0]), Disclosure::fullAfterUnlock);
    EXPECT_EQ(Policy::disclosure(definitions[1]), Disclosure::genericOnly);
    EXPECT_EQ(Policy::disclosure(std::nullopt), Disclosure::genericOnly);
    EXPECT_EQ(Policy::disclosure(AchievementID{"slime.firstSplat"}, definitions), Disclosure::fullAfterUnlock);
    // Lookup by id goes through the given definitions, so an id absent from them is treated like a
    // missing definition.
    EXPECT_EQ(Policy::disclosure(AchievementID{"nobody.knows"}, definitions), Disclosure::genericOnly);
    // A secret definition still allows its title to be revealed inside the app, while having no
    // definition allows nothing.
    EXPECT_TRUE(Policy::allowsInAppTitleReveal(definitions[1]));
    EXPECT_FALSE(Policy::allowsInAppTitleReveal(std::nullopt));

    // Each case round-trips through its string form, and the "GenericOnly" check below shows that
    // parsing is case-sensitive.
    for (const auto d : {Disclosure::fullAfterUnlock, Disclosure::genericOnly, Disclosure::suppressSystemNotification}) {
        EXPECT_EQ(achievementUnlockNotificationDisclosureFromString(toString(d)), d);
    }
    EXPECT_EQ(toString(Disclosure::suppressSystemNotification), "suppressSystemNotification");
    EXPECT_EQ(achievementUnlockNotificationDisclosureFromString("GenericOnly"), std::nullopt);
}

TEST(AchievementUnlockNotificationPayload, SecretAndUnknownAchievementsGetGenericWordingButKeepTheirRoute) {
    TitleSpy spy;
    // The three items cover one visible, one secret and one uncatalogued id, and the output keeps
    // that order.
    const auto payloads = Builder::payloads(
        {undatedItem("slime.firstSplat"), undatedItem("ghost.midnight-haunt"), undatedItem("nobody.knows")}, definitions,
        spy.function());
    ASSERT_EQ(payloads.size(), 3u);
    // Only the visible id reaches the title function, so secret and unknown ids are never even
    // looked up.
    EXPECT_EQ(spy.asked, std::vector<std::string>{"slime.firstSplat"}) << "a secret title is never asked for";

    // A full payload carries the looked-up title, the shared full body and route version 1.
    EXPECT_EQ(payloads[0], (NotificationPayload{AchievementID{"slime.firstSplat"}, Disclosure::fullAfterUnlock,
                                    "Title of slime.firstSplat", std::string(Copy::fullBody), 1}));
    // The request identifier and the deep link both append the raw id to a fixed prefix.
    EXPECT_EQ(payloads[0].requestIdentifier(), "tuckitglimmets.achievements.unlock.slime.firstSplat");
    EXPECT_EQ(payloads[0].deepLinkURLString(), "tuckitglimmets://achievements/slime.firstSplat");

    // Generic payloads hide the wording but keep the id. A tap on them can still route to that
    // achievement, and their request identifier is built the same way as for full payloads.
    for (const auto& generic : {payloads[1], payloads[2]}) {
        EXPECT_EQ(generic.disclosure, Disclosure::genericOnly);
        EXPECT_EQ(generic.title, "Secret achievement unlocked");
        EXPECT_EQ(generic.body, "Open Achievements to see what you earned.");
        ASSERT_TRUE(generic.achievementID);
        EXPECT_EQ(generic.requestIdentifier(), "tuckitglimmets.achievements.unlock." + generic.achievementID->rawValue);
        // User info holds exactly two entries: the route version as a 64-bit integer and the id as
        // a string.
        EXPECT_EQ(generic.userInfo(), (UserInfo{{"routeVersion", PreferenceValue(std::int64_t{1})},
                                                {"achievementId", PreferenceValue(generic.achievementID->rawValue)}}));
    }
}

TEST(AchievementUnlockNotificationPayload, GroupedPayloadCountsAtLeastItsItemsAndCarriesOnlyTheRouteVersion) {
    const std::vector<Item> five{undatedItem("a"), undatedItem("b"), undatedItem("c"), undatedItem("d"), undatedItem("e")};
    // The first argument is a count. The title shows the larger of it and the number of items: 2
    // with five items gives 5, and 9 with five items gives 9.
    const auto grouped = Builder::groupedPayload(2, five, definitions);
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->title, "5 achievements unlocked");
    EXPECT_EQ(Builder::groupedPayload(9, five, {})->title, "9 achievements unlocked");
    EXPECT_EQ(grouped->body, "Open Achievements to view them.");
    EXPECT_EQ(grouped->disclosure, Disclosure::genericOnly);
    // A group names no single achievement, so it has no id, uses a fixed group identifier, carries
    // only the route version and links to the whole list.
    EXPECT_FALSE(grouped->achievementID);
    EXPECT_EQ(grouped->requestIdentifier(), "tuckitglimmets.achievements.unlock.group");
    EXPECT_EQ(grouped->userInfo(), (UserInfo{{"routeVersion", PreferenceValue(std::int64_t{1})}}));
    EXPECT_EQ(grouped->deepLinkURLString(), "tuckitglimmets://achievements");
    // With no items there is no grouped payload, whatever count is passed.
    EXPECT_EQ(Builder::groupedPayload(4, {}, definitions), std::nullopt);
    // The count is not checked for singular wording, so 1 still reads "achievements".
    EXPECT_EQ(Copy::groupedTitle(1), "1 achievements unlocked");
}

TEST(AchievementUnlockNotificationPayload, AnUnsafeIdLinksToTheList) {
    // An id containing a slash, a space or a query character, or an empty id, is kept out of the
    // deep link, and the payload links to the list instead.
    for (const char* id : {"slime/../../etc", "bad id", "", "x?y=1"}) {
        const NotificationPayload payload{AchievementID{id}, Disclosure::genericOnly, "t", "b", 1};
        EXPECT_EQ(payload.deepLinkURLString(), "tuckitglimmets://achievements") << id;
    }
}

TEST(AchievementUnlockNotificationPrivacy, LockScreenWordingMatchesTheDisclosure) {
    const auto visible = definitions[0];
    const auto secret = definitions[1];
    const NotificationPayload full{visible.id, Disclosure::fullAfterUnlock, "First Splat", std::string(Copy::fullBody), 1};
    // Full wording passes only with a visible definition, a non-empty title and exactly the shared
    // full body. A secret definition or a missing one fails.
    EXPECT_TRUE(Privacy::isLockScreenCopySpoilerSafe(full, visible));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe(full, secret));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe(full, std::nullopt));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe({visible.id, Disclosure::fullAfterUnlock, "", std::string(Copy::fullBody), 1}, visible));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe({visible.id, Disclosure::fullAfterUnlock, "First Splat", "Splat!", 1}, visible));

    // Generic wording must match the shared generic title and body exactly; any other body fails.
    const NotificationPayload generic{secret.id, Disclosure::genericOnly, std::string(Copy::genericTitle), std::string(Copy::genericBody), 1};
    EXPECT_TRUE(Privacy::isLockScreenCopySpoilerSafe(generic, secret));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe({secret.id, Disclosure::genericOnly, std::string(Copy::genericTitle), "Haunt!", 1}, secret));
    // A grouped payload passes with no definition, but the same payload with an id added fails, so
    // a group must not point at one achievement.
    const auto grouped = *Builder::groupedPayload(4, {undatedItem("a")}, {});
    EXPECT_TRUE(Privacy::isLockScreenCopySpoilerSafe(grouped, std::nullopt));
    auto groupedWithId = grouped;
    groupedWithId.achievementID = secret.id;
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe(groupedWithId, std::nullopt));

    // A suppressed notification passes only when both title and body are empty.
    EXPECT_TRUE(Privacy::isLockScreenCopySpoilerSafe({std::nullopt, Disclosure::suppressSystemNotification, "", "", 1}, secret));
    EXPECT_FALSE(Privacy::isLockScreenCopySpoilerSafe({std::nullopt, Disclosure::suppressSystemNotification, "", "x", 1}, secret));
}

TEST(AchievementUnlockNotificationPrivacy, FindsSecretCatalogueWordsInTheText) {
    const auto secret = definitions[1];
    auto says = [](std::string title, std::string body) {
        return NotificationPayload{std::nullopt, Disclosure::genericOnly, std::move(title), std::move(body), 1};
    };
    // The words of a secret id are found in either field regardless of case, whether they are
    // joined by a hyphen or a space, and so is the whole dotted id.
    EXPECT_TRUE(Privacy::lockScreenLeaksSecretCatalogCopy(says("You did a MIDNIGHT-HAUNT", ""), secret));
    EXPECT_TRUE(Privacy::lockScreenLeaksSecretCatalogCopy(says("", "the midnight haunt is over"), secret));
    EXPECT_TRUE(Privacy::lockScreenLeaksSecretCatalogCopy(says("Ghost.Midnight-Haunt", ""), secret));
    EXPECT_FALSE(Privacy::lockScreenLeaksSecretCatalogCopy(says(std::string(Copy::genericTitle), std::string(Copy::genericBody)), secret));
    // Only secret definitions are checked, so the same words measured against a visible definition
    // are no leak.
    EXPECT_FALSE(Privacy::lockScreenLeaksSecretCatalogCopy(says("midnight haunt", ""), definitions[0]));

    // A key whose last word is "secret" does not make every notification a leak.
    auto secretWord = definition("ghost.secret", AchievementDisclosure::secret);
    EXPECT_FALSE(Privacy::lockScreenLeaksSecretCatalogCopy(says(std::string(Copy::genericTitle), ""), secretWord));
    // Writing out the whole id is still caught.
    EXPECT_TRUE(Privacy::lockScreenLeaksSecretCatalogCopy(says("ghost.secret", ""), secretWord));
}

TEST(AchievementUnlockNotificationPrivacy, MessagesAndLogLines) {
    // A non-empty title or body found as a case-sensitive substring counts as a match. Empty
    // fields are skipped, so two empty fields match nothing.
    EXPECT_TRUE(Privacy::messageContainsNotificationCopy("posted: First Splat", "First Splat", "body"));
    EXPECT_TRUE(Privacy::messageContainsNotificationCopy("x body y", "", "body"));
    EXPECT_FALSE(Privacy::messageContainsNotificationCopy("posted: first splat", "First Splat", ""));
    EXPECT_FALSE(Privacy::messageContainsNotificationCopy("anything", "", ""));

    const NotificationPayload full{AchievementID{"slime.firstSplat"}, Disclosure::fullAfterUnlock, "First Splat",
                       std::string(Copy::fullBody), 1};
    // The log line holds only the request identifier, the id and the disclosure name, not the
    // title or body, which the check after it confirms.
    const std::string line = Privacy::logSafeDescription(full.requestIdentifier(), full.achievementID, full.disclosure);
    EXPECT_EQ(line, "achievementUnlockNotification id=tuckitglimmets.achievements.unlock.slime.firstSplat "
                    "achievementId=slime.firstSplat disclosure=fullAfterUnlock");
    EXPECT_FALSE(Privacy::messageContainsNotificationCopy(line, full.title, full.body));
    // When the id and disclosure are absent they are left out of the line rather than printed
    // empty.
    EXPECT_EQ(Privacy::logSafeDescription("tuckitglimmets.achievements.unlock.group", std::nullopt, std::nullopt),
              "achievementUnlockNotification id=tuckitglimmets.achievements.unlock.group");
}

TEST(AchievementUnlockNotificationResponseRouter, RoutesToOneCatalogueAchievementOrElseTheList) {
    // A real catalogue id is needed because the router opens an achievement only if the id is in
    // the catalogue.
    const std::string real = AchievementCatalog::firstSplatID.rawValue;
    const Command list = Command::openAchievements();
    struct Case {
        const char* name;
        UserInfo userInfo;
        Command expected;
    };
    // Only route version 1, given as an integer or a floating value but not as text, together with
    // a non-empty, safe string id found in the catalogue, opens one achievement. Every other case
    // opens the list.
    for (const auto& c : std::vector<Case>{
             {"version 1 and a real id", {{"routeVersion", std::int64_t{1}}, {"achievementId", real}}, Command::openAchievement(real)},
             {"version as a number object", {{"routeVersion", 1.0}, {"achievementId", real}}, Command::openAchievement(real)},
             {"version 2", {{"routeVersion", std::int64_t{2}}, {"achievementId", real}}, list},
             {"no version", {{"achievementId", real}}, list},
             {"version as text", {{"routeVersion", "1"}, {"achievementId", real}}, list},
             {"no id", {{"routeVersion", std::int64_t{1}}}, list},
             {"an id outside the catalogue", {{"routeVersion", std::int64_t{1}}, {"achievementId", "slime.made-up"}}, list},
             {"an unsafe id", {{"routeVersion", std::int64_t{1}}, {"achievementId", "slime/../firstSplat"}}, list},
             {"an id that is no string", {{"routeVersion", std::int64_t{1}}, {"achievementId", std::int64_t{7}}}, list},
             {"an empty id", {{"routeVersion", std::int64_t{1}}, {"achievementId", ""}}, list},
         }) {
        EXPECT_EQ(Router::command(c.userInfo), c.expected) << c.name;
    }

    const UserInfo info{{"routeVersion", std::int64_t{1}}, {"achievementId", real}};
    // With a request identifier, the router first requires the unlock prefix followed by a dot and
    // a suffix, and otherwise returns nothing. Once the prefix matches, the user info decides,
    // even under the group identifier.
    EXPECT_EQ(Router::command(info, "tuckitglimmets.achievements.unlock." + real), Command::openAchievement(real));
    EXPECT_EQ(Router::command(info, "tuckitglimmets.achievements.unlock.group"), Command::openAchievement(real));
    EXPECT_EQ(Router::command(info, "something.else"), std::nullopt);
    EXPECT_EQ(Router::command(info, "tuckitglimmets.achievements.unlock"), std::nullopt);
    EXPECT_TRUE(Router::isAchievementUnlockRequest("tuckitglimmets.achievements.unlock.group"));
}

TEST(AchievementUnlockNotificationResponseRouter, PayloadsRouteBackToWhatTheyAnnounce) {
    TitleSpy spy;
    // The real catalogue is used so that the built payload's id passes the router's catalogue
    // check.
    const auto visible = Builder::payload(undatedItem(AchievementCatalog::firstSplatID.rawValue), AchievementCatalog::definitions(),
                                          spy.function());
    ASSERT_TRUE(visible);
    EXPECT_EQ(Router::command(*visible), Command::openAchievement(AchievementCatalog::firstSplatID.rawValue));
    // A grouped payload carries no id and so routes to the list.
    EXPECT_EQ(Router::command(*Builder::groupedPayload(4, {undatedItem("a")}, {})), Command::openAchievements());
    // An unknown id still yields a generic payload, and the router sends it to the list because
    // the id is not in the catalogue.
    const auto unknown = Builder::payload(undatedItem("nobody.knows"), AchievementCatalog::definitions(), spy.function());
    EXPECT_EQ(Router::command(*unknown), Command::openAchievements());
}
