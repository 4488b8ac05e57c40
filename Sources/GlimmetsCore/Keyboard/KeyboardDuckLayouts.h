#pragma once

#include "KeyboardLayout.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace glimmets {

// The compact stage board: 63 keys on five rows (letters, digits, punctuation, the editing and modifier
// keys, four arrows). Every key that physical key normalisation produces is on it.
namespace KeyboardDuckCompactLayout {

inline constexpr double boardWidth = 16.75;
inline constexpr double boardHeight = 5.75;
inline constexpr double leftInset = 0.25;
inline constexpr double topInset = 0.25;
inline constexpr double rowHeight = 1.0;
inline constexpr double rowGap = 0.125;
inline constexpr double keyGap = 0.08;

// Built once on first use, from any thread; immutable afterwards.
const KeyboardLayout& v1();

}  // namespace KeyboardDuckCompactLayout

// The board measured to the stage's keyboard artwork: the compact board's keys less the four arrows,
// which the artwork does not show.
namespace KeyboardDuckProductionLayout {

inline constexpr KeyboardSize sourcePixelSize{1536, 649};  // pixels of the artwork
inline constexpr double boardWidth = 16.75;
inline constexpr double boardHeight = 16.75 * 649.0 / 1536.0;  // the artwork's aspect
inline constexpr double standardRowLeftInset = 1.2;
inline constexpr double bottomRowLeftInset = 0.95;
inline constexpr double keyGap = 0.035;
inline constexpr double rowHeight = 0.8;

// Built once on first use, from any thread; immutable afterwards.
const std::unordered_map<std::string, double>& rowY();  // the top y of each row, by row id
const std::unordered_set<KeyboardKeyID>& unsupportedVisualKeyIDs();
const KeyboardLayout& v2();

}  // namespace KeyboardDuckProductionLayout

}  // namespace glimmets
