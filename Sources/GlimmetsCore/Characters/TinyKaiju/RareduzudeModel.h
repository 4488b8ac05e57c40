#pragma once

#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"
#include "Characters/TinyKaiju/TinyKaijuPersonalityModel.h"

namespace glimmets {

using RareduzudeState = TinyKaijuState;

// Rareduzude's tuning, set by name (a field left out keeps the catalogue value). Cleaning raises the
// scoot frame duration to at least 0.01 s; the scoot duration and the sedentary time before sleep, when
// finite, to at least 0.05 s, and makes them 2.6 and 24 when not; the personality fields as their rule
// says. Gravity, speed, idle, landing and drag are kept as given.
struct RareduzudeTuning {
    static constexpr int scootFrameCount = 8;
    static constexpr int walkFrameCount = scootFrameCount;

    double gravity = -1700;
    double scootSpeed = 22;
    double idleDuration = 2.2;
    double landingDuration = 0.28;
    double airDragPerSecond = 0.02;
    double scootFrameDuration = 0.16;
    double scootDuration = 2.6;
    double sleepAfterIdle = 24;
    TinyKaijuPersonalityTuning personality{};

    RareduzudeTuning cleaned() const;
    TinyKaijuWalkerTuning walkerTuning() const;
    bool operator==(const RareduzudeTuning&) const = default;
};

// The tentacled kitten: scoots for a while at a time, strikes one of six personality poses now and
// then, and curls up to sleep once it has sat about long enough. Sedentary time gathers while it idles
// (Stand Still or not) and while it poses; scooting neither adds to it nor clears it; a grab, a throw,
// or an action of its own (the reach, the wrap, the capture) clears it.
class RareduzudeModel final
    : public TinyKaijuDeskPropPlayer<TinyKaijuModel<RareduzudeAction, RareduzudeTuning, TinyKaijuPersonalityModel>,
                                     GlimmetWorldObjectCapability::pullable> {
public:
    // Rareduzude scoots where the others walk.
    static constexpr RareduzudeState scooting = TinyKaijuState::walking;

    // `randomUnit` makes every decision (the system generator by default); the facing is a fair coin
    // of the system generator unless `facingCoin` is given (a unit draw, below 0.5 faces left).
    explicit RareduzudeModel(const RareduzudeTuning& tuning = RareduzudeTuning(), UnitRandom randomUnit = nullptr,
                             const UnitRandom& facingCoin = nullptr);

    int scootFrame() const { return walkFrame(); }
    double scootElapsed() const { return walkElapsed(); }
    double sedentaryElapsed() const { return sedentaryElapsed_; }
    std::optional<RareduzudeAction> lastAmbientAction() const;

    // The plush mouse's entry point: the capture, only while idle or scooting with Stand Still off.
    bool beginMouseCaptureFromObject();

    void grab() override;
    void release(DesktopPoint velocity) override;

protected:
    bool stepIdleFirst(double dt) override;
    void stepAction(double dt) override;
    void didStartAction(int action) override;

private:
    double sedentaryElapsed_ = 0;
};

}  // namespace glimmets
