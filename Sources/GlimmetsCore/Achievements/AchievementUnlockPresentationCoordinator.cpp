/*
 * Turns each batch of new unlocks into a presentation decision, and maps the channel and activity
 * enums to and from their raw strings. handle first filters the batch through isKnown against the
 * queue's remembered keys, the item on screen, the pending items and the earlier candidates of the
 * same batch. It then trims the survivors to the room left under maxPending, appends them to
 * pending, resolves the channel and builds the actions with presentationActions. The queue passed
 * in is the only state handle changes; the caller then drives it with beginNext and
 * completeCurrent.
 */
#include "AchievementUnlockPresentationCoordinator.h"

#include "Foundation/RawValueTable.h"

#include <algorithm>

namespace glimmets {

namespace {
// These strings are what toString returns for each channel and what
// achievementUnlockPresentationChannelFromString looks up.
constexpr RawValueNames<AchievementUnlockPresentationChannel, 3> channelRawValues{
    "inApp", "localNotification", "journalOnly"
};

constexpr RawValueNames<AchievementAppActivityState, 3> activityRawValues{"active", "inactive", "background"};

using Item = AchievementUnlockPresentationItem;
using Action = AchievementUnlockPresentationAction;
using Queue = AchievementUnlockPresentationQueue;

// One to three items show one after another; from groupThreshold on they show as one.
std::vector<Action> presentationActions(const std::vector<Item>& items, Action::Kind single, Action::Kind grouped) {
    // An empty batch yields no presentation action at all.
    if (items.empty()) return {};
    // With groupThreshold 4, three items give one action carrying all three (one banner or
    // notification each), while four give a single grouped action with count 4.
    if (items.size() < Queue::groupThreshold) return {Action::withItems(single, items)};
    return {Action::grouped(grouped, items)};
}

// Against the queue an item is matched by transition key, but against the batch's own earlier
// candidates only by achievement id, so two unlocks of one achievement in one batch collapse even
// when their times differ.
bool isKnown(const Item& item, const std::string& key, const Queue& queue, const std::vector<Item>& candidates) {
    const auto& shown = queue.presentedTransitionKeys;
    // Only the newest maxPresentedKeys keys are kept, so an unlock shown before those were evicted
    // is no longer recognised here.
    if (std::find(shown.begin(), shown.end(), key) != shown.end()) return true;
    if (queue.currentlyPresenting && queue.currentlyPresenting->transitionKey() == key) return true;
    if (std::any_of(queue.pending.begin(), queue.pending.end(), [&](const Item& p) { return p.transitionKey() == key; })) {
        return true;
    }
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const Item& c) { return c.achievementID == item.achievementID; });
}
}  // namespace

std::string_view toString(AchievementUnlockPresentationChannel channel) { return rawValueOf(channelRawValues, channel); }

std::optional<AchievementUnlockPresentationChannel> achievementUnlockPresentationChannelFromString(
    std::string_view raw) {
    return caseForRawValue(channelRawValues, raw);
}

std::string_view toString(AchievementAppActivityState state) { return rawValueOf(activityRawValues, state); }

std::optional<AchievementAppActivityState> achievementAppActivityStateFromString(std::string_view raw) {
    return caseForRawValue(activityRawValues, raw);
}

namespace AchievementUnlockPresentationCoordinator {

// An active app honours only showInAppUnlocks; otherwise all three notification flags must hold.
// For example, desktopDefaults while inactive fails allowsLocalNotifications and resolves to
// journalOnly.
AchievementUnlockPresentationChannel resolveChannel(AchievementAppActivityState activity,
                                                    const AchievementUnlockPresentationPreferences& preferences) {
    using Channel = AchievementUnlockPresentationChannel;
    // inactive and background are treated alike.
    if (activity == AchievementAppActivityState::active) {
        return preferences.showInAppUnlocks ? Channel::inApp : Channel::journalOnly;
    }
    const bool notify = preferences.systemNotificationsEnabled && preferences.osNotificationAuthorized &&
                        preferences.allowsLocalNotifications;
    return notify ? Channel::localNotification : Channel::journalOnly;
}

AchievementUnlockPresentationDecision handle(const std::vector<AchievementUnlock>& newlyUnlocked,
                                             AchievementAppActivityState activity,
                                             const AchievementUnlockPresentationPreferences& preferences,
                                             AchievementUnlockPresentationQueue& queue) {
    AchievementUnlockPresentationDecision decision;
    std::vector<Item> candidates;
    for (const auto& unlock : newlyUnlocked) {
        // An unlock with an empty id is skipped silently and appears in none of the decision's
        // lists.
        if (unlock.id.isEmpty()) continue;
        Item item(unlock);
        // Passing the candidates gathered so far makes a repeat within this same batch count as a
        // duplicate.
        if (isKnown(item, item.transitionKey(), queue, candidates)) {
            decision.collapsedDuplicates.push_back(item.achievementID);
        } else {
            candidates.push_back(std::move(item));
        }
    }

    // Computed so it cannot underflow: with 6 pending, room is 2, and of 5 candidates the last 3
    // are listed as dropped.
    const std::size_t room = queue.pending.size() >= Queue::maxPending ? 0 : Queue::maxPending - queue.pending.size();
    for (std::size_t i = room; i < candidates.size(); ++i) decision.droppedForBound.push_back(candidates[i].achievementID);
    // The erase runs after the dropped ids are recorded, because those ids are read from the tail
    // being removed.
    if (candidates.size() > room) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(room), candidates.end());

    // Items are queued whatever the channel, journalOnly included.
    queue.pending.insert(queue.pending.end(), candidates.begin(), candidates.end());
    decision.channel = resolveChannel(activity, preferences);
    // markUnread always comes first and lists only the enqueued items, not duplicates or dropped
    // ones; journalOnly adds no presentation action after it.
    if (!candidates.empty()) {
        std::vector<AchievementID> ids;
        for (const auto& item : candidates) ids.push_back(item.achievementID);
        decision.actions.push_back(Action::markUnread(std::move(ids)));
        std::vector<Action> presentation;
        if (decision.channel == AchievementUnlockPresentationChannel::inApp) {
            presentation = presentationActions(candidates, Action::Kind::presentInApp, Action::Kind::presentInAppGrouped);
        } else if (decision.channel == AchievementUnlockPresentationChannel::localNotification) {
            presentation = presentationActions(candidates, Action::Kind::scheduleLocalNotification,
                                               Action::Kind::scheduleLocalNotificationGrouped);
        }
        decision.actions.insert(decision.actions.end(), presentation.begin(), presentation.end());
    }
    // enqueued holds exactly the items just appended to pending, in the same order.
    decision.enqueued = std::move(candidates);
    return decision;
}

}  // namespace AchievementUnlockPresentationCoordinator

}  // namespace glimmets
