#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Which sprite stems of a creature are worth decoding before the user handles it: as a rule its throw
// kit first (idle, grabbed, flying, landing, airborne), then its blink and icon, walk frames, gags and
// props. Each species writes its own list in its registration with these helpers; every call builds a
// fresh list and no state is kept.
namespace GlimmetInteractionSpritePreload {

// The throw kit of `prefix` followed by `extras`, repeats removed.
std::vector<std::string> withThrowKit(std::string_view prefix, const std::vector<std::string>& extras);

// The stems in order, each kept the first time it appears.
std::vector<std::string> uniqued(const std::vector<std::string>& stems);

// Gathers one species' stems in order; names given as suffixes are appended to the row's key.
class Row {
public:
    explicit Row(std::string_view key) : key_(key) {}

    Row& own(std::initializer_list<std::string_view> suffixes);
    // The key's numbered run, for example run("-walk", 0, 5) for "-walk-00" to "-walk-05".
    Row& run(std::string_view suffix, int first, int last);
    Row& stems(std::initializer_list<std::string_view> stems);
    Row& stems(const std::vector<std::string>& stems);

    // The key's throw kit, then the gathered stems, repeats removed.
    std::vector<std::string> withKit() const { return withThrowKit(key_, gathered_); }
    std::vector<std::string> unique() const { return uniqued(gathered_); }
    std::vector<std::string> asGathered() const { return gathered_; }

private:
    std::string key_;
    std::vector<std::string> gathered_;
};

// Rows that many species share.
std::vector<std::string> kitOnly(std::string_view key);
// The kit, the idle blink and the collection icon.
std::vector<std::string> blinkAndIcon(std::string_view key);
// The kit, the idle blink, the collection icon and one stem more.
std::vector<std::string> blinkIconAnd(std::string_view key, std::string_view extraSuffix);
// The kit, the idle blink, the collection icon and the walk frames 0...lastWalkFrame.
std::vector<std::string> plainWalker(std::string_view key, int lastWalkFrame);

}  // namespace GlimmetInteractionSpritePreload

}  // namespace glimmets
