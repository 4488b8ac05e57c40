/*
 * Builds sprite stems from a base name plus two-digit indices or suffixes.
 */
#include "SpriteStemNaming.h"

#include <cstdio>

namespace glimmets {

std::string numberedStem(std::string_view base, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%02d", index);
    std::string stem(base);
    stem += digits;
    return stem;
}

std::vector<std::string> numberedStems(std::string_view base, int first, int last) {
    std::vector<std::string> stems;
    // If first is greater than last, the list is empty.
    for (int index = first; index <= last; ++index) stems.push_back(numberedStem(base, index));
    return stems;
}

std::vector<std::string> stemsWithClipFrames(std::initializer_list<PoseWithClip> poses) {
    std::vector<std::string> stems;
    for (const auto& pose : poses) {
        // E.g. {"hop", 2} adds "hop", "hop-00" and "hop-01". A count of 0 asks for indices 0 to
        // -1, so only the still stem is added.
        stems.emplace_back(pose.stem);
        for (auto& frame : numberedStems(pose.stem, 0, pose.clipFrameCount - 1)) stems.push_back(std::move(frame));
    }
    return stems;
}

std::string stemWithSuffix(std::string_view base, std::string_view suffix) {
    std::string stem(base);
    stem += suffix;
    return stem;
}

}  // namespace glimmets
