/*
 * Picks at most one bale "ensemble" beat at a time: when enough idle floor goats stand near a hay
 * bale, the one nearest the bale in x faints and the others turn towards it. consider runs on each
 * pass with that desktop's goat and bale frames. A started beat lasts until acknowledgeUntil_, and
 * each desktop then waits out a cooldown. faintDidNotBegin undoes a start the caller could not
 * carry out, and it works only before the next consider.
 */
#include "Characters/SillyBillies/SillyBillyBaleEnsemble.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace SillyBillyBaleEnsemble {

const Step Step::quiet{};

std::vector<SillyBillyGoatID> Beat::participantIDs() const {
    std::vector<SillyBillyGoatID> ids;
    ids.reserve(1 + acknowledgingGoatIDs.size());
    ids.push_back(faintingGoatID);
    ids.insert(ids.end(), acknowledgingGoatIDs.begin(), acknowledgingGoatIDs.end());
    return ids;
}

}  // namespace SillyBillyBaleEnsemble

namespace {

using namespace SillyBillyBaleEnsemble;

// A goat is available only when it is idle, not grabbed and not in the middle of a bale hop.
bool isAvailable(const GoatFrame& goat) { return goat.isIdle && !goat.isGrabbed && !goat.isMidBale; }

// The horizontal test is strict, while the floor-height tolerance includes its boundary.
bool isNear(const GoatFrame& goat, const BaleFrame& bale) {
    return std::abs(goat.floorX - bale.floorX) < horizontalReach &&
           std::abs(goat.floorY - bale.floorY) <= floorYTolerance;
}

// A goat listed twice counts once: only its first frame is looked at.
bool isRepeat(std::span<const GoatFrame> goats, std::size_t index) {
    return std::any_of(goats.begin(), goats.begin() + static_cast<std::ptrdiff_t>(index),
                       [&](const GoatFrame& earlier) { return earlier.id == goats[index].id; });
}

// The cheap tests first, so that a pass over goats that are all busy or far away stays quick.
bool isNearbyGoat(std::span<const GoatFrame> goats, std::size_t index, const BaleFrame& bale) {
    const GoatFrame& goat = goats[index];
    return isAvailable(goat) && isNear(goat, bale) && isFloorGoat(goat.speciesID) && !isRepeat(goats, index);
}

int nearbyCount(std::span<const GoatFrame> goats, const BaleFrame& bale) {
    int count = 0;
    for (std::size_t i = 0; i < goats.size(); ++i) {
        if (isNearbyGoat(goats, i, bale)) ++count;
    }
    return count;
}

// The bale with the most nearby goats wins, as long as it has at least minimumIdleGoats of them;
// on a tie the earlier bale is kept because the comparison is strict. The fainter is the nearby
// goat closest to the bale in x, with ties going to the first one listed. Every other nearby goat
// acknowledges.
std::optional<Beat> propose(std::string_view desktopID, std::span<const GoatFrame> goats,
                            std::span<const BaleFrame> bales) {
    const BaleFrame* best = nullptr;
    int bestCount = 0;
    for (const BaleFrame& bale : bales) {
        const int count = nearbyCount(goats, bale);
        if (count >= minimumIdleGoats && count > bestCount) {
            best = &bale;
            bestCount = count;
        }
    }
    if (best == nullptr) return std::nullopt;

    const GoatFrame* fainter = nullptr;
    for (std::size_t i = 0; i < goats.size(); ++i) {
        if (!isNearbyGoat(goats, i, *best)) continue;
        if (fainter == nullptr || std::abs(goats[i].floorX - best->floorX) < std::abs(fainter->floorX - best->floorX)) {
            fainter = &goats[i];
        }
    }
    Beat beat{std::string(desktopID), best->id, fainter->id, {}};
    beat.acknowledgingGoatIDs.reserve(static_cast<std::size_t>(bestCount - 1));
    for (std::size_t i = 0; i < goats.size(); ++i) {
        if (isNearbyGoat(goats, i, *best) && goats[i].id != fainter->id) {
            beat.acknowledgingGoatIDs.push_back(goats[i].id);
        }
    }
    return beat;
}

// Returns nothing when the fainter is absent from this pass. An acknowledger that is no longer
// available is skipped for now, and one standing exactly at the fainter's x is left out, since it
// has no direction to turn.
std::vector<Acknowledgement> acknowledgementsFor(const Beat& beat, std::span<const GoatFrame> goats) {
    const auto fainter =
        std::find_if(goats.begin(), goats.end(), [&](const GoatFrame& goat) { return goat.id == beat.faintingGoatID; });
    std::vector<Acknowledgement> acknowledgements;
    if (fainter == goats.end()) return acknowledgements;
    const auto& ids = beat.acknowledgingGoatIDs;
    for (const GoatFrame& goat : goats) {
        if (std::find(ids.begin(), ids.end(), goat.id) == ids.end() || !isAvailable(goat)) continue;
        const double direction = fainter->floorX - goat.floorX;
        if (direction != 0) acknowledgements.push_back({goat.id, direction});
    }
    return acknowledgements;
}

bool anyParticipantGrabbed(const Beat& beat, std::span<const GoatFrame> goats) {
    const auto& ids = beat.acknowledgingGoatIDs;
    return std::any_of(goats.begin(), goats.end(), [&](const GoatFrame& goat) {
        return goat.isGrabbed &&
               (goat.id == beat.faintingGoatID || std::find(ids.begin(), ids.end(), goat.id) != ids.end());
    });
}

}  // namespace

SillyBillyBaleEnsemble::Step SillyBillyBaleEnsembleSession::consider(std::string_view desktopID, double now,
                                                                     std::span<const GoatFrame> goats,
                                                                     std::span<const BaleFrame> bales,
                                                                     bool reducedMotion) {
    // The flag is cleared on every call, so a refusal counts only straight after the call that
    // started a beat.
    startIsRefusable_ = false;
    // Reduced motion ends any running beat at once.
    if (reducedMotion) {
        activeBeat_.reset();
        return Step::quiet;
    }
    // A clock that is not a number would keep a beat running for ever.
    if (!std::isfinite(now)) return Step::quiet;

    // A beat ends once the clock reaches acknowledgeUntil_.
    if (activeBeat_ && now >= acknowledgeUntil_) activeBeat_.reset();
    if (activeBeat_) {
        // A beat running on another desktop keeps this desktop quiet without ending it.
        if (activeBeat_->desktopID != desktopID) return Step::quiet;
        const bool fainterPresent = std::any_of(goats.begin(), goats.end(), [&](const GoatFrame& goat) {
            return goat.id == activeBeat_->faintingGoatID;
        });
        // The beat ends if its fainter has left the frames or any participant is grabbed.
        if (!fainterPresent || anyParticipantGrabbed(*activeBeat_, goats)) {
            activeBeat_.reset();
            return Step::quiet;
        }
        // A running beat names no new fainter and only refreshes the acknowledgements.
        return Step{std::nullopt, acknowledgementsFor(*activeBeat_, goats)};
    }

    const auto fired = lastFiredAt_.find(desktopID);
    // A desktop that fired less than cooldown seconds ago gets nothing new.
    if (fired != lastFiredAt_.end() && now - fired->second < SillyBillyBaleEnsemble::cooldown) return Step::quiet;

    std::optional<Beat> proposal = propose(desktopID, goats, bales);
    if (!proposal) return Step::quiet;

    activeBeat_ = std::move(proposal);
    acknowledgeUntil_ = now + SillyBillyBaleEnsemble::acknowledgeDuration;
    if (fired != lastFiredAt_.end()) {
        fired->second = now;
    } else {
        lastFiredAt_.emplace(std::string(desktopID), now);
    }
    startIsRefusable_ = true;
    // Only a fresh start names the fainter, and this is the one result that faintDidNotBegin may
    // take back.
    return Step{activeBeat_->faintingGoatID, acknowledgementsFor(*activeBeat_, goats)};
}

// The desktop's cooldown entry is removed entirely, so the next pass may propose a beat there
// again.
void SillyBillyBaleEnsembleSession::faintDidNotBegin() {
    if (!startIsRefusable_ || !activeBeat_) return;
    startIsRefusable_ = false;
    const auto fired = lastFiredAt_.find(activeBeat_->desktopID);
    if (fired != lastFiredAt_.end()) lastFiredAt_.erase(fired);
    activeBeat_.reset();
}

}  // namespace glimmets
