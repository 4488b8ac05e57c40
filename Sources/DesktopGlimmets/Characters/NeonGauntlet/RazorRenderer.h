#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"
#include "Characters/NeonGauntlet/RazorModel.h"

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <string>
#include <vector>

namespace glimmets {

// Everything Razor's renderers draw, copied from his model; compared field by field.
struct RazorPresentation {
    RazorState state = RazorState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    RazorAmbientPose ambientPose = RazorAmbientPose::idle;
    RazorCombatPose combatPose = RazorCombatPose::handsGuard;
    RazorKickBeat kickBeat = RazorKickBeat::chamber;
    RazorHitPose hitPose = RazorHitPose::hurt;
    RazorKnockdownBeat knockdownBeat = RazorKnockdownBeat::stagger;
    RazorBeerBeat beerBeat = RazorBeerBeat::ready;
    RazorBatonBeat batonBeat = RazorBatonBeat::ready;
    RazorTrashBinBeat trashBinBeat = RazorTrashBinBeat::ready;
    RazorTrashSearchBeat trashSearchBeat = RazorTrashSearchBeat::ready;

    static RazorPresentation of(const RazorModel& model);
    bool operator==(const RazorPresentation&) const = default;
};

// Draws Razor into a view's bounds (Qt coordinates, y down), standing on the bottom edge and mirrored
// about the middle when he faces left. Never waits for art; an inactive painter draws nothing.
using RazorRenderer = NeonGauntletFighterRenderer<RazorPresentation>;

// Razor from filled shapes while his art is missing: a near-black body with a white chest patch and a
// red stripe, a dark hood with a skin-toned face and a visor of eyes (a thin slit while blinking or
// landing). Fixed size in points, whatever the rect.
class PlaceholderRazorRenderer final : public RazorRenderer {
public:
    void draw(QPainter& painter, const RazorPresentation& presentation, const QRectF& rect) const override;
};

// Razor's art, one image per state, looked up without blocking along the state's chain of stand-ins
// (ending in "razor-idle"); while none is ready the placeholder draws. Every image is drawn at the
// height of the view with smooth sampling: the art is written large and only scaled down.
class PixelArtRazorRenderer final
    : public NeonGauntletPixelArtFighterRenderer<PixelArtRazorRenderer, RazorPresentation, PlaceholderRazorRenderer> {
public:
    static constexpr const char* idleStem = "razor-idle";

    // The state's stems, best first.
    static StemChain stems(const RazorPresentation& presentation);
    // Every pose stem, in the order the shared canvas falls back through.
    static const std::vector<std::string>& poseNames();
    // The canvases, measured (blocking) once per process, with their fixed fallbacks.
    static QSizeF trashBinPoseCanvas();
    static QSizeF trashSearchPoseCanvas();
    // The canvas of a state: the trash bin and the trash search have their own.
    static QSizeF poseCanvas(RazorState state);
    static bool hasOwnCanvas(RazorState state) {
        return state == RazorState::trashBin || state == RazorState::trashSearch;
    }

    explicit PixelArtRazorRenderer(ReadyImage readyImage = {})
        : NeonGauntletPixelArtFighterRenderer(std::move(readyImage)) {}
};

// The renderer a new view keeps: the pixel-art one when "razor-idle" exists, else the placeholder.
std::unique_ptr<RazorRenderer> makeRazorRenderer();

}  // namespace glimmets
