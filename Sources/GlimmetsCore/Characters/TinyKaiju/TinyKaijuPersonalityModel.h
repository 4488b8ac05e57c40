#pragma once

#include "Characters/TinyKaiju/TinyKaijuWalkerModel.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace glimmets {

// What a member with a personality brings beside its walker tuning: its personality tuning, the poses
// it draws from (case indices, in draw order) with the one used when the draw gives none, how long one
// walk lasts, and its random source.
struct TinyKaijuPersonality {
    TinyKaijuPersonalityTuning tuning;
    std::vector<int> ambientRoster;
    int fallbackPose = 0;
    double walkDuration = 0;
    // Unit draws for the rolls, the poses and the Stand Still waits; the system generator when empty.
    UnitRandom randomUnit;

    // A member's personality over its own action enumeration.
    template <class Action, std::size_t N>
    static TinyKaijuPersonality of(const TinyKaijuPersonalityTuning& tuning, const std::array<Action, N>& roster,
                                   Action fallbackPose, double walkDuration, UnitRandom randomUnit) {
        TinyKaijuPersonality personality{tuning, {}, static_cast<int>(fallbackPose), walkDuration,
                                         std::move(randomUnit)};
        for (Action action : roster) personality.ambientRoster.push_back(static_cast<int>(action));
        return personality;
    }
};

// The walker with a personality (Vaziver, Rareduzude): walks that end after their duration, and idle
// spells that end, by a roll under a chance and a cooldown, in a personality pose instead of a walk.
// Two poses in a row are never the same. With Stand Still on it stays put but still strikes a pose
// after a random wait. Cooldown and idle clock run only in idle time without Stand Still.
class TinyKaijuPersonalityModel : public TinyKaijuWalkerModel {
public:
    const TinyKaijuPersonality& personality() const { return personality_; }
    double standStillElapsed() const { return standStillElapsed_; }
    double personalityCooldownRemaining() const { return personalityCooldownRemaining_; }
    double nextStandStillDelay() const { return nextStandStillDelay_; }
    std::optional<int> lastAmbientActionIndex() const { return lastAmbientAction_; }
    bool isPersonalityPose(int action) const;

    // GlimmetStandStillControlling: switching it on also stops the Stand Still clock of a walk or an
    // action it cuts short.
    void setStandStillEnabled(bool enabled) override;

    // The wait a unit draw gives: min + (max − min) × the draw, a draw that is not above 0 or not
    // finite counting as 0, one above 1 as 1.
    static double standStillDelay(const TinyKaijuPersonalityTuning& tuning, double unit);

protected:
    // Draws once, for the first Stand Still wait.
    TinyKaijuPersonalityModel(const TinyKaijuWalkerTuning& tuning, const TinyKaijuActionTable& actions,
                              TinyKaijuWalkerRules rules, double initialFacing, TinyKaijuPersonality personality);

    void stepIdle(double dt) override;
    DesktopPoint stepWalking(double dt) override;
    void stepAction(double dt) override;

    // Member hooks: an idle step may end before the personality runs (true: nothing more this step);
    // a walk past its duration may be held open.
    virtual bool stepIdleFirst(double /*dt*/) { return false; }
    virtual bool walkHeldOpen() const { return false; }

    // Draws a pose other than the last one and plays it, restarting the cooldown and the Stand Still
    // wait.
    void beginPersonalityPose();
    double drawUnit();

private:
    TinyKaijuPersonality personality_;
    double standStillElapsed_ = 0;
    double personalityCooldownRemaining_ = 0;
    double nextStandStillDelay_ = 0;
    std::optional<int> lastAmbientAction_;
};

}  // namespace glimmets
