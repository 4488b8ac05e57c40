/*
 * Runs the group stare. Each tick either continues the running stare or looks for a goat that has
 * newly fallen into its faint and gathers idle floor goats to stare at it. A goat counts as newly
 * fallen only when it is missing from previouslyFallen_, the sorted id list that rememberFallen
 * rebuilds on every path through tick, so a goat can start a stare only on the first tick it lies
 * fallen. While a stare runs, starers that can no longer stare are dropped and faces are rebuilt
 * from the fixed targetX. The stare ends when its time runs out, when its target is grabbed or
 * missing, when reducedMotion is set, or when interrupt names the target.
 */
#include "Characters/SillyBillies/SillyBillyGroupStareEngine.h"

#include <algorithm>

namespace glimmets {

namespace {

using Goat = SillyBillyGroupStareGoat;

// A grabbed goat never counts as fallen, so it leaves previouslyFallen_ at the next remembered
// tick.
bool isFallen(const Goat& goat) {
    return goat.isFainting && !goat.isGrabbed && SillyBillyGroupGag::isFloorGoat(goat.speciesID);
}

// continueStare checks every starer against this again on each tick, so a goat that stops idling
// or starts fainting drops out.
bool canStare(const Goat& goat, std::string_view targetID) {
    return goat.isIdle && !goat.isGrabbed && !goat.isFainting && goat.id != targetID &&
           SillyBillyGroupGag::isFloorGoat(goat.speciesID);
}

// When two records carry one id, the first counts.
const Goat* find(std::span<const Goat> goats, std::string_view id) {
    // A linear scan, run once per starer on each tick.
    const auto found = std::find_if(goats.begin(), goats.end(), [&](const Goat& goat) { return goat.id == id; });
    return found == goats.end() ? nullptr : &*found;
}

// Faces are rebuilt from scratch in starerIDs order. A starer missing from goats, or standing
// exactly at targetX, gets no face, which keeps horizontalDirection non-zero. For example, targetX
// 300 and a starer at 120 give 180, so that starer faces right.
void rebuildFaces(SillyBillyGroupStare& stare, std::span<const Goat> goats) {
    stare.faces.clear();
    for (const SillyBillyGoatID& starerID : stare.starerIDs) {
        const Goat* goat = find(goats, starerID);
        if (goat == nullptr) continue;
        const double direction = stare.targetX - goat->x;
        if (direction != 0) stare.faces.push_back({starerID, direction});
    }
}

}  // namespace

const SillyBillyGroupStare* SillyBillyGroupStareEngine::tick(std::span<const SillyBillyGroupStareGoat> goats,
                                                             double deltaTime, bool reducedMotion) {
    // Reduced motion drops any running stare but still records the fallen goats, so a goat that
    // fell meanwhile does not start a stare once motion returns.
    if (reducedMotion) {
        active_.reset();
        rememberFallen(goats);
        return nullptr;
    }
    // A negative, zero or NaN deltaTime advances no time.
    const double step = deltaTime > 0 ? deltaTime : 0;
    return active_ ? continueStare(goats, step) : beginStare(goats, step);
}

const SillyBillyGroupStare* SillyBillyGroupStareEngine::continueStare(std::span<const SillyBillyGroupStareGoat> goats,
                                                                      double step) {
    SillyBillyGroupStare& stare = *active_;
    // Time is taken off before the end checks. With 0.05 remaining and a step of 0.1, remaining
    // becomes -0.05 and the stare ends on this tick.
    stare.remaining -= step;
    const Goat* target = find(goats, stare.targetID);
    // A target that merely stops fainting, without being grabbed, keeps the stare running.
    if (target == nullptr || stare.remaining <= 0 || target->isGrabbed) {
        active_.reset();
        rememberFallen(goats);
        return nullptr;
    }
    // The stare may keep running with no starers left, until its time or its target ends it.
    std::erase_if(stare.starerIDs, [&](const SillyBillyGoatID& id) {
        const Goat* goat = find(goats, id);
        return goat == nullptr || !canStare(*goat, stare.targetID);
    });
    // This must follow the pruning, because rebuildFaces walks the current starerIDs.
    rebuildFaces(stare, goats);
    rememberFallen(goats);
    return &stare;
}

const SillyBillyGroupStare* SillyBillyGroupStareEngine::beginStare(std::span<const SillyBillyGroupStareGoat> goats,
                                                                   double step) {
    // The newly fallen goat furthest left, then the one whose id sorts first.
    const Goat* target = nullptr;
    // Ties on x are broken by the smaller id, so the choice does not depend on the order of goats.
    for (const Goat& goat : goats) {
        if (!isFallen(goat) || wasFallen(goat.id)) continue;
        if (target == nullptr || goat.x < target->x || (goat.x == target->x && goat.id < target->id)) target = &goat;
    }
    // Remembering the fallen goats before the early returns means a fall that finds no starers, or
    // whose time is already used up, is still marked as seen and never starts a stare later.
    rememberFallen(goats);
    if (target == nullptr) return nullptr;

    std::vector<const Goat*> starers;
    for (const Goat& goat : goats) {
        if (canStare(goat, target->id)) starers.push_back(&goat);
    }
    if (starers.empty()) return nullptr;
    // The starers are sorted by id before the cap, so with seven candidates the five with the
    // smallest ids stare.
    std::stable_sort(starers.begin(), starers.end(), [](const Goat* a, const Goat* b) { return a->id < b->id; });
    if (starers.size() > static_cast<std::size_t>(maximumStarers)) starers.resize(maximumStarers);

    // The first step already counts against duration (1.1). A step of 1.1 or more leaves nothing,
    // so no stare starts.
    const double remaining = duration - step;
    if (remaining <= 0) return nullptr;

    // targetX is captured only here. continueStare never updates it, so the starers keep facing
    // where the target lay when the stare began.
    SillyBillyGroupStare stare{{}, target->id, target->x, remaining, {}};
    stare.starerIDs.reserve(starers.size());
    for (const Goat* goat : starers) stare.starerIDs.push_back(goat->id);
    rebuildFaces(stare, goats);
    active_ = std::move(stare);
    // The pointer refers into active_ and stays valid until the stare is reset.
    return &*active_;
}

// Naming the target clears the whole stare. Any other id is removed from both starerIDs and faces,
// which keeps the two lists in step without a rebuild. previouslyFallen_ is not touched.
void SillyBillyGroupStareEngine::interrupt(std::string_view goatID) {
    if (!active_) return;
    if (active_->targetID == goatID) {
        active_.reset();
        return;
    }
    std::erase(active_->starerIDs, goatID);
    std::erase_if(active_->faces, [&](const SillyBillyGroupStareFace& face) { return face.starerID == goatID; });
}

bool SillyBillyGroupStareEngine::wasFallen(std::string_view id) const {
    // The search needs the sorted, duplicate-free list that rememberFallen keeps. std::less<>
    // compares a string_view with the stored strings directly.
    return std::binary_search(previouslyFallen_.begin(), previouslyFallen_.end(), id, std::less<>{});
}

// Rewrites the strings in place, so that a world pass whose fallen goats have not changed reuses their
// buffers instead of allocating.
void SillyBillyGroupStareEngine::rememberFallen(std::span<const SillyBillyGroupStareGoat> goats) {
    std::size_t count = 0;
    for (const Goat& goat : goats) {
        if (!isFallen(goat)) continue;
        if (count < previouslyFallen_.size()) {
            previouslyFallen_[count] = goat.id;
        } else {
            previouslyFallen_.push_back(goat.id);
        }
        ++count;
    }
    previouslyFallen_.resize(count);
    // Sorting and then removing duplicates gives wasFallen its sorted, one-each list, even when
    // two goat records share an id.
    std::sort(previouslyFallen_.begin(), previouslyFallen_.end());
    previouslyFallen_.erase(std::unique(previouslyFallen_.begin(), previouslyFallen_.end()), previouslyFallen_.end());
}

}  // namespace glimmets
