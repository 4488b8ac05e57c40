#pragma once

namespace glimmets {

// Whether a follow move of a peeking creature's panel is written: large moves at once, a small one
// only when the same wanted origin comes twice in a row, sub-half-point jitter never, and a move the
// window system refused is not retried.
namespace WindowPeekMoveGate {

inline constexpr double jump = 4;     // larger moves are written at once
inline constexpr double jitter = 0.5;  // moves up to this are never written

bool shouldWrite(double deltaX, double deltaY, bool sameOriginRepeated, bool originRefused);

}  // namespace WindowPeekMoveGate

}  // namespace glimmets
