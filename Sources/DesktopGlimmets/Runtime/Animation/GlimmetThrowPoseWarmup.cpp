/*
 * Orders a species' stems by how soon a grab and throw shows them, then hands them to a warm-up
 * target. After a show, grid sheets are queued as cells and the rest of the stems progressively.
 * When a drag begins, only the throw poses the target still needs go out, in one urgent batch. The
 * overloads without a target use the application's shared one.
 */
#include "GlimmetThrowPoseWarmup.h"

#include "Rendering/PixelArtDecodeRules.h"
#include "GlimmetPixelArtWarmupTarget.h"

#include <algorithm>
#include <tuple>

namespace glimmets {

namespace {

// Raising this to 3 would pull idle frames into the urgent batch of warmForImminentThrow.
constexpr int lastThrowPosePriority = 2;

}  // namespace

int GlimmetThrowPoseWarmup::priority(std::string_view stem) {
    auto contains = [stem](std::string_view part) { return stem.find(part) != std::string_view::npos; };
    // The checks run in order, so "fox-grabbed-idle" gets 2, not 3. "-airborne" counts only as a
    // suffix, while the other parts match anywhere in the stem.
    if (contains("-flying") || stem.ends_with("-airborne")) return 0;
    if (contains("-landing")) return 1;
    if (contains("-grabbed")) return 2;
    if (contains("-idle")) return 3;
    return 4;
}

bool GlimmetThrowPoseWarmup::isThrowPose(std::string_view stem) { return priority(stem) <= lastThrowPosePriority; }

std::vector<std::string> GlimmetThrowPoseWarmup::prioritizedResourceNames(const std::string& speciesID,
                                                                          GlimmetThrowPoseWarmupTarget& target) {
    std::vector<std::string> names = target.preloadResourceNames(speciesID);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Comparing (priority, name) pairs puts "a-idle" (3) after "z-flying" (0), and two stems
        // of priority 4 fall back to string order.
        return std::forward_as_tuple(priority(a), a) < std::forward_as_tuple(priority(b), b);
    });
    return names;
}

void GlimmetThrowPoseWarmup::warmProgressivelyAfterShow(const std::string& speciesID,
                                                        GlimmetThrowPoseWarmupTarget& target) {
    // Sheets drawn from cut grids are queued as grids rather than whole images.
    for (const auto& sheet : PixelArt::throwPoseSheets(speciesID)) {
        target.preloadCellsInBackground(sheet.stem, sheet.columns, sheet.rows, sheet.urgent);
    }
    std::vector<std::string> names = prioritizedResourceNames(speciesID, target);
    // The clips are scheduled on every show. Only a true result removes the two sheets below.
    if (target.warmPreparedClips(speciesID)) {
        // The prepared clips cut these two whole sheets themselves.
        std::erase_if(names, [&](const std::string& stem) {
            // For species "fox", this drops exactly "fox-faint" and "fox-walk".
            return stem == speciesID + "-faint" || stem == speciesID + "-walk";
        });
    }
    if (!names.empty()) target.preloadProgressively(names);
}

void GlimmetThrowPoseWarmup::warmForImminentThrow(const std::string& speciesID, GlimmetThrowPoseWarmupTarget& target) {
    std::vector<std::string> names = prioritizedResourceNames(speciesID, target);
    // Because of the short-circuit, needsDecode, which takes the store's lock, is asked only about
    // throw poses.
    std::erase_if(names, [&](const std::string& stem) { return !isThrowPose(stem) || !target.needsDecode(stem); });
    if (!names.empty()) target.preloadInBackground(names, true);
}

void GlimmetThrowPoseWarmup::warmProgressivelyAfterShow(const std::string& speciesID) {
    warmProgressivelyAfterShow(speciesID, GlimmetPixelArtWarmupTarget::shared());
}

void GlimmetThrowPoseWarmup::warmForImminentThrow(const std::string& speciesID) {
    warmForImminentThrow(speciesID, GlimmetPixelArtWarmupTarget::shared());
}

}  // namespace glimmets
