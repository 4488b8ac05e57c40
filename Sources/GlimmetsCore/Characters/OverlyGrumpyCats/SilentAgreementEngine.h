#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GrumpyCatGagCat.h"
#include "GrumpyCatGagPoses.h"

namespace glimmets {

struct SilentAgreementBeat {
    double duration = 0;
    SilentAgreementPose pose;

    bool operator==(const SilentAgreementBeat&) const = default;
};

namespace SilentAgreement {

inline constexpr double startDistance = 980;  // points, centre to centre, inclusive
inline constexpr double cooldown = 80;        // seconds from the end of a bout
inline constexpr double stareDuration = 2.8;
inline constexpr int blinkCount = 3;
inline constexpr double blinkDuration = 1.6;
inline constexpr double betweenBlinkDuration = 1.0;
inline constexpr double returnDuration = 1.6;
inline constexpr double dipDuration = 1.4;
// One Morse unit: a dot and the gap between symbols; a dash and the gap between letters are three.
inline constexpr double morseUnit = 0.5;
inline constexpr std::string_view fishMorse = "..-. / .. / ... / ....";
// Every fourth bout of an engine spells the word.
inline constexpr int fishBoutInterval = 4;

inline constexpr SilentAgreementPose starePose{{0, 0}, 0, SpringLoadedGrumpExpression::stare};
inline constexpr SilentAgreementPose blinkPose{{0, 0}, 0, SpringLoadedGrumpExpression::blink};
inline constexpr SilentAgreementPose dipPose{{0, -8}, 0, SpringLoadedGrumpExpression::stare};

// Stare, three slow blinks (or "fish" in Morse), stare, then one shared nod: 12.6 s, or 22.3 s with fish.
std::vector<SilentAgreementBeat> script(bool spellsFish);

}  // namespace SilentAgreement

struct SilentAgreementDrive {
    std::string catID;
    SilentAgreementPose pose;

    bool operator==(const SilentAgreementDrive&) const = default;
};

struct SilentAgreementTick {
    std::vector<SilentAgreementDrive> drives;  // none, or Lord Void's then Grumbleton's

    static const SilentAgreementTick idle;

    bool operator==(const SilentAgreementTick&) const = default;
};

// Lord Void and Grumbleton, when near each other, stare, blink in unison and nod once, both in the same
// pose. A pure step function in the manner of the great yawn.
class SilentAgreementEngine {
public:
    SilentAgreementEngine() = default;

    // Once per world pass with every grumpy-cat creature, in roster order. `spellFish` forces the Morse
    // script on or off for a bout that starts in this tick; absent leaves it to every fourth bout.
    SilentAgreementTick tick(const std::vector<SilentAgreementCat>& cats, double deltaTime, bool reducedMotion,
                             std::optional<bool> spellFish = std::nullopt);

    bool isPlaying() const { return bout_.playing; }
    double clock() const { return bout_.clock; }
    double cooldownReadyAt() const { return bout_.cooldownReadyAt; }
    const std::optional<std::string>& lordID() const { return bout_.firstID; }
    const std::optional<std::string>& grumbletonID() const { return bout_.secondID; }
    const std::vector<SilentAgreementBeat>& beats() const { return beats_; }
    int phase() const { return bout_.phase; }
    double phaseElapsed() const { return bout_.phaseElapsed; }
    int boutsStarted() const { return boutsStarted_; }

    bool operator==(const SilentAgreementEngine&) const = default;

private:
    void stop();
    void finish();

    GrumpyCatGag::PairBout bout_;
    std::vector<SilentAgreementBeat> beats_;
    int boutsStarted_ = 0;
};

}  // namespace glimmets
