#pragma once

#include <functional>
#include <string>
#include <vector>

namespace glimmets {

namespace GlimmetSequentialFrames {

// "<stem>-00", "<stem>-01", … up to maxIndex, stopping at the first identifier without a frame.
// Empty unless both "-00" and "-01" exist; those two are returned even when maxIndex is below 2.
std::vector<std::string> contiguousIdentifiers(const std::string& stem,
                                               const std::function<bool(const std::string&)>& hasFrame,
                                               int maxIndex);

// Maps a 0…1 progress onto a frame index; below 0 or NaN gives the first, 1 or more the last.
int frameIndex(double progress, int frameCount);

}  // namespace GlimmetSequentialFrames

}  // namespace glimmets
