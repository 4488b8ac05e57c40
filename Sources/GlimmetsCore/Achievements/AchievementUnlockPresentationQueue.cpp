/*
 * Builds transition keys and moves items through the presentation queue. beginNext puts the front
 * of pending on screen, completeCurrent remembers the finished item's key in a bounded list, and
 * cancelAll drops what waits without touching that list. The coordinator reads all three fields to
 * collapse duplicates.
 */
#include "AchievementUnlockPresentationQueue.h"

#include <algorithm>
#include <charconv>

namespace glimmets {

std::string AchievementUnlockPresentationItem::transitionKey() const {
    // The value is the unlock time as fractional seconds since the clock's epoch.
    const double seconds = std::chrono::duration<double>(unlockedAt.time_since_epoch()).count();
    char buffer[64];
    // to_chars with fixed format and no precision writes the shortest text that reads back as the
    // same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed).ptr;
    std::string text(buffer, end);
    // A whole number such as 12.0 prints as "12", so ".0" is appended to give "12.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return achievementID.rawValue + "|" + text;
}

std::optional<AchievementUnlockPresentationItem> AchievementUnlockPresentationQueue::beginNext() {
    // Repeated calls keep returning the item on screen and do not advance until completeCurrent
    // clears it.
    if (currentlyPresenting) return currentlyPresenting;
    if (pending.empty()) return std::nullopt;
    currentlyPresenting = pending.front();
    pending.erase(pending.begin());
    return currentlyPresenting;
}

void AchievementUnlockPresentationQueue::completeCurrent() {
    if (!currentlyPresenting) return;
    // The key is recomputed from the item, so it matches what the coordinator compares against.
    rememberPresented(currentlyPresenting->transitionKey());
    currentlyPresenting.reset();
}

void AchievementUnlockPresentationQueue::rememberPresented(const std::string& transitionKey) {
    if (transitionKey.empty()) return;
    if (std::find(presentedTransitionKeys.begin(), presentedTransitionKeys.end(), transitionKey) !=
        presentedTransitionKeys.end()) {
        return;
    }
    presentedTransitionKeys.push_back(transitionKey);
    // Example: the 65th distinct key erases the oldest one, leaving the newest 64.
    if (presentedTransitionKeys.size() > maxPresentedKeys) {
        presentedTransitionKeys.erase(presentedTransitionKeys.begin(),
                                      presentedTransitionKeys.end() - static_cast<std::ptrdiff_t>(maxPresentedKeys));
    }
}

// No key is remembered for the item cut off here, so a later delivery of the same unlock is not
// collapsed.
void AchievementUnlockPresentationQueue::cancelAll() {
    pending.clear();
    currentlyPresenting.reset();
}

}  // namespace glimmets
