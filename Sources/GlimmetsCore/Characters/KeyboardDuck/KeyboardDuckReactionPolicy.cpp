/*
 * Decides the duck's typing-reaction pose as a pure function: each input and the caller's memory
 * produce a pose and the next memory, which the caller must pass back on the next call. Delete,
 * return and space start gags under a shared cooldown, and five spaces within eight seconds plant
 * a squash-bob. The start of a burst may bring a wing tap. Ticks end one-shot poses and release
 * everything after a quiet spell. A fixed five-slot buffer holds the recent space times that make
 * up the word count.
 */
#include "Characters/KeyboardDuck/KeyboardDuckReactionPolicy.h"

#include <algorithm>

namespace glimmets {

KeyboardDuckRecentSpaceTimes::KeyboardDuckRecentSpaceTimes(std::initializer_list<double> times) {
    for (double time : times) append(time);
}

void KeyboardDuckRecentSpaceTimes::append(double time) {
    if (count_ == capacity) {
        // Shifting every entry down one slot drops the oldest and keeps the order oldest first.
        std::copy(times_.begin() + 1, times_.end(), times_.begin());
        --count_;
    }
    times_[count_++] = time;
}

void KeyboardDuckRecentSpaceTimes::prune(double now, double window) {
    std::size_t kept = 0;
    for (std::size_t index = 0; index < count_; ++index) {
        // Compacts the buffer in place and keeps its order; a time exactly `window` seconds old
        // survives.
        if (now - times_[index] <= window) times_[kept++] = times_[index];
    }
    count_ = kept;
}

bool KeyboardDuckRecentSpaceTimes::operator==(const KeyboardDuckRecentSpaceTimes& other) const {
    // Only the live entries are compared, not stale slots past the count.
    return std::equal(begin(), end(), other.begin(), other.end());
}

namespace KeyboardDuckReactionPolicy {

namespace {

using Pose = KeyboardDuckReactionPose;
using Memory = KeyboardDuckReactionMemory;

KeyboardDuckReactionDecision decided(const Memory& memory) { return {memory.pose, memory}; }

bool isHeldOneShot(const Memory& memory, double at) {
    // A one-shot pose is held for 0.55 s from its start, and typing cannot replace it during that
    // time.
    return isOneShotReactionPose(memory.pose) && at - memory.poseStartedAt < oneShotHoldSeconds;
}

bool withinGagCooldown(const Memory& memory, double at) {
    // If no gag has happened yet, there is no cooldown.
    return memory.lastSpecialGagAt && at - *memory.lastSpecialGagAt < specialGagCooldownSeconds;
}

KeyboardDuckReactionDecision space(Memory next, double at) {
    // Pruning before appending makes the count cover only the last eight seconds, so spaces at 0,
    // 1, 2, 3 and 4 make five and plant the squash-bob at 4. A sixth space within the window
    // pushes out the oldest and still counts five, so the squash-bob stays.
    next.recentSpaceTimes.prune(at, wordBurstWindowSeconds);
    next.recentSpaceTimes.append(at);
    next.lastActivityAt = at;
    next.inTypingBurst = true;
    if (next.recentSpaceTimes.size() == spacesForSquashBob) {
        if (next.pose != Pose::plantedSquashBob) next.poseStartedAt = at;
        next.pose = Pose::plantedSquashBob;
        next.lastSpecialGagAt = at;
    } else if (next.pose == Pose::plantedSquashBob) {
        // While the duck is planted, a space only refreshes the gag time, which keeps delete and
        // return inside their cooldown.
        next.lastSpecialGagAt = at;
    } else if (!withinGagCooldown(next, at)) {
        next.pose = Pose::spaceBothWingSlam;
        next.poseStartedAt = at;
        next.lastSpecialGagAt = at;
    }
    return decided(next);
}

KeyboardDuckReactionDecision specialKey(const Memory& memory, KeyboardKeyRole role, double at) {
    if (!isSpecialGagRole(role)) return decided(memory);
    if (role == KeyboardKeyRole::space) return space(memory, at);
    // Swallowed whole: not even the activity time moves.
    if (withinGagCooldown(memory, at)) return decided(memory);
    Memory next = memory;
    next.pose = role == KeyboardKeyRole::delete_ ? Pose::deleteAnnoyPeck : Pose::returnWhap;
    next.poseStartedAt = at;
    next.lastActivityAt = at;
    next.lastSpecialGagAt = at;
    next.inTypingBurst = true;
    return decided(next);
}

KeyboardDuckReactionDecision typing(const Memory& memory, double at) {
    Memory next = memory;
    // A gap of 0.85 s or more since the last key acted on starts a new burst. The very first key,
    // which has no activity time, never starts one.
    const bool newBurst = memory.lastActivityAt && at - *memory.lastActivityAt >= burstGapSeconds;
    if (newBurst) {
        const bool offCooldown = !memory.lastWingTapAt || at - *memory.lastWingTapAt >= wingTapCooldownSeconds;
        // The seed starts at 1 and rises by one with each burst. With no tap taken, the third new
        // burst (seed 3) is the first that may tap.
        const bool chance = memory.wingTapSeed % wingTapChanceDenominator == 0;
        next.lastBurstEndedAt = memory.lastActivityAt;
        if (!isHeldOneShot(memory, at) && offCooldown && chance) {
            next.pose = Pose::wingTapLeft;
            next.poseStartedAt = at;
            next.lastActivityAt = at;
            next.lastWingTapAt = at;
            next.inTypingBurst = true;
            next.wingTapSeed = memory.wingTapSeed + 1;
            return decided(next);
        }
        // A burst without a tap moves the chance on, so that one of every three bursts may bring one.
        next.wingTapSeed = memory.wingTapSeed + 1;
    }
    next.recentSpaceTimes.prune(at, wordBurstWindowSeconds);
    next.lastActivityAt = at;
    next.inTypingBurst = true;
    // Plain typing returns to idle unless a one-shot is still held or the duck is planted.
    if (!isHeldOneShot(memory, at) && memory.pose != Pose::plantedSquashBob) next.pose = Pose::idle;
    return decided(next);
}

KeyboardDuckReactionDecision advance(const Memory& memory, double at) {
    Memory next = memory;
    next.recentSpaceTimes.prune(at, wordBurstWindowSeconds);
    // A one-shot that has run its time falls back to the squash-bob if five spaces are still
    // within the window, and to idle otherwise.
    if (isOneShotReactionPose(next.pose) && at - next.poseStartedAt >= oneShotHoldSeconds) {
        next.pose = next.recentSpaceTimes.size() >= spacesForSquashBob ? Pose::plantedSquashBob : Pose::idle;
        next.poseStartedAt = at;
    }
    // After 1.5 s without keys, the space count and the burst end, and the pose goes idle unless a
    // one-shot is still held.
    if (next.lastActivityAt && at - *next.lastActivityAt >= quietReleaseSeconds) {
        next.recentSpaceTimes.clear();
        next.inTypingBurst = false;
        if (!isHeldOneShot(next, at)) {
            next.pose = Pose::idle;
            next.poseStartedAt = at;
        }
    }
    return decided(next);
}

}  // namespace

bool isSpecialGagRole(KeyboardKeyRole role) {
    return std::find(specialGagRoles.begin(), specialGagRoles.end(), role) != specialGagRoles.end();
}

KeyboardDuckReactionDecision pose(const KeyboardDuckReactionInput& input, const KeyboardDuckReactionMemory& memory) {
    switch (input.kind) {
    case KeyboardDuckReactionInput::Kind::specialKeyDown: return specialKey(memory, input.role, input.at);
    case KeyboardDuckReactionInput::Kind::typingActivity: return typing(memory, input.at);
    case KeyboardDuckReactionInput::Kind::tick: return advance(memory, input.at);
    // Clear drops all memory, the wing-tap seed included, back to its defaults.
    case KeyboardDuckReactionInput::Kind::clear: return decided(KeyboardDuckReactionMemory::empty);
    }
    // Reached only for a kind outside the enum; the memory then passes through unchanged.
    return decided(memory);
}

std::optional<std::string_view> sheetStem(KeyboardDuckReactionPose pose) {
    switch (pose) {
    case Pose::idle: return std::nullopt;
    case Pose::plantedSquashBob: return "keyboard-duck-planted-squash-bob";
    case Pose::deleteAnnoyPeck: return "keyboard-duck-delete-annoy-peck";
    case Pose::returnWhap: return "keyboard-duck-return-whap";
    case Pose::spaceBothWingSlam: return "keyboard-duck-space-both-wing-slam";
    case Pose::wingTapLeft: return "keyboard-duck-wing-tap-left";
    }
    return std::nullopt;
}

}  // namespace KeyboardDuckReactionPolicy

}  // namespace glimmets
