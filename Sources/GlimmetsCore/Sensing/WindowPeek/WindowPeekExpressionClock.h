#pragma once

#include <cstdint>

namespace glimmets {

// The face a peeking creature shows over a window edge.
enum class WindowPeekExpression : std::uint8_t { rest, blink, bored, sleep, lookingUp };

// Which rare faces a peek takes in turn: leaning over or around an edge, or hanging below a window.
enum class WindowPeekExpressionSet : std::uint8_t { edge, hang };

// The expression cycle of one peeking view: long rests broken by short blinks and, after enough of
// them, a rarer face taken in turn from the set's list. A value owned by one view and stepped on its
// animation tick; constant time, no allocation.
class WindowPeekExpressionClock {
public:
    static constexpr double longestStep = 0.05;
    static constexpr double restLength = 5.2;
    static constexpr double blinkLength = 0.16;
    // Rest and blink time after which the next rest ends in a rare face.
    static constexpr double rareAfter = 22;
    static constexpr double boredLength = 2.2;
    static constexpr double sleepLength = 2.8;
    static constexpr double lookingUpLength = 2.2;

    enum class PhaseKind : std::uint8_t { rare, rest, blink };
    struct Phase {
        PhaseKind kind = PhaseKind::rest;
        WindowPeekExpression rare = WindowPeekExpression::rest;  // the face of a rare phase; rest otherwise

        bool operator==(const Phase&) const = default;
    };

    WindowPeekExpressionClock() = default;

    // What to draw now.
    WindowPeekExpression expression() const { return expression_; }

    // Advances by `deltaTime` (at most longestStep; zero, negative or NaN only re-derives the face from
    // the phase). Inactive puts the clock back to its start; a new set restarts the cycle too.
    void step(double deltaTime, bool active, WindowPeekExpressionSet set);

    // The length of a rare phase showing `expression`.
    static double rareLength(WindowPeekExpression expression);

    double elapsed() const { return elapsed_; }
    double sinceRare() const { return sinceRare_; }
    std::int64_t rareIndex() const { return rareIndex_; }
    Phase phase() const { return phase_; }
    WindowPeekExpressionSet set() const { return set_; }

    bool operator==(const WindowPeekExpressionClock&) const = default;

private:
    void resetCycle(WindowPeekExpressionSet set);
    void beginRare();

    WindowPeekExpression expression_ = WindowPeekExpression::rest;
    double elapsed_ = 0;
    double sinceRare_ = 0;
    std::int64_t rareIndex_ = 0;
    Phase phase_{};
    WindowPeekExpressionSet set_ = WindowPeekExpressionSet::edge;
};

}  // namespace glimmets
