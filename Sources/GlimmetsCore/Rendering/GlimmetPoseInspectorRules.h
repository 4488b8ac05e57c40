#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

struct PoseInspectGridCell {
    DesktopRect imageRect;
    DesktopRect labelRect;

    bool operator==(const PoseInspectGridCell&) const = default;
};

// Platform-independent rules of the developer pose inspector: which stems a species owns, index
// stepping, the texts it shows, and the layout of its grid of poses (y up, rows fill from the top).
namespace GlimmetPoseInspectorRules {

std::string artSpeciesKey(const std::string& speciesId);
std::string resourcePrefix(const std::string& speciesId);

// The longest art species key that is the stem itself or a hyphenated prefix of it, so
// "duve-bobblehead-idle" belongs to "duve-bobblehead" rather than to "duve".
std::optional<std::string> owningArtSpeciesKey(const std::string& stem,
                                               const std::vector<std::string>& catalogSpeciesIds);
std::vector<std::string> stemsOwnedBySpecies(const std::vector<std::string>& stems, const std::string& speciesId,
                                             const std::vector<std::string>& catalogSpeciesIds);

std::optional<int> nextIndex(int current, int count);
std::optional<int> previousIndex(int current, int count);
std::optional<int> clampedIndex(int index, int count);

// "Duve · pose 3/12 · duve-walk-02.png"
std::string statusLine(const std::string& displayName, const std::string& stem, int index, int count);
std::string caption(const std::string& stem);

bool shouldKeepFocusAfterFreeze(bool poseInspectorEnabled);
bool shouldHandleCycleKey(bool isARepeat);

std::vector<PoseInspectGridCell> gridCells(int count, DesktopRect rect, double padding, double gap,
                                           double labelHeight);

}  // namespace GlimmetPoseInspectorRules

}  // namespace glimmets
