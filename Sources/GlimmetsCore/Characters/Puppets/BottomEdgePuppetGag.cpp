/*
 * Describes one puppet's click gag as a list of (frame, seconds) beats and the optional frame
 * stems the beats index. The two factories build the gag and then call measure(), so length()
 * always matches the timeline. frameAt walks the beats to find the frame shown at a given time.
 * stemAt maps a frame to its stem.
 */
#include "BottomEdgePuppetGag.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

BottomEdgePuppetGag BottomEdgePuppetGag::framed(std::string_view speciesID, std::string_view stemBase, int frameCount,
                                                std::vector<Beat> timeline) {
    BottomEdgePuppetGag gag;
    gag.speciesID = speciesID;
    // Stems 0 through frameCount - 1, so a count of 6 gives six stems for beats 0…5.
    gag.frameStems = numberedStems(stemBase, 0, frameCount - 1);
    gag.timeline = std::move(timeline);
    gag.measure();
    return gag;
}

BottomEdgePuppetGag BottomEdgePuppetGag::timedPose(std::string_view speciesID, double duration) {
    BottomEdgePuppetGag gag;
    gag.speciesID = speciesID;
    // A single beat of frame 0 with no stems, so stemAt returns the empty string for the whole
    // pose.
    gag.timeline = {{0, duration}};
    gag.measure();
    return gag;
}

void BottomEdgePuppetGag::measure() {
    // Added in order: Princess Ravever's 0.08 × 5 + 2.8 comes to 3.1999999999999997, which is the threshold.
    length_ = 0;
    for (const Beat& beat : timeline) length_ += beat.duration;
}

// Each beat's duration is subtracted until one outlasts the remainder. With Captain Crayon's
// beats, 0.2 s leaves 0.04 after two beats, which gives frame 2. A negative elapsed counts as 0.
int BottomEdgePuppetGag::frameAt(double elapsed) const {
    if (timeline.empty()) return 0;
    double t = std::max(elapsed, 0.0);
    for (const Beat& beat : timeline) {
        if (t < beat.duration) return beat.frame;
        t -= beat.duration;
    }
    return timeline.back().frame;
}

const std::string& BottomEdgePuppetGag::stemAt(int frame) const {
    // A static empty string, so the returned reference stays valid after the call.
    static const std::string none;
    if (frameStems.empty()) return none;
    const auto last = static_cast<int>(frameStems.size()) - 1;
    return frameStems[static_cast<std::size_t>(std::clamp(frame, 0, last))];
}

}  // namespace glimmets
