/*
 * Stateless helpers for the pose inspector. They map species ids to art keys, decide which stems
 * each key owns, wrap or clamp a pose index, build the status text, and lay out a grid of image
 * and label cells. stemsOwnedBySpecies runs owningArtSpeciesKey on each stem, and that maps every
 * catalogue id through artSpeciesKey.
 */
#include "GlimmetPoseInspectorRules.h"

#include <algorithm>
#include <set>

namespace glimmets::GlimmetPoseInspectorRules {

// Only "clown" is renamed; every other id is its own art key.
std::string artSpeciesKey(const std::string& speciesId) {
    return speciesId == "clown" ? std::string("circus-clown") : speciesId;
}

std::string resourcePrefix(const std::string& speciesId) { return artSpeciesKey(speciesId) + "-"; }

std::optional<std::string> owningArtSpeciesKey(const std::string& stem,
                                               const std::vector<std::string>& catalogSpeciesIds) {
    // The set drops repeated keys, e.g. when both clown and circus-clown are listed.
    std::set<std::string> keys;
    for (const auto& id : catalogSpeciesIds) keys.insert(artSpeciesKey(id));
    std::optional<std::string> owner;
    for (const auto& key : keys) {
        // A key owns the stem when it equals it or is followed by a hyphen in it, so "duve" owns
        // "duve-walk" but not "duvet".
        const bool owns = stem == key || (stem.size() > key.size() && stem.compare(0, key.size(), key) == 0 &&
                                          stem[key.size()] == '-');
        if (owns && (!owner || key.size() > owner->size())) owner = key;
    }
    return owner;
}

std::vector<std::string> stemsOwnedBySpecies(const std::vector<std::string>& stems, const std::string& speciesId,
                                             const std::vector<std::string>& catalogSpeciesIds) {
    const std::string key = artSpeciesKey(speciesId);
    // The species itself competes for its stems even when the catalogue does not list it.
    std::vector<std::string> ids = catalogSpeciesIds;
    ids.push_back(speciesId);
    std::vector<std::string> owned;
    for (const auto& stem : stems) {
        // Comparing an empty optional with a string gives false, so stems that no key owns are
        // skipped.
        if (owningArtSpeciesKey(stem, ids) == key) owned.push_back(stem);
    }
    return owned;
}

std::optional<int> nextIndex(int current, int count) {
    if (count < 1) return std::nullopt;
    // Wraps forward: with count 5, current 4 gives 0.
    return (current + 1) % count;
}

std::optional<int> previousIndex(int current, int count) {
    if (count < 1) return std::nullopt;
    // Adding count keeps the operand non-negative at current 0: (0 - 1 + 5) % 5 is 4.
    return (current - 1 + count) % count;
}

std::optional<int> clampedIndex(int index, int count) {
    if (count < 1) return std::nullopt;
    if (index < 0) return 0;
    return std::min(index, count - 1);
}

std::string statusLine(const std::string& displayName, const std::string& stem, int index, int count) {
    // index is zero-based, so index 2 of 12 shows "pose 3/12".
    return displayName + " \u00B7 pose " + std::to_string(index + 1) + "/" + std::to_string(count) + " \u00B7 " +
           caption(stem);
}

std::string caption(const std::string& stem) { return stem + ".png"; }

bool shouldKeepFocusAfterFreeze(bool poseInspectorEnabled) { return poseInspectorEnabled; }

bool shouldHandleCycleKey(bool isARepeat) { return !isARepeat; }

std::vector<PoseInspectGridCell> gridCells(int count, DesktopRect rect, double padding, double gap,
                                           double labelHeight) {
    const DesktopRect r = rect.normalized();
    if (count < 1 || !(r.width > 0) || !(r.height > 0)) return {};
    const DesktopRect inset{r.minX() + padding, r.minY() + padding, r.width - 2 * padding, r.height - 2 * padding};
    if (!(inset.width > 0) || !(labelHeight < inset.height)) return {};

    int columns = 0;
    double bestSize = 0;
    // Tries every column count and keeps the largest square cell side, the first one winning ties.
    // E.g. 4 poses in a 200 by 100 inset with no gap or label: 1 column gives 25 and 2 columns
    // give 50. 3 and 4 columns also give 50 but don't replace 2.
    for (int c = 1; c <= count; ++c) {
        const int rows = (count + c - 1) / c;
        const double w = (inset.width - gap * (c - 1)) / c;
        const double h = (inset.height - gap * (rows - 1)) / rows - labelHeight;
        if (!(w >= 1 && h >= 1)) continue;
        const double size = std::min(w, h);
        if (columns == 0 || size > bestSize) {
            columns = c;
            bestSize = size;
        }
    }
    if (columns == 0) return {};

    const int rows = (count + columns - 1) / columns;
    const double cellWidth = (inset.width - gap * (columns - 1)) / columns;
    const double cellHeight = (inset.height - gap * (rows - 1)) / rows;
    std::vector<PoseInspectGridCell> cells;
    cells.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const int column = j % columns;
        const int row = j / columns;
        const double x = inset.x + (gap + cellWidth) * column;
        // y grows upward, so row 0 is at the top. Each label starts (row + 1) cell heights plus
        // row gaps below the inset's top edge, and its image sits directly above it.
        const double labelY = inset.y + inset.height - cellHeight * (row + 1) - gap * row;
        cells.push_back({{x, labelY + labelHeight, cellWidth, cellHeight - labelHeight},
                         {x, labelY, cellWidth, labelHeight}});
    }
    return cells;
}

}  // namespace glimmets::GlimmetPoseInspectorRules
