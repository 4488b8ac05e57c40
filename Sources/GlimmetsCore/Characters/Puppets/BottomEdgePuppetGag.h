#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One bottom-edge puppet's click gag as data: the frames it shows and the timeline that walks them.
// A gag without frames is a single timed pose (Rex Tape's chomp); the view then shows its one
// reaction image for as long as the timeline lasts.
struct BottomEdgePuppetGag {
    struct Beat {
        int frame = 0;
        double duration = 0;  // seconds
    };

    std::string speciesID;
    std::vector<std::string> frameStems;
    std::vector<Beat> timeline;

    // "<format base>-00" … "-<count - 1>"; the timeline's beats index into them.
    static BottomEdgePuppetGag framed(std::string_view speciesID, std::string_view stemBase, int frameCount,
                                      std::vector<Beat> timeline);
    // One pose held for `duration` seconds.
    static BottomEdgePuppetGag timedPose(std::string_view speciesID, double duration);

    // The durations added in timeline order: the gag ends in the step whose elapsed time reaches it.
    double length() const { return length_; }
    // The frame shown `elapsed` seconds in; past the end the last beat's, 0 for an empty timeline.
    int frameAt(double elapsed) const;
    // The stem of a frame, the index clamped to the list; empty without frames.
    const std::string& stemAt(int frame) const;

private:
    double length_ = 0;
    void measure();
};

}  // namespace glimmets
