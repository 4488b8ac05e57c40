#pragma once

#include "SillyBillyModel.h"

#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <array>

namespace glimmets {

// Biscuit, the small goat who joins the Silly Billies: the shared goat behaviour (walk, faint, throw,
// held clip starts), a snoot that comes by itself while idle, a four-phase hop onto a hay bale and a
// walk up to props worth inspecting. States 6 and 7 are the snoot and the bale hop.
enum class BiscuitState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, snooting, baling };
enum class BiscuitBalePhase : std::uint8_t { prep, airborne, perch, descend };

struct BiscuitTuning : SillyBillyMotionTuning {
    static constexpr int walkFrameCount = 7;
    static constexpr int snootFrameCount = 11;
    static constexpr int faintFrameCount = 15;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultSnootFrameDurations();
    static BiscuitTuning standard();

    std::vector<double> snootFrameDurations;
    double firstSnootInterval = 1.2;
    double snootInterval = 5.0;
    double balePrepDuration = 0.28;
    double baleAirborneDuration = 0.4;
    double balePerchDuration = 1.4;
    double baleDescendDuration = 0.4;
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& snootDurations() const { return snootFrameDurations; }
    bool operator==(const BiscuitTuning&) const = default;
};

struct BiscuitGoat {
    using State = BiscuitState;
    using Tuning = BiscuitTuning;
    static constexpr std::string_view speciesID = "sb-biscuit";
    // The snoot: the smaller of the first and repeat waits once, then the repeat wait.
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::fixed;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.snootFrameDurations; }
    static double firstWait(const Tuning& t) { return t.firstSnootInterval; }
    static double repeatWait(const Tuning& t) { return t.snootInterval; }
    static std::array<double, 4> secondBeatPhaseDurations(const Tuning& t) {
        return {t.balePrepDuration, t.baleAirborneDuration, t.balePerchDuration, t.baleDescendDuration};
    }
};

extern template class SillyBillyModel<BiscuitGoat>;

class BiscuitModel final : public SillyBillyModel<BiscuitGoat>,
                           public GlimmetWorldObjectApproaching,
                           public GlimmetWorldObjectCapabilityResponding {
public:
    // Nearer than this to a prop, an approach stops and stands.
    static constexpr double approachStopDistance = 64;

    explicit BiscuitModel(BiscuitTuning tuning = BiscuitTuning::standard(), FacingChooser chooseFacing = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), {}) {}

    int snootFrame() const { return state() == BiscuitState::baling ? 0 : beatFrame(); }
    BiscuitBalePhase balePhase() const {
        return state() == BiscuitState::baling ? static_cast<BiscuitBalePhase>(beatFrame()) : BiscuitBalePhase::prep;
    }
    // Seconds spent in the current bale phase.
    double balePhaseElapsed() const { return actionElapsed(); }

    // The bale hop: nothing in the running app starts it while the hay bale is switched off.
    bool canBeginBaleHop() const;
    bool beginBaleHop();

    // GlimmetWorldObjectCapabilityResponding, GlimmetWorldObjectApproaching
    GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const override {
        return {GlimmetWorldObjectCapability::inspectable};
    }
    bool canBeginWorldObjectApproach() const override;
    double worldObjectApproachSpeed() const override { return tuning().walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override;
};

}  // namespace glimmets
