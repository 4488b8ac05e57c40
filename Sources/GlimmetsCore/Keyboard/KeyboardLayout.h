#pragma once

#include "KeyboardKeyID.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmets {

// Board geometry is measured in key units: one unit is the width of a standard character key. Unlike
// desktop space, rows run downwards: y grows from the number row to the bottom row, x from left to right,
// and a rectangle's x and y are its left and top edges.

struct KeyboardPoint {
    double x = 0;
    double y = 0;

    bool operator==(const KeyboardPoint&) const = default;
};

struct KeyboardSize {
    double width = 0;
    double height = 0;

    bool operator==(const KeyboardSize&) const = default;
};

struct KeyboardRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    KeyboardPoint center() const { return {midX(), midY()}; }

    bool operator==(const KeyboardRect&) const = default;
};

// One key of a board.
struct KeyboardKeyGeometry {
    KeyboardKeyID id;
    KeyboardKeyRole role = KeyboardKeyRole::character;
    std::string rowID;  // "number", "qwerty", "home", "lower" or "bottom"
    KeyboardRect boundsInKeyUnits;
    KeyboardPoint landingAnchorInKeyUnits;  // where the duck lands on this key

    bool operator==(const KeyboardKeyGeometry&) const = default;
};

// One board: its size and its keys in the order given. A later key with an id already present replaces
// the earlier one in the lookup; both stay in `keys()`.
class KeyboardLayout {
public:
    KeyboardLayout(double boardWidth, double boardHeight, std::vector<KeyboardKeyGeometry> keys);

    double boardWidth() const { return boardWidth_; }
    double boardHeight() const { return boardHeight_; }
    KeyboardSize boardSize() const { return {boardWidth_, boardHeight_}; }
    const std::vector<KeyboardKeyGeometry>& keys() const { return keys_; }
    const std::unordered_map<KeyboardKeyID, KeyboardKeyGeometry>& keysByID() const { return keysByID_; }

    // The key's geometry, or null when the board has no such key. Valid while the layout lives.
    const KeyboardKeyGeometry* key(const KeyboardKeyID& id) const;

    bool operator==(const KeyboardLayout&) const = default;

private:
    double boardWidth_ = 0;
    double boardHeight_ = 0;
    std::vector<KeyboardKeyGeometry> keys_;
    std::unordered_map<KeyboardKeyID, KeyboardKeyGeometry> keysByID_;
};

}  // namespace glimmets
