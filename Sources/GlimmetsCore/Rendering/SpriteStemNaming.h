#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace glimmets {

// A sprite stem is the resource name of one PNG without its extension. Numbered runs carry a
// two-digit, zero-padded index after a hyphen ("-walk-00", "-walk-01").
std::string numberedStem(std::string_view base, int index);

// Stems of `base` with the indices first...last (inclusive), in ascending order.
std::vector<std::string> numberedStems(std::string_view base, int first, int last);

// A pose's still stem and the number of clip frames "-00", "-01", ... that follow it (0 for a still pose).
struct PoseWithClip {
    std::string_view stem;
    int clipFrameCount = 0;
};

// For each pose in order, its still stem followed by its clip frames.
std::vector<std::string> stemsWithClipFrames(std::initializer_list<PoseWithClip> poses);

// Appends `suffix` to `base`: small helper for stems built from a prefix ("ruzara" + "-idle").
std::string stemWithSuffix(std::string_view base, std::string_view suffix);

// Gathers the stems that `stemsOf` gives for each item, in order; `stemsOf` returns one stem or a list.
template <class Items, class StemsOf>
std::vector<std::string> gatheredStems(const Items& items, StemsOf stemsOf) {
    std::vector<std::string> gathered;
    for (const auto& item : items) {
        auto stems = stemsOf(item);
        if constexpr (std::is_convertible_v<decltype(stems), std::string_view>) {
            gathered.emplace_back(stems);
        } else {
            gathered.insert(gathered.end(), stems.begin(), stems.end());
        }
    }
    return gathered;
}

}  // namespace glimmets
