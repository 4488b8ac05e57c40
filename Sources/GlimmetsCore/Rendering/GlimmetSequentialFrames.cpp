/*
 * Lists contiguous numbered frame identifiers and maps animation progress to a frame index.
 */
#include "GlimmetSequentialFrames.h"

#include <algorithm>
#include <cstdio>

namespace glimmets::GlimmetSequentialFrames {

namespace {
std::string numbered(const std::string& stem, int index) {
    char digits[16];
    // %02d pads to two digits but never cuts: index 100 gives "-100".
    std::snprintf(digits, sizeof digits, "%02d", index);
    return stem + "-" + digits;
}
}  // namespace

std::vector<std::string> contiguousIdentifiers(const std::string& stem,
                                               const std::function<bool(const std::string&)>& hasFrame,
                                               int maxIndex) {
    std::string first = numbered(stem, 0);
    std::string second = numbered(stem, 1);
    // A lone "-00" is not a sequence; at least two frames are required.
    if (!hasFrame(first) || !hasFrame(second)) return {};
    std::vector<std::string> frames{std::move(first), std::move(second)};
    for (int i = 2; i <= maxIndex; ++i) {
        std::string next = numbered(stem, i);
        if (!hasFrame(next)) break;
        frames.push_back(std::move(next));
    }
    return frames;
}

int frameIndex(double progress, int frameCount) {
    if (frameCount < 2) return 0;
    // Written as !(progress >= 0) so that NaN, which fails every comparison, also lands on the
    // first frame.
    if (!(progress >= 0)) return 0;
    if (progress >= 1) return frameCount - 1;
    const double position = progress * frameCount;
    // E.g. progress 0.5 with 4 frames gives 2, and 0.99 gives 3.96, truncated to 3; the min keeps
    // rounding from ever reaching frameCount.
    return std::min(frameCount - 1, static_cast<int>(position));
}

}  // namespace glimmets::GlimmetSequentialFrames
