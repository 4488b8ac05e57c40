#pragma once

#include "AchievementProgressEngine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// One unlock waiting to be shown, or being shown.
struct AchievementUnlockPresentationItem {
    AchievementID achievementID;
    AchievementDate unlockedAt;

    AchievementUnlockPresentationItem(AchievementID achievementID, AchievementDate unlockedAt)
        : achievementID(std::move(achievementID)), unlockedAt(unlockedAt) {}
    explicit AchievementUnlockPresentationItem(const AchievementUnlock& unlock)
        : AchievementUnlockPresentationItem(unlock.id, unlock.unlockedAt) {}

    const AchievementID& id() const { return achievementID; }
    // Names one unlock event: the id, "|", then the seconds since 1970 in the shortest decimal form
    // that reads back as the same double, with ".0" when whole ("paratrooper.firstLanding|12.5").
    std::string transitionKey() const;

    bool operator==(const AchievementUnlockPresentationItem&) const = default;
};

// The presenter's queue and its memory of what was already shown. Not persisted.
struct AchievementUnlockPresentationQueue {
    static constexpr std::size_t maxPending = 8;         // the most items left waiting
    static constexpr std::size_t groupThreshold = 4;     // from this many items a batch shows as one
    static constexpr std::size_t maxPresentedKeys = 64;  // the most remembered transition keys

    std::vector<AchievementUnlockPresentationItem> pending;  // oldest first
    std::optional<AchievementUnlockPresentationItem> currentlyPresenting;
    std::vector<std::string> presentedTransitionKeys;  // oldest first

    bool isEmpty() const { return pending.empty() && !currentlyPresenting; }
    // The item to show now: the one on screen, else the first waiting one (which moves on screen).
    std::optional<AchievementUnlockPresentationItem> beginNext();
    // The item on screen is finished: its key is remembered.
    void completeCurrent();
    // Ignores empty and known keys; forgets the oldest beyond maxPresentedKeys.
    void rememberPresented(const std::string& transitionKey);
    // Forgets what waits and what is on screen; the memory of what was shown stays.
    void cancelAll();

    bool operator==(const AchievementUnlockPresentationQueue&) const = default;
};

}  // namespace glimmets
