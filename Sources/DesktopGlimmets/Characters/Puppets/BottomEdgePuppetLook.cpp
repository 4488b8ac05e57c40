/*
 * Defines the look row for each of six bottom-edge puppets, each built once as a function-local
 * static, and derives the art stems a renderer preloads and shows from a row. Stem names are the
 * species id plus a suffix, so a row's id alone fixes its pose images. A renderer reads the gag
 * stem per frame, and of() finds a row by species id.
 */
#include "BottomEdgePuppetLook.h"

#include "Characters/Puppets/CaptainCrayonModel.h"
#include "Characters/Puppets/GhostieModel.h"
#include "Characters/Puppets/PrincessDazovovModel.h"
#include "Characters/Puppets/ProfessorScribblesModel.h"
#include "Characters/Puppets/RexTapeModel.h"
#include "Characters/Puppets/SirLudwigModel.h"

#include <array>

namespace glimmets {

namespace {

// Opaque colour from 0–1 components, as the rows give them.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b), 1.0f); }

// The shared body colour of the board-shaped puppets; Rex Tape alone uses his own green, an oval
// body and no head.
const QColor boardGrey = rgb(0.72, 0.72, 0.74);

}  // namespace

std::vector<std::string> BottomEdgePuppetLook::requiredStems() const {
    // For captain-crayon these are captain-crayon-idle, captain-crayon-grabbed,
    // captain-crayon-flying and captain-crayon-landing.
    return {stem("-idle"), stem("-grabbed"), stem("-flying"), stem("-landing")};
}

std::vector<std::string> BottomEdgePuppetLook::allStems() const {
    // The required poses come first, then the blink, the gag's frame stems in their order, and
    // last the timed pose; a null gag adds no frames.
    std::vector<std::string> stems = requiredStems();
    stems.push_back(stem("-idle-blink"));
    if (gag) stems.insert(stems.end(), gag->frameStems.begin(), gag->frameStems.end());
    if (!timedPoseStem.empty()) stems.push_back(timedPoseStem);
    return stems;
}

std::string BottomEdgePuppetLook::gagStem(int frame) const {
    // A timed pose overrides frames, so rex-tape returns rex-tape-reaction for any frame. Without
    // one the gag's stemAt picks the image, and a look with no gag gives an empty stem, which the
    // renderer treats as no gag image.
    if (!timedPoseStem.empty()) return timedPoseStem;
    return gag ? gag->stemAt(frame) : std::string();
}

namespace BottomEdgePuppetLooks {

const BottomEdgePuppetLook& captainCrayon() {
    // The row is built on the first call and lives for the program; of() returns pointers to these
    // same objects. Captain Crayon alone keeps his panel size during the gag and lists no
    // reference stem.
    static const BottomEdgePuppetLook look{.speciesID = "captain-crayon",
                                           .gag = &CaptainCrayonModel::speciesGag(),
                                           .fallbackReactionSize = {112, 168},
                                           .reactionGrowsPanel = false,
                                           .bodyColour = boardGrey,
                                           .headColour = rgb(0.2, 0.45, 0.85)};
    return look;
}

const BottomEdgePuppetLook& ghostie() {
    static const BottomEdgePuppetLook look{.speciesID = "ghostie",
                                           .gag = &GhostieModel::speciesGag(),
                                           .reactionReferenceStems = {"ghostie-boo-05"},
                                           .fallbackReactionSize = {144, 174},
                                           .bodyColour = boardGrey,
                                           .headColour = rgb(0.85, 0.9, 0.95)};
    return look;
}

const BottomEdgePuppetLook& princessDazovov() {
    static const BottomEdgePuppetLook look{.speciesID = "princess-dazovov",
                                           .gag = &PrincessDazovovModel::speciesGag(),
                                           .reactionReferenceStems = {"princess-dazovov-click-reaction-05"},
                                           .fallbackReactionSize = {114, 194},
                                           .bodyColour = boardGrey,
                                           .headColour = rgb(0.95, 0.55, 0.78)};
    return look;
}

const BottomEdgePuppetLook& professorScribbles() {
    static const BottomEdgePuppetLook look{.speciesID = "professor-scribbles",
                                           .gag = &ProfessorScribblesModel::speciesGag(),
                                           .reactionReferenceStems = {"professor-scribbles-bright-idea-00"},
                                           .fallbackReactionSize = {136, 200},
                                           .bodyColour = boardGrey,
                                           .headColour = rgb(0.55, 0.35, 0.70)};
    return look;
}

const BottomEdgePuppetLook& rexTape() {
    // Rex Tape's gag shows one timed pose instead of frames, its art widens him without changing
    // his height, and his placeholder is an oval with no head.
    static const BottomEdgePuppetLook look{.speciesID = "rex-tape",
                                           .gag = &RexTapeModel::speciesGag(),
                                           .timedPoseStem = "rex-tape-reaction",
                                           .reactionReferenceStems = {"rex-tape-reaction"},
                                           .fallbackReactionSize = {154, 168},
                                           .reactionScalesWidthOnly = true,
                                           .body = BottomEdgePuppetLook::Body::oval,
                                           .bodyColour = rgb(0.35, 0.72, 0.28)};
    return look;
}

const BottomEdgePuppetLook& sirLudwig() {
    static const BottomEdgePuppetLook look{
        .speciesID = "sir-ludwig",
        .gag = &SirLudwigModel::speciesGag(),
        // The widest swing frame, else the held last one.
        .reactionReferenceStems = {"sir-ludwig-sword-swing-03", "sir-ludwig-sword-swing-05"},
        .fallbackReactionSize = {144, 168},
        .bodyColour = boardGrey,
        .headColour = rgb(0.85, 0.18, 0.22)};
    return look;
}

const BottomEdgePuppetLook* of(std::string_view speciesID) {
    // A linear scan over the six rows; the ids are distinct, so the order cannot change the
    // result, and an unknown id returns null.
    for (const BottomEdgePuppetLook* look :
         {&captainCrayon(), &ghostie(), &princessDazovov(), &professorScribbles(), &rexTape(), &sirLudwig()}) {
        if (look->speciesID == speciesID) return look;
    }
    return nullptr;
}

}  // namespace BottomEdgePuppetLooks

}  // namespace glimmets
