#pragma once

#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"
#include "Characters/NeonGauntlet/VovadModel.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {

// Everything Vovad's renderers draw, copied from his model; compared field by field.
struct VovadPresentation {
    VovadState state = VovadState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    VovadAmbientPose ambientPose = VovadAmbientPose::armsCrossed;
    VovadCombatPose combatPose = VovadCombatPose::orthodoxGuard;
    VovadJabBeat jabBeat = VovadJabBeat::anticipation;
    VovadKickBeat kickBeat = VovadKickBeat::chamber;
    VovadLowKickBeat lowKickBeat = VovadLowKickBeat::chamber;
    VovadRoundhouseBeat roundhouseBeat = VovadRoundhouseBeat::chamber;
    VovadGrabThrowBeat grabThrowBeat = VovadGrabThrowBeat::grabbed;
    VovadLandingPhase landingPhase = VovadLandingPhase::settle;
    VovadBlockPose blockPose = VovadBlockPose::high;
    VovadHitPose hitPose = VovadHitPose::light;
    VovadKnockdownBeat knockdownBeat = VovadKnockdownBeat::stagger;
    VovadBeerBeat beerBeat = VovadBeerBeat::pickup;
    VovadBatonBeat batonBeat = VovadBatonBeat::guardPose;
    VovadTrashBinBeat trashBinBeat = VovadTrashBinBeat::ready;

    static VovadPresentation of(const VovadModel& model);
    bool operator==(const VovadPresentation&) const = default;
};

// Draws Vovad into a view's bounds (Qt coordinates, y down), standing on the bottom edge and mirrored
// about the middle when he faces left. Never waits for art; an inactive painter draws nothing.
using VovadRenderer = NeonGauntletFighterRenderer<VovadPresentation>;

// Vovad from filled shapes while his art is missing: a light grey body, a skin-toned head with a red
// mask and dark eyes (shut as lines while blinking or landing). Fixed size in points, whatever the rect.
class PlaceholderVovadRenderer final : public VovadRenderer {
public:
    void draw(QPainter& painter, const VovadPresentation& presentation, const QRectF& rect) const override;
};

// Vovad's art, one image per state, looked up without blocking along the state's chain of stand-ins
// (ending in "vovad-idle"); while none is ready the placeholder draws. Every image is drawn at the
// height of the view with smooth sampling: the art is written large and only scaled down.
class PixelArtVovadRenderer final
    : public NeonGauntletPixelArtFighterRenderer<PixelArtVovadRenderer, VovadPresentation, PlaceholderVovadRenderer> {
public:
    static constexpr const char* idleStem = "vovad-idle";

    // The state's stems, best first.
    static StemChain stems(const VovadPresentation& presentation);
    // Every pose stem, in the order the shared canvas falls back through.
    static const std::vector<std::string>& poseNames();
    // The canvases, measured (blocking) once per process, with their fixed fallbacks.
    static QSizeF grabThrowPoseCanvas();
    static QSizeF trashBinPoseCanvas();
    // The canvas of a state: grabbed and trash bin have their own.
    static QSizeF poseCanvas(VovadState state);
    static bool hasOwnCanvas(VovadState state) { return state == VovadState::grabbed || state == VovadState::trashBin; }

    explicit PixelArtVovadRenderer(ReadyImage readyImage = {})
        : NeonGauntletPixelArtFighterRenderer(std::move(readyImage)) {}
};

// The renderer a new view keeps: the pixel-art one when "vovad-idle" exists, else the placeholder.
std::unique_ptr<VovadRenderer> makeVovadRenderer();

}  // namespace glimmets
