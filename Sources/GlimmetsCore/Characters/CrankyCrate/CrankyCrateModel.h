#pragma once

#include "Hosting/GlimmetBehavior.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Inside the closed crate (`idle`), held, or one beat of the raccoon's answer.
enum class CrankyCrateState : std::uint8_t {
    idle,
    grabbed,
    emerging,
    waving,
    blinking,
    poking,
    peeking,
    lookingSwitch,
    lookingUser,
    pushing,
    slapping,
    slamming,
    punching,
    shakingFist,
    doubleChecking,
    bursting,
    wrestling,
    pinning,
    growling,
    wearyEmerging,
    headPushing,
    collapsing,
    retreating,
};

enum class CrankyCrateMood : int { happy = 0, suspicious = 1, annoyed = 2, angry = 3, furious = 4 };

namespace CrankyCrateMoods {
inline constexpr CrankyCrateMood all[] = {CrankyCrateMood::happy, CrankyCrateMood::suspicious, CrankyCrateMood::annoyed,
                                          CrankyCrateMood::angry, CrankyCrateMood::furious};
std::optional<CrankyCrateMood> fromRawValue(int raw);
}  // namespace CrankyCrateMoods

struct CrankyCrateTuning {
    double emergeDuration = 0.45;        // s, the coming-out beats
    double beatDuration = 0.42;          // s, an ordinary beat
    double pinDuration = 1.6;            // s
    double collapseDuration = 0.85;      // s
    double retreatDuration = 0.4;        // s
    double cooldownInterval = 8.0;       // s of idling per step of calming down
    int exhaustedAfterPresses = 6;       // recent presses from which the raccoon is worn out
    int exhaustedResponsesBeforeReset = 3;  // weary rounds after which everything resets

    bool operator==(const CrankyCrateTuning&) const = default;
};

// A wooden crate with a switch on its lid and a raccoon inside. Each accepted press of the switch raises
// the raccoon's irritation (which picks the answer and its pace); many presses in a row wear it out
// into weary rounds until, after a few, everything resets; left alone it calms down. The crate never
// moves itself. Main thread only.
class CrankyCrateModel final : public GlimmetBehavior {
public:
    static constexpr int maximumIrritation = 5;
    static constexpr double slamDuration = 0.22;
    static constexpr double throwImpulse = 16;

    // Fewer than one weary round before a reset counts as one.
    explicit CrankyCrateModel(CrankyCrateTuning tuning = {});

    CrankyCrateState state() const { return state_; }
    int irritationLevel() const { return irritationLevel_; }
    int interactionCount() const { return interactionCount_; }
    int recentInteractionCount() const { return recentInteractionCount_; }
    bool isSwitchOn() const { return isSwitchOn_; }
    const CrankyCrateTuning& tuning() const { return tuning_; }
    CrankyCrateMood mood() const;
    // 0 below the worn-out threshold; the press that reaches it starts round 1.
    int exhaustedRound() const;
    // 0 to 1 through the current beat; 0 in a state without a length.
    double stateProgress() const;
    // The length of a state's beat at the current irritation; none for idle and grabbed.
    std::optional<double> duration(CrankyCrateState state) const;

    // The user flipped the switch: false (nothing changes) unless the crate rests closed.
    bool pressSwitch();

    // GlimmetBehavior
    bool isAirborne() const override { return false; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override {}
    void hitCeiling() override {}
    void land() override {}
    GlimmetActivityClass simulationActivityClass() const override;

private:
    double irritationScale() const;
    std::vector<CrankyCrateState> responseSequence();
    void beginNextBeat();
    void dropResponse(CrankyCrateState to);

    CrankyCrateState state_ = CrankyCrateState::idle;
    int irritationLevel_ = 0;
    int interactionCount_ = 0;
    int recentInteractionCount_ = 0;
    bool isSwitchOn_ = false;
    CrankyCrateTuning tuning_;
    std::vector<CrankyCrateState> remainingBeats_;
    bool resetsWhenFinished_ = false;
    double phaseElapsed_ = 0;
    double idleElapsed_ = 0;
};

// The picture that shows each state and mood: one whole picture per stem.
enum class CrankyCrateSpriteSheet : std::uint8_t {
    idle,
    peek,
    peekBlink,
    wave,
    poke,
    slap,
    punch,
    pin,
    exhausted,
    exhaustedPush,
    exhaustedCollapse,
};

namespace CrankyCrateSpriteSheets {
inline constexpr CrankyCrateSpriteSheet all[] = {
    CrankyCrateSpriteSheet::idle,      CrankyCrateSpriteSheet::peek,          CrankyCrateSpriteSheet::peekBlink,
    CrankyCrateSpriteSheet::wave,      CrankyCrateSpriteSheet::poke,          CrankyCrateSpriteSheet::slap,
    CrankyCrateSpriteSheet::punch,     CrankyCrateSpriteSheet::pin,           CrankyCrateSpriteSheet::exhausted,
    CrankyCrateSpriteSheet::exhaustedPush, CrankyCrateSpriteSheet::exhaustedCollapse};
std::string_view rawValue(CrankyCrateSpriteSheet sheet);
// The eleven stems, in the sheets' order.
const std::vector<std::string>& allStems();
// Exactly one of the eleven stems (case included), else none.
std::optional<CrankyCrateSpriteSheet> fromRawValue(std::string_view stem);
CrankyCrateSpriteSheet sheet(CrankyCrateState state, CrankyCrateMood mood);
}  // namespace CrankyCrateSpriteSheets

}  // namespace glimmets
