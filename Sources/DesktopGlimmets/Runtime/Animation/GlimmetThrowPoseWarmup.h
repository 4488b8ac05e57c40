#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// What the warm-up asks of the catalogue, the pixel-art loader and the prepared clips.
class GlimmetThrowPoseWarmupTarget {
public:
    virtual ~GlimmetThrowPoseWarmupTarget() = default;

    // The image stems the species' view draws.
    virtual std::vector<std::string> preloadResourceNames(const std::string& speciesID) = 0;
    // False when the loader holds the stem already or knows it is missing; one short lock turn.
    virtual bool needsDecode(const std::string& stem) = 0;
    virtual void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) = 0;
    virtual void preloadInBackground(const std::vector<std::string>& stems, bool urgent) = 0;
    virtual void preloadProgressively(const std::vector<std::string>& stems) = 0;
    // Schedules the species' cut walk and faint clips, forgetting earlier failures to prepare them;
    // false for a species without such clips.
    virtual bool warmPreparedClips(const std::string& speciesID) = 0;
};

// Decides which of a species' frames to decode ahead of use, and in which order: all of them,
// throw poses first, once its panel is shown, and the throw poses not yet cached, urgently, when
// a drag begins, so that the first grab and throw never wait for a decode. The work itself runs on
// the pixel-art loader's background lanes. Main thread; both calls return at once.
namespace GlimmetThrowPoseWarmup {

// 0 flying or airborne, 1 landing, 2 grabbed, 3 idle, 4 anything else (first match wins).
int priority(std::string_view stem);
// Priorities 0 to 2: the frames a grab and throw show.
bool isThrowPose(std::string_view stem);

// The species' stems by priority, ties in plain string order.
std::vector<std::string> prioritizedResourceNames(const std::string& speciesID, GlimmetThrowPoseWarmupTarget& target);

// The calls of a creature's host: after its panel is shown (also for each creature a desk set
// puts back), and when the user begins to drag it. Without a target, the application's
// (GlimmetPixelArtWarmupTarget::shared()).
void warmProgressivelyAfterShow(const std::string& speciesID, GlimmetThrowPoseWarmupTarget& target);
void warmProgressivelyAfterShow(const std::string& speciesID);
void warmForImminentThrow(const std::string& speciesID, GlimmetThrowPoseWarmupTarget& target);
void warmForImminentThrow(const std::string& speciesID);

}  // namespace GlimmetThrowPoseWarmup

}  // namespace glimmets
