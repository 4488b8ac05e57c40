/*
 * Runs the silent-agreement gag as a step function. Each tick advances the pair bout and, when
 * none is playing, tries to start one, then builds that bout's beat script. It walks the beats
 * using the bout's phase and phaseElapsed and hands both cats the current beat's pose. stop and
 * finish both drop the script; only finish hands the bout a cooldown.
 */
#include "SilentAgreementEngine.h"

#include <array>

#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

// An empty drive list, returned by every early exit of tick.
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
    bout_.stop();
    beats_.clear();
}

void SilentAgreementEngine::finish() {
    beats_.clear();
    bout_.finish(SilentAgreement::cooldown);
}

SilentAgreementTick SilentAgreementEngine::tick(const std::vector<SilentAgreementCat>& cats, double deltaTime,
                                                bool reducedMotion, std::optional<bool> spellFish) {
    double dt = bout_.advance(deltaTime);

    if (reducedMotion) {
        stop();
        return SilentAgreementTick::idle;
    }

    if (!bout_.playing) {
        if (!bout_.start(cats, OverlyGrumpyCatsIdentity::lordVoidSpeciesID,
                         OverlyGrumpyCatsIdentity::grumbletonSpeciesID, SilentAgreement::startDistance)) {
            return SilentAgreementTick::idle;
        }
        // Decided before the count rises: the fourth, eighth, ... bout spells fish.
        const bool fish = spellFish.value_or(boutsStarted_ % SilentAgreement::fishBoutInterval ==
                                             SilentAgreement::fishBoutInterval - 1);
        // Forced bouts count too, so spellFish still moves the every-fourth rotation on.
        ++boutsStarted_;
        beats_ = SilentAgreement::script(fish);
        // The first beat starts at zero rather than using time from before the bout began.
        dt = 0;
    }

    // Either cat leaving ends the bout with a cooldown, not a silent stop.
    if (!GrumpyCatGag::isAvailable(cats, *bout_.firstID) || !GrumpyCatGag::isAvailable(cats, *bout_.secondID)) {
        finish();
        return SilentAgreementTick::idle;
    }

    const auto beatCount = static_cast<int>(beats_.size());
    int& phase = bout_.phase;
    // Example: stare 2.8 s with 2.7 elapsed and dt 0.1 gives 2.8, not below 2.8, so the phase
    // moves to the first blink at 0 and the 0.0 surplus is lost.
    if (bout_.phaseElapsed + dt < beats_[static_cast<std::size_t>(phase)].duration) {
        bout_.phaseElapsed += dt;
    } else {
        // The surplus is dropped; beats without duration are passed over.
        ++phase;
        bout_.phaseElapsed = 0;
        while (phase < beatCount && !(beats_[static_cast<std::size_t>(phase)].duration > 0)) ++phase;
        // Running off the last beat (the dip) ends the bout with a cooldown.
        if (phase >= beatCount) {
            finish();
            return SilentAgreementTick::idle;
        }
    }

    const SilentAgreementPose& pose = beats_[static_cast<std::size_t>(phase)].pose;
    SilentAgreementTick result;
    result.drives.reserve(2);
    result.drives.push_back(SilentAgreementDrive{*bout_.firstID, pose});
    result.drives.push_back(SilentAgreementDrive{*bout_.secondID, pose});
    return result;
}

}  // namespace glimmets
