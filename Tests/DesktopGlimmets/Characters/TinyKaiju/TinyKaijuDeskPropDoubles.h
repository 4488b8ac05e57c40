#pragma once

#include "Characters/TinyKaiju/TinyKaijuDeskPropResponding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmets::testsupport {

// A tiny kaiju's answers to its desk props as fields, over the test's own behaviour (`Base`). An action
// runs on the member's real frame timings while the double steps (or `advanceAction` is called), then
// it stands idle again. `startAction` accepts only from idle or walking, and not while told to refuse.
template <class Action, class Base>
class TinyKaijuDouble final : public Base, public TinyKaijuDeskPropResponding<Action> {
public:
    TinyKaijuState stateValue = TinyKaijuState::idle;
    double facingValue = 1;
    bool standStill = false;
    bool refuses = false;
    Action playing{};
    double actionElapsed = 0;
    std::vector<Action> started;

    TinyKaijuState state() const override { return stateValue; }
    double facing() const override { return facingValue; }
    bool isStandStillEnabled() const override { return standStill; }
    Action activeAction() const override { return playing; }
    int actionFrame() const override {
        return stateValue == TinyKaijuState::action ? frame(playing, actionElapsed) : 0;
    }
    bool startAction(Action action) override {
        if (refuses || (stateValue != TinyKaijuState::idle && stateValue != TinyKaijuState::walking)) return false;
        playing = action;
        actionElapsed = 0;
        stateValue = TinyKaijuState::action;
        started.push_back(action);
        return true;
    }
    void advanceAction(double deltaTime) {
        if (stateValue != TinyKaijuState::action) return;
        actionElapsed += deltaTime;
        if (actionElapsed >= playbackDuration(playing)) stateValue = TinyKaijuState::idle;
    }
    DesktopPoint step(double deltaTime) override {
        advanceAction(std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0, 0.05) : 0.0);
        return Base::step(deltaTime);
    }
};

template <class Base>
using VodizadaDouble = TinyKaijuDouble<VodizadaAction, Base>;
template <class Base>
using RareduzudeDouble = TinyKaijuDouble<RareduzudeAction, Base>;
template <class Base>
using VaziverDouble = TinyKaijuDouble<VaziverAction, Base>;
template <class Base>
using ZozizaviroDouble = TinyKaijuDouble<ZozizaviroAction, Base>;

}  // namespace glimmets::testsupport
