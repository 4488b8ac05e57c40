#include "SilentAgreementEngine.h"

#include <array>

#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

const SilentAgreementTick SilentAgreementTick::idle{};

namespace SilentAgreement {

namespace {

// "fish": false for a dot, true for a dash.
const std::array<std::vector<bool>, 4> fishLetters{{
    {false, false, true, false},
    {false, false},
    {false, false, false},
    {false, false, false, false},
}};

}  // namespace

std::vector<SilentAgreementBeat> script(bool spellsFish) {
    std::vector<SilentAgreementBeat> beats;
    beats.push_back({stareDuration, starePose});
    if (spellsFish) {
        for (std::size_t letter = 0; letter < fishLetters.size(); ++letter) {
            const auto& symbols = fishLetters[letter];
            for (std::size_t i = 0; i < symbols.size(); ++i) {
                if (i > 0) beats.push_back({morseUnit, starePose});
                beats.push_back({symbols[i] ? 3 * morseUnit : morseUnit, blinkPose});
            }
            if (letter + 1 < fishLetters.size()) beats.push_back({3 * morseUnit, starePose});
        }
    } else {
        for (int i = 0; i < blinkCount; ++i) {
            if (i > 0) beats.push_back({betweenBlinkDuration, starePose});
            beats.push_back({blinkDuration, blinkPose});
        }
    }
    beats.push_back({returnDuration, starePose});
    beats.push_back({dipDuration, dipPose});
    return beats;
}

}  // namespace SilentAgreement

void SilentAgreementEngine::stop() {
    playing_ = false;
    lordID_.reset();
    grumbletonID_.reset();
    beats_.clear();
    phase_ = 0;
    phaseElapsed_ = 0;
}

void SilentAgreementEngine::finish() {
    stop();
    cooldownReadyAt_ = clock_ + SilentAgreement::cooldown;
}

SilentAgreementTick SilentAgreementEngine::tick(const std::vector<SilentAgreementCat>& cats, double deltaTime,
                                                bool reducedMotion, std::optional<bool> spellFish) {
    double dt = GrumpyCatGag::usableDeltaTime(deltaTime);
    clock_ += dt;

    if (reducedMotion) {
        stop();
        return SilentAgreementTick::idle;
    }

    if (!playing_) {
        if (clock_ < cooldownReadyAt_) return SilentAgreementTick::idle;
        const auto pair =
            GrumpyCatGag::nearestPair(cats, OverlyGrumpyCatsIdentity::lordVoidSpeciesID,
                                      OverlyGrumpyCatsIdentity::grumbletonSpeciesID, SilentAgreement::startDistance);
        if (!pair) return SilentAgreementTick::idle;
        lordID_ = pair->first->id;
        grumbletonID_ = pair->second->id;
        // Decided before the count rises: the fourth, eighth, ... bout spells fish.
        const bool fish = spellFish.value_or(boutsStarted_ % SilentAgreement::fishBoutInterval ==
                                             SilentAgreement::fishBoutInterval - 1);
        ++boutsStarted_;
        beats_ = SilentAgreement::script(fish);
        phase_ = 0;
        phaseElapsed_ = 0;
        playing_ = true;
        dt = 0;
    }

    if (!GrumpyCatGag::isAvailable(cats, *lordID_) || !GrumpyCatGag::isAvailable(cats, *grumbletonID_)) {
        finish();
        return SilentAgreementTick::idle;
    }

    const auto beatCount = static_cast<int>(beats_.size());
    if (phaseElapsed_ + dt < beats_[static_cast<std::size_t>(phase_)].duration) {
        phaseElapsed_ += dt;
    } else {
        // The surplus is dropped; beats without duration are passed over.
        ++phase_;
        phaseElapsed_ = 0;
        while (phase_ < beatCount && !(beats_[static_cast<std::size_t>(phase_)].duration > 0)) ++phase_;
        if (phase_ >= beatCount) {
            finish();
            return SilentAgreementTick::idle;
        }
    }

    const SilentAgreementPose& pose = beats_[static_cast<std::size_t>(phase_)].pose;
    SilentAgreementTick result;
    result.drives.reserve(2);
    result.drives.push_back(SilentAgreementDrive{*lordID_, pose});
    result.drives.push_back(SilentAgreementDrive{*grumbletonID_, pose});
    return result;
}

}  // namespace glimmets
