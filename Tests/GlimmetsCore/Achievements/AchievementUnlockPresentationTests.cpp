/*
 * Checks how unlock batches become presentation work. The coordinator picks a channel from the
 * app's activity state and four preference flags, collapses unlocks that were already shown, are
 * on screen, are pending or repeat within the batch, appends the rest to a bounded pending queue
 * and returns the actions to take. The queue then hands out items one at a time and remembers a
 * bounded list of transition keys, so later batches collapse repeats. The sink passes non-empty
 * batches to a shared handler, and the preference store keeps the two toggles in a preferences
 * suite. Most tests go through handleActive, which uses the active state and desktop defaults.
 */
#include "Achievements/AchievementUnlockPresentationCoordinator.h"
#include "Achievements/AchievementUnlockPresentationPreferenceStore.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Foundation/PreferencesSuite.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Item = AchievementUnlockPresentationItem;
using Queue = AchievementUnlockPresentationQueue;
using Action = AchievementUnlockPresentationAction;
using Channel = AchievementUnlockPresentationChannel;
using Activity = AchievementAppActivityState;
using Preferences = AchievementUnlockPresentationPreferences;
namespace Coordinator = AchievementUnlockPresentationCoordinator;

namespace {

// Rounds the seconds to the date's own tick, so fractions such as 12.5 or 0.000001 still show up
// in transition keys.
AchievementDate sinceEpoch(double seconds) {
    return AchievementDate{} + std::chrono::round<AchievementDate::duration>(std::chrono::duration<double>(seconds));
}
// The default time of 1 second makes two unlocks of the same id identical.
AchievementUnlock unlock(const std::string& id, double seconds = 1) { return {AchievementID{id}, sinceEpoch(seconds)}; }
Item item(const std::string& id, double seconds = 1) { return Item(unlock(id, seconds)); }

// Ids run from "u<first>" up to "u<first+count-1>", so unlocks(4, 100) gives u100 to u103, and
// batches from different ranges never collapse into each other.
std::vector<AchievementUnlock> unlocks(int count, int first = 0) {
    std::vector<AchievementUnlock> list;
    for (int i = first; i < first + count; ++i) list.push_back(unlock("u" + std::to_string(i)));
    return list;
}

AchievementUnlockPresentationDecision handleActive(const std::vector<AchievementUnlock>& batch, Queue& queue) {
    return Coordinator::handle(batch, Activity::active, Preferences::desktopDefaults, queue);
}

}  // namespace

TEST(AchievementUnlockPresentationItem, TransitionKeyNamesOneUnlockEvent) {
    // A key is the id, a bar and the seconds since the epoch, printed with at least one decimal
    // and no trailing zeros: 12 becomes 12.0 and 12.5 stays 12.5.
    EXPECT_EQ(item("x", 12.5).transitionKey(), "x|12.5");
    EXPECT_EQ(item("x", 12).transitionKey(), "x|12.0");
    EXPECT_EQ(item("paratrooper.firstLanding", 1'700'000'000.25).transitionKey(),
              "paratrooper.firstLanding|1700000000.25");
    EXPECT_EQ(item("x", 0.000001).transitionKey(), "x|0.000001");
    EXPECT_EQ(item("x", -3).transitionKey(), "x|-3.0");
}

TEST(AchievementUnlockPresentationCoordinator, ResolvesTheChannel) {
    for (const auto activity : {Activity::active, Activity::inactive, Activity::background}) {
        // Each of the 16 combinations of the four preference flags is tried, bits 0 to 3 in
        // constructor order, for every activity state.
        for (int bits = 0; bits < 16; ++bits) {
            const Preferences p{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
            Channel expected = Channel::journalOnly;
            // The active state uses in-app only when showInAppUnlocks is on. Inactive and
            // background post a local notification only when the other three flags are all on, and
            // everything else goes to the journal.
            if (activity == Activity::active && p.showInAppUnlocks) expected = Channel::inApp;
            if (activity != Activity::active && p.systemNotificationsEnabled && p.osNotificationAuthorized &&
                p.allowsLocalNotifications) {
                expected = Channel::localNotification;
            }
            EXPECT_EQ(Coordinator::resolveChannel(activity, p), expected) << toString(activity) << bits;
        }
    }
    // With desktop defaults, a background unlock stays in the journal only.
    EXPECT_EQ(Coordinator::resolveChannel(Activity::background, Preferences::desktopDefaults), Channel::journalOnly);
    EXPECT_EQ(achievementUnlockPresentationChannelFromString("localNotification"), Channel::localNotification);
    EXPECT_FALSE(achievementUnlockPresentationChannelFromString("InApp"));
    EXPECT_EQ(achievementAppActivityStateFromString("background"), Activity::background);
    EXPECT_FALSE(achievementAppActivityStateFromString(""));
}

TEST(AchievementUnlockPresentationCoordinator, CollapsesWhatIsAlreadyKnown) {
    Queue queue;
    // The queue starts with one item already shown, one on screen and one waiting.
    queue.presentedTransitionKeys = {item("shown").transitionKey()};
    queue.currentlyPresenting = item("onScreen");
    queue.pending = {item("waiting")};
    // Already-shown items are matched by transition key, so "shown" at 9 seconds counts as new.
    // Within the batch, the later "twice" collapses even though its time differs, so the first
    // occurrence of an id wins. The empty id is dropped without being reported anywhere.
    const auto decision = handleActive({unlock("shown"), unlock("onScreen"), unlock("waiting"), unlock(""),
                                        unlock("twice", 5), unlock("twice", 2), unlock("shown", 9)},
                                       queue);
    EXPECT_EQ(decision.collapsedDuplicates,
              (std::vector{AchievementID{"shown"}, AchievementID{"onScreen"}, AchievementID{"waiting"},
                           AchievementID{"twice"}}));
    EXPECT_EQ(decision.enqueued, (std::vector{item("twice", 5), item("shown", 9)}));
    // markUnread comes first and lists only the enqueued ids. It is followed by one present action
    // holding the enqueued items.
    EXPECT_EQ(decision.actions, (std::vector{Action::markUnread({AchievementID{"twice"}, AchievementID{"shown"}}),
                                             Action::withItems(Action::Kind::presentInApp, decision.enqueued)}));
    // New items are appended behind the waiting one, and the item on screen stays where it is.
    EXPECT_EQ(queue.pending, (std::vector{item("waiting"), item("twice", 5), item("shown", 9)}));
    EXPECT_EQ(queue.currentlyPresenting, item("onScreen"));
}

TEST(AchievementUnlockPresentationCoordinator, BoundsTheQueue) {
    Queue queue;
    // Six items are pending after the first batch, and the second batch fits only two more, so
    // maxPending is 8. The overflow is reported by id, in order.
    handleActive(unlocks(6), queue);
    const auto decision = handleActive(unlocks(4, 100), queue);
    EXPECT_EQ(decision.enqueued, (std::vector{item("u100"), item("u101")}));
    EXPECT_EQ(decision.droppedForBound, (std::vector{AchievementID{"u102"}, AchievementID{"u103"}}));
    EXPECT_EQ(queue.pending.size(), Queue::maxPending);

    // When the queue is already full the whole batch is dropped and no action is produced, but the
    // channel is still reported.
    const auto full = handleActive(unlocks(2, 200), queue);
    EXPECT_EQ(full.droppedForBound, (std::vector{AchievementID{"u200"}, AchievementID{"u201"}}));
    EXPECT_TRUE(full.actions.empty());
    EXPECT_EQ(full.channel, Channel::inApp);
}

TEST(AchievementUnlockPresentationCoordinator, GroupsFromFourAndQueuesOnEveryChannel) {
    Queue three, four, journal, notify;
    // Three unlocks are still presented one by one. From four on, a single grouped action carries
    // the count and all the items.
    const auto single = handleActive(unlocks(3), three);
    ASSERT_EQ(single.actions.size(), 2u);
    EXPECT_EQ(single.actions[1], Action::withItems(Action::Kind::presentInApp, single.enqueued));

    const auto grouped = handleActive(unlocks(4), four);
    ASSERT_EQ(grouped.actions.size(), 2u);
    EXPECT_EQ(grouped.actions[1].kind, Action::Kind::presentInAppGrouped);
    EXPECT_EQ(grouped.actions[1].count, 4);
    EXPECT_EQ(grouped.actions[1].items, grouped.enqueued);

    // The journal channel only marks the items unread, yet they still enter the pending queue.
    const auto quiet = Coordinator::handle(unlocks(2), Activity::inactive, Preferences::desktopDefaults, journal);
    EXPECT_EQ(quiet.channel, Channel::journalOnly);
    EXPECT_EQ(quiet.actions, std::vector{Action::markUnread({AchievementID{"u0"}, AchievementID{"u1"}})});
    EXPECT_EQ(journal.pending.size(), 2u);

    const Preferences allowed{true, true, true, true};
    // In the background with every flag on, five unlocks schedule one grouped local notification.
    const auto posted = Coordinator::handle(unlocks(5), Activity::background, allowed, notify);
    EXPECT_EQ(posted.channel, Channel::localNotification);
    EXPECT_EQ(posted.actions[1], Action::grouped(Action::Kind::scheduleLocalNotificationGrouped, posted.enqueued));

    Queue untouched;
    // An empty batch gives an empty decision and leaves the queue equal to a fresh one.
    const auto empty = handleActive({}, untouched);
    EXPECT_EQ(empty, (AchievementUnlockPresentationDecision{Channel::inApp, {}, {}, {}, {}}));
    EXPECT_EQ(untouched, Queue{});
}

TEST(AchievementUnlockPresentationQueue, PresentsOneAtATimeAndRemembersBoundedKeys) {
    Queue queue;
    handleActive({unlock("a"), unlock("b")}, queue);
    // beginNext moves the head into currentlyPresenting and returns it. Calling it again before
    // completeCurrent returns the same item and does not consume the next one.
    EXPECT_EQ(queue.beginNext(), item("a"));
    EXPECT_EQ(queue.beginNext(), item("a"));
    EXPECT_EQ(queue.pending, std::vector{item("b")});
    // completeCurrent records the finished item's transition key in the remembered list.
    queue.completeCurrent();
    EXPECT_EQ(queue.presentedTransitionKeys, std::vector{item("a").transitionKey()});
    EXPECT_EQ(queue.beginNext(), item("b"));

    // cancelAll clears the pending items and the current one, so the completeCurrent after it has
    // nothing to record.
    queue.cancelAll();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.beginNext(), std::nullopt);
    queue.completeCurrent();
    // Already shown before the cancel: collapsed again.
    EXPECT_EQ(handleActive({unlock("a")}, queue).collapsedDuplicates, std::vector{AchievementID{"a"}});

    Queue memory;
    // After 65 distinct keys the size equals the cap and the oldest key, k0, is gone. So the cap
    // is 64 and the list keeps insertion order.
    for (int i = 0; i < 65; ++i) memory.rememberPresented("k" + std::to_string(i));
    EXPECT_EQ(memory.presentedTransitionKeys.size(), Queue::maxPresentedKeys);
    EXPECT_EQ(memory.presentedTransitionKeys.front(), "k1");
    // Re-adding a key that is already remembered, or adding an empty key, appends nothing: k64
    // stays last and the size stays at the cap.
    memory.rememberPresented("k10");
    memory.rememberPresented("");
    EXPECT_EQ(memory.presentedTransitionKeys.back(), "k64");
    EXPECT_EQ(memory.presentedTransitionKeys.size(), Queue::maxPresentedKeys);
}

TEST(AchievementUnlockPresentationSink, HandsNonEmptyBatchesToTheHandler) {
    std::vector<std::vector<AchievementUnlock>> received;
    AchievementUnlockPresentationSink::deliver({unlock("nobody")});  // no handler: dropped
    // The handler is shared static state, and this one clears itself on its first call. So only
    // the first non-empty batch reaches it, the empty batch before it is never passed on, and the
    // later batch finds no handler.
    AchievementUnlockPresentationSink::handler.set([&](const std::vector<AchievementUnlock>& batch) {
        received.push_back(batch);
        AchievementUnlockPresentationSink::handler.clear();  // a handler may clear itself
    });
    AchievementUnlockPresentationSink::deliver({});
    AchievementUnlockPresentationSink::deliver({unlock("a"), unlock("b")});
    AchievementUnlockPresentationSink::deliver({unlock("c")});
    EXPECT_EQ(received, (std::vector<std::vector<AchievementUnlock>>{{unlock("a"), unlock("b")}}));
    EXPECT_FALSE(AchievementUnlockPresentationSink::handler.isSet());
}

TEST(AchievementUnlockPresentationPreferenceStore, ReadsWritesAndComposes) {
    InMemoryPreferencesSuite suite;
    // The store reads and writes through the in-memory suite, so a fresh suite shows the defaults:
    // in-app unlocks on, system notifications off.
    AchievementUnlockPresentationPreferenceStore store(suite);
    EXPECT_TRUE(store.showInAppUnlocks());
    EXPECT_FALSE(store.systemNotificationsEnabled());
    EXPECT_EQ(store.tuckitPresentationPreferences(false), Preferences::tuckitDefaults);

    store.setShowInAppUnlocks(false);
    store.setSystemNotificationsEnabled(true);
    EXPECT_FALSE(store.showInAppUnlocks());
    // The toggle is stored as a boolean preference value under a fixed key.
    EXPECT_EQ(suite.object("tuckitglimmets.achievements.showInAppUnlocks"), PreferenceValue(false));
    // The two stored toggles and the argument together make up the composed preferences. The
    // desktop variant returns desktop defaults even when the argument is true.
    EXPECT_EQ(store.tuckitPresentationPreferences(true), (Preferences{false, true, true, true}));
    EXPECT_EQ(AchievementUnlockPresentationPreferenceStore::desktopPresentationPreferences(true),
              Preferences::desktopDefaults);

    using Key = AchievementUnlockPresentationPreferenceStore::ContentKey;
    // Known content keys map to English text. An unknown key, here differing only in case, comes
    // back as its own raw id.
    EXPECT_EQ(AchievementUnlockPresentationPreferenceCopy::string(Key::sectionTitle), "Alerts");
    EXPECT_EQ(AchievementUnlockPresentationPreferenceCopy::string(Key::systemNotificationsOpenSettings), "Open Settings");
    EXPECT_EQ(AchievementUnlockPresentationPreferenceCopy::string(LocalizedContentID{"achievement.settings.Section.title"}),
              "achievement.settings.Section.title");
}
