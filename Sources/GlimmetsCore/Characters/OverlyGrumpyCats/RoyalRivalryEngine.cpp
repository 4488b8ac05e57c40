/*
 * Turns the rivalry climb into pure functions of elapsed time and runs it as a state machine:
 * idle, performing, winning, cooling. `tick` looks up the nearest Sir–Princess pair and binds its
 * IDs on start. It returns drives that `drives` builds from `seats`, whose climber alternates by
 * `leaderSpecies`. A running rivalry searches within the break distance, while an idle or cooling
 * one searches within the start distance. Only a reached win flips who leads first.
 */
#include "RoyalRivalryEngine.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

constexpr double maximumTilt = 0.34;

// Tilt is 0.08 plus 0.0035 per point: 12 points gives 0.122 and the top height of 72 gives 0.332;
// zero height gives no tilt.
double tilt(double height) { return height > 0 ? std::min(0.0035 * height + 0.08, maximumTilt) : 0; }

// The step of a moment of the climb, 0...5.
int stepAt(double elapsed) {
    // E.g. 2.0 s gives 2.1, so step 2; the clamp keeps the end of the climb at step 5 even if the
    // quotient reaches 6.
    const double n = std::floor(std::max(elapsed, 0.0) / RoyalRivalryEngine::stepDuration);
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(RoyalRivalryEngine::stepCount - 1)));
}

}  // namespace

std::string_view RoyalRivalryEngine::leaderSpecies(int step, bool sirLeadsFirst) {
    // With Sir first he leads the even steps, so the Princess leads step 5 and wins; the final
    // climber is always the one that did not lead first.
    return (step % 2 != 0) != sirLeadsFirst ? sirSpeciesID : princessSpeciesID;
}

std::pair<RoyalRivalryPose, RoyalRivalryPose> RoyalRivalryEngine::seats(double elapsed, bool sirLeadsFirst) {
    const double t = std::clamp(elapsed, 0.0, climbDuration);
    const int step = stepAt(t);
    // The factor 2 fits the rise into the first 0.5 s of each 0.95 s step; p then holds at 1.
    const double p = std::clamp(2 * (t - step * stepDuration), 0.0, 1.0);
    const double eased = p * p * (3 - 2 * p);

    const bool sirLeads = leaderSpecies(step, sirLeadsFirst) == sirSpeciesID;
    const double leaderTarget = (step + 1) * liftGain;
    const double otherTarget = step * liftGain;
    // In the first step both start from the pad; later the previous leader starts a step higher.
    double leaderStart = 0;
    double otherStart = 0;
    // The leader rises 24 points from where it sat as the lower cat, ending 12 above the other,
    // who stays put. E.g. step 2 at 2.1 s: p 0.4, eased 0.352, leader 12 + 0.352·24 ≈ 20.45, other
    // 24.
    if (step >= 1) {
        leaderStart = (step - 1) * liftGain;
        otherStart = step * liftGain;
    }
    const double leaderHeight = leaderStart + eased * (leaderTarget - leaderStart);
    const double otherHeight = otherStart + eased * (otherTarget - otherStart);

    const RoyalRivalryPose leader{{0, leaderHeight}, tilt(leaderHeight)};
    const RoyalRivalryPose other{{0, otherHeight}, tilt(otherHeight)};
    return sirLeads ? std::pair{leader, other} : std::pair{other, leader};
}

std::optional<RoyalRivalryPose> RoyalRivalryEngine::pose(std::string_view speciesID, double elapsed,
                                                         bool sirLeadsFirst) {
    if (speciesID == sirSpeciesID) return seats(elapsed, sirLeadsFirst).first;
    if (speciesID == princessSpeciesID) return seats(elapsed, sirLeadsFirst).second;
    return std::nullopt;
}

std::optional<RoyalRivalryEngine::Pair> RoyalRivalryEngine::nearestPair(const std::vector<RoyalRivalryCat>& cats,
                                                                        double maximumDistance) {
    const auto pair = GrumpyCatGag::nearestPair(cats, sirSpeciesID, princessSpeciesID, maximumDistance);
    if (!pair) return std::nullopt;
    return Pair{pair->first, pair->second, pair->distance};
}

std::vector<RoyalRivalryDrive> RoyalRivalryEngine::drives(const Pair& pair, double elapsed, bool releasingLower) const {
    auto [sirPose, princessPose] = seats(elapsed, sirLeadsFirst_);
    // The cat on the left leans with the negative tilt, the one on the right with the positive.
    if (pair.sir->frame.midX() <= pair.princess->frame.midX()) {
        sirPose.angle = -sirPose.angle;
    } else {
        princessPose.angle = -princessPose.angle;
    }
    // While winning, only the last step's leader gets a drive; the lower cat gets none.
    if (releasingLower) {
        if (leaderSpecies(stepAt(elapsed), sirLeadsFirst_) == sirSpeciesID)
            return {RoyalRivalryDrive{pair.sir->id, sirPose}};
        return {RoyalRivalryDrive{pair.princess->id, princessPose}};
    }
    return {RoyalRivalryDrive{pair.sir->id, sirPose}, RoyalRivalryDrive{pair.princess->id, princessPose}};
}

bool RoyalRivalryEngine::isStored(const Pair& pair) const {
    return sirID_ == pair.sir->id && princessID_ == pair.princess->id;
}

std::vector<RoyalRivalryDrive> RoyalRivalryEngine::start(const std::optional<Pair>& pair) {
    // With no pair, phase_ stays empty and the next tick tries again.
    if (!pair) return {};
    sirID_ = pair->sir->id;
    princessID_ = pair->princess->id;
    phase_ = Phase{Phase::Kind::performing, 0, {}};
    return drives(*pair, 0, false);
}

std::vector<RoyalRivalryDrive> RoyalRivalryEngine::tick(const std::vector<RoyalRivalryCat>& cats, double deltaTime,
                                                        bool reducedMotion) {
    const double dt = GrumpyCatGag::usableDeltaTime(deltaTime);

    // Back to idle with no cooldown; who leads next stays.
    if (reducedMotion) {
        phase_.reset();
        sirID_.reset();
        princessID_.reset();
        return {};
    }

    const bool holding = phase_ && phase_->kind != Phase::Kind::cooling;
    const auto pair = nearestPair(cats, holding ? breakDistance : startDistance);

    if (!phase_) return start(pair);

    switch (phase_->kind) {
        case Phase::Kind::cooling: {
            phase_->seconds -= dt;
            // Nothing is driven while cooling. The tick that ends the cooldown starts a new
            // rivalry at once if a pair is in range, and otherwise returns to idle.
            if (phase_->seconds > 0) return {};
            if (!pair) {
                phase_.reset();
                sirID_.reset();
                princessID_.reset();
                return {};
            }
            return start(pair);
        }
        case Phase::Kind::performing: {
            // A different nearest pair also breaks the rivalry, since the stored IDs must match.
            if (!pair || !isStored(*pair)) {
                // A break keeps who leads next.
                phase_ = Phase{Phase::Kind::cooling, cooldown, {}};
                return {};
            }
            const double elapsed = phase_->seconds + dt;
            // The tick that crosses climbDuration goes straight to winning with the full winHold
            // left.
            if (elapsed >= climbDuration) {
                const bool sirWins = leaderSpecies(stepCount - 1, sirLeadsFirst_) == sirSpeciesID;
                const std::string& winnerID = sirWins ? pair->sir->id : pair->princess->id;
                phase_ = Phase{Phase::Kind::winning, winHold, winnerID};
                return drives(*pair, climbDuration, true);
            }
            phase_->seconds = elapsed;
            return drives(*pair, elapsed, false);
        }
        case Phase::Kind::winning: {
            // The hold ends on the tick that would take it to zero or below, or on a break; both
            // paths flip who leads first.
            if (pair && isStored(*pair) && phase_->seconds - dt > 0) {
                phase_->seconds -= dt;
                return drives(*pair, climbDuration, true);
            }
            sirLeadsFirst_ = !sirLeadsFirst_;
            phase_ = Phase{Phase::Kind::cooling, cooldown, {}};
            return {};
        }
    }
    return {};
}

}  // namespace glimmets
