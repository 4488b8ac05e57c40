#include "GreatYawnEngine.h"

#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

const GreatYawnTick GreatYawnTick::idle{};

namespace {

// Among `others` of the species, the one closest to `centreOf`; ties go to the earlier cat.
const GreatYawnCat* nearest(const std::vector<const GreatYawnCat*>& others, std::string_view speciesID,
                            const GreatYawnCat& centreOf) {
    const GreatYawnCat* best = nullptr;
    double bestDistance = 0;
    for (const GreatYawnCat* cat : others) {
        if (cat->speciesID != speciesID) continue;
        const double distance = GrumpyCatGag::centreDistance(cat->frame, centreOf.frame);
        if (!best || distance < bestDistance) {
            best = cat;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::vector<GreatYawnEngine::Beat> GreatYawnEngine::script(const std::vector<GreatYawnCat>& cats) {
    const GreatYawnCat* grumbleton = nullptr;
    for (const auto& cat : cats) {
        if (cat.isAvailable && cat.speciesID == OverlyGrumpyCatsIdentity::grumbletonSpeciesID) {
            grumbleton = &cat;
            break;
        }
    }
    if (!grumbleton) return {};

    std::vector<const GreatYawnCat*> others;
    for (const auto& cat : cats) {
        if (!cat.isAvailable || cat.id == grumbleton->id) continue;
        if (GrumpyCatGag::centreDistance(cat.frame, grumbleton->frame) <= GreatYawn::startDistance) {
            others.push_back(&cat);
        }
    }
    // Grumbleton does not yawn alone.
    if (others.empty()) return {};

    std::vector<Beat> beats;
    beats.push_back(Beat{grumbleton->id, GreatYawn::grumbletonDuration, GreatYawn::grumbletonPose, false});
    for (const auto& [speciesID, pose] : GreatYawn::catchOrder) {
        if (const GreatYawnCat* cat = nearest(others, speciesID, *grumbleton)) {
            beats.push_back(Beat{cat->id, GreatYawn::catchDuration, pose, false});
        }
    }
    if (const GreatYawnCat* tiny = nearest(others, OverlyGrumpyCatsIdentity::tinyFurySpeciesID, *grumbleton)) {
        beats.push_back(Beat{tiny->id, GreatYawn::resistDuration, GreatYawn::tinyResistPose, false});
        beats.push_back(Beat{tiny->id, GreatYawn::tinyYawnDuration, GreatYawn::tinyYawnPose, true});
    }
    return beats;
}

void GreatYawnEngine::stop() {
    playing_ = false;
    beats_.clear();
    index_ = 0;
    beatElapsed_ = 0;
}

GreatYawnTick GreatYawnEngine::tick(const std::vector<GreatYawnCat>& cats, double deltaTime, bool reducedMotion) {
    double dt = GrumpyCatGag::usableDeltaTime(deltaTime);
    clock_ += dt;

    // No cooldown: a yawn may start as soon as motion is allowed again.
    if (reducedMotion) {
        stop();
        return GreatYawnTick::idle;
    }

    if (!playing_) {
        if (clock_ < cooldownReadyAt_) return GreatYawnTick::idle;
        std::vector<Beat> beats = script(cats);
        if (beats.empty()) return GreatYawnTick::idle;
        beats_ = std::move(beats);
        index_ = 0;
        beatElapsed_ = 0;
        playing_ = true;
    }

    GreatYawnTick result;
    while (static_cast<std::size_t>(index_) < beats_.size()) {
        const Beat& beat = beats_[static_cast<std::size_t>(index_)];
        if (GrumpyCatGag::isAvailable(cats, beat.catID) && beatElapsed_ + dt < beat.duration) {
            beatElapsed_ += dt;
            result.drives.push_back(GreatYawnDrive{beat.catID, beat.pose});
            return result;
        }
        // The beat is used up, or its cat is gone or busy. A cat that was to spring still springs.
        if (beat.springAfter) result.springCatIDs.push_back(beat.catID);
        ++index_;
        beatElapsed_ = 0;
        // The rest of this step is dropped; the next beat starts at once.
        dt = 0;
    }

    stop();
    cooldownReadyAt_ = clock_ + GreatYawn::cooldown;
    return result;
}

}  // namespace glimmets
