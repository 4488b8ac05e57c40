/*
 * Runs a rest, blink and rare-face cycle, advanced once per animation tick. step drives it.
 * resetCycle clears the counters when the view goes inactive or the set changes. beginRare takes
 * the next rare face from the set's list in turn. While inactive, every step resets the cycle and
 * shows rest.
 */
#include "WindowPeekExpressionClock.h"

#include <array>
#include <span>

namespace glimmets {

namespace {

using E = WindowPeekExpression;

constexpr std::array<E, 2> edgeRares{E::bored, E::sleep};
constexpr std::array<E, 3> hangRares{E::bored, E::lookingUp, E::sleep};

std::span<const E> raresOf(WindowPeekExpressionSet set) {
    if (set == WindowPeekExpressionSet::hang) return hangRares;
    return edgeRares;
}

}  // namespace

double WindowPeekExpressionClock::rareLength(WindowPeekExpression expression) {
    switch (expression) {
    case E::rest: return restLength;
    case E::blink: return blinkLength;
    case E::bored: return boredLength;
    case E::sleep: return sleepLength;
    case E::lookingUp: return lookingUpLength;
    }
    return restLength;
}

void WindowPeekExpressionClock::resetCycle(WindowPeekExpressionSet set) {
    elapsed_ = 0;
    sinceRare_ = 0;
    rareIndex_ = 0;
    phase_ = {};
    set_ = set;
}

void WindowPeekExpressionClock::beginRare() {
    const auto rares = raresOf(set_);
    // rareIndex_ wraps by the list size: with hang's three faces, indices 0, 1, 2 and 3 give
    // bored, lookingUp, sleep, then bored again.
    const E face = rares[static_cast<std::size_t>(rareIndex_ % static_cast<std::int64_t>(rares.size()))];
    ++rareIndex_;
    elapsed_ = 0;
    sinceRare_ = 0;
    phase_ = {PhaseKind::rare, face};
    expression_ = face;
}

void WindowPeekExpressionClock::step(double deltaTime, bool active, WindowPeekExpressionSet set) {
    if (!active) {
        resetCycle(set);
        expression_ = E::rest;
        return;
    }
    if (set != set_) resetCycle(set);
    // The negated test also catches NaN, which a plain deltaTime <= 0 would let through.
    if (!(deltaTime > 0)) {
        switch (phase_.kind) {
        case PhaseKind::rest: expression_ = E::rest; break;
        case PhaseKind::blink: expression_ = E::blink; break;
        case PhaseKind::rare: expression_ = phase_.rare; break;
        }
        return;
    }
    // Capping each step at longestStep means a one-second stall advances the clock by only 0.05.
    const double dt = deltaTime < longestStep ? deltaTime : longestStep;
    elapsed_ += dt;
    switch (phase_.kind) {
    case PhaseKind::rest:
        sinceRare_ += dt;
        expression_ = E::rest;
        if (elapsed_ < restLength) return;
        // Overshoot is dropped: the next phase starts from 0.
        elapsed_ = 0;
        // sinceRare_ counts rest and blink time only. Once it reaches 22, the next finished rest
        // starts a rare face instead of a blink.
        if (sinceRare_ >= rareAfter) {
            beginRare();
        } else {
            phase_ = {PhaseKind::blink, E::rest};
            expression_ = E::blink;
        }
        return;
    case PhaseKind::blink:
        sinceRare_ += dt;
        expression_ = E::blink;
        if (elapsed_ < blinkLength) return;
        elapsed_ = 0;
        phase_ = {};
        expression_ = E::rest;
        return;
    case PhaseKind::rare:
        expression_ = phase_.rare;
        // Rare time is never added to sinceRare_, which restarts at zero when the face ends.
        if (elapsed_ < rareLength(phase_.rare)) return;
        elapsed_ = 0;
        sinceRare_ = 0;
        phase_ = {};
        expression_ = E::rest;
        return;
    }
}

}  // namespace glimmets
