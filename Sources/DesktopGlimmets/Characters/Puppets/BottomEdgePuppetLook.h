#pragma once

#include "Characters/Puppets/BottomEdgePuppetGag.h"
#include "Foundation/DesktopGeometry.h"

#include <QColor>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// How one bottom-edge puppet looks: its art stems, the size its gag art grows the character to, and
// the colours of the stick figure that stands in while its art is missing. One row per puppet.
struct BottomEdgePuppetLook {
    enum class Body { board, oval };

    std::string speciesID = {};
    const BottomEdgePuppetGag* gag = nullptr;
    // The image a gag without frames shows throughout (Rex Tape's chomp); empty for framed gags.
    std::string timedPoseStem = {};
    // The gag image whose size against the idle image sizes the grown character, the first present.
    std::vector<std::string> reactionReferenceStems = {};
    DesktopSize fallbackReactionSize = {};
    // Only the width grows with the art; the height stays the character's.
    bool reactionScalesWidthOnly = false;
    // False: the gag plays inside the resting panel, which keeps its size.
    bool reactionGrowsPanel = true;
    Body body = Body::board;
    QColor bodyColour = {};
    std::optional<QColor> headColour = {};

    std::string stem(std::string_view suffix) const { return speciesID + std::string(suffix); }
    // The four poses the art renderer needs to be chosen: idle, grabbed, flying, landing.
    std::vector<std::string> requiredStems() const;
    // Every image the art renderer may draw: the poses, the blink and the gag's.
    std::vector<std::string> allStems() const;
    // What the gag shows at a frame: its frame stem, or the timed pose's image; empty when there is none.
    std::string gagStem(int frame) const;
};

namespace BottomEdgePuppetLooks {

const BottomEdgePuppetLook& captainCrayon();
const BottomEdgePuppetLook& ghostie();
const BottomEdgePuppetLook& princessDazovov();
const BottomEdgePuppetLook& professorScribbles();
const BottomEdgePuppetLook& rexTape();
const BottomEdgePuppetLook& sirLudwig();
// The row of a species id; null for any other creature.
const BottomEdgePuppetLook* of(std::string_view speciesID);

}  // namespace BottomEdgePuppetLooks

}  // namespace glimmets
