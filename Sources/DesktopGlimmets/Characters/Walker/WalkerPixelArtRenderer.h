#pragma once

#include "Characters/Walker/WalkerArt.h"
#include "Characters/Walker/WalkerRenderer.h"
#include "Motion/GlimmetFacing.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets {

// One walker species' frames and how they are laid out: its table row.
struct WalkerArtStems {
    // How a frame is placed in the view.
    enum class Layout {
        // Fitted whole into the grounded draw bounds (the lower 70/97 of an enlarged panel).
        groundedFit,
        // Compact panel: cut to its opaque pixels and fitted into the whole rectangle; enlarged panel:
        // every pose at the scale of one shared pose canvas.
        croppedOrPoseCanvas,
        // Every pose at the scale of one shared pose canvas, in any panel (a resizable tall figure).
        poseCanvas,
    };

    std::string idle = {};        // the fallback of every other frame
    std::string idleBlink = {};   // optional: idle (and walking) with closed eyes
    std::string grabbed = {};
    std::string flying = {};
    std::string landing = {};
    std::string sip = {};         // optional: the click sip, in idle and walking; empty when none
    std::string walkPrefix = {};  // "<prefix>-%02d" frames; empty without a walk cycle
    int walkFrameCount = 0;
    std::string posePrefix = {};  // "<prefix>-%02d" frames of the posed reaction; empty without one
    int poseFrameCount = 0;
    GlimmetArtNativeFacing nativeFacing = GlimmetArtNativeFacing::screenRight;
    Layout layout = Layout::groundedFit;
    // A flying frame not ready yet shows the grabbed frame before the idle one.
    bool flyingFallsBackToGrabbed = false;
    // Only the idle frame decides whether a new view draws pixel art (the others fall back to it).
    bool idleAloneRequired = false;

    // The frames without which a new view draws the placeholder: the four state frames, or the idle one.
    std::vector<std::string> requiredStems() const {
        if (idleAloneRequired) return {idle};
        return {idle, grabbed, flying, landing};
    }
    // The walk frame, its index clamped to the cycle; empty without a walk cycle.
    std::string walkStem(int frame) const;
    // The posed reaction's frame, its index clamped; empty without one.
    std::string poseStem(int frame) const;
    // Every frame the renderer may ask for, each once.
    std::vector<std::string> allStems() const;
};

// The pixel-art renderer every plain walker shares: the body frame for the presentation (its own frame,
// else the idle frame, else the placeholder figure), mirrored for the facing that the art does not face,
// drawn pixel-exact standing on the bottom edge.
class WalkerPixelArtRenderer : public WalkerRenderer {
public:
    WalkerPixelArtRenderer(WalkerArtStems stems, std::unique_ptr<WalkerRenderer> fallback,
                           const WalkerArt& art = WalkerArt::shared());

    void draw(QPainter& painter, const WalkerPresentation& presentation, const QRectF& bounds) const override;

    // The frame drawn for the presentation; none when neither it nor the idle frame is ready.
    PixelArtImageRef bodyImage(const WalkerPresentation& presentation) const;
    const WalkerArtStems& stems() const { return stems_; }
    const WalkerRenderer& fallback() const { return *fallback_; }

    // The compact panel ends below this height (plus half a point of slack).
    static constexpr double enlargedPanelHeight = 168;
    // Pixels at or above this alpha count as the figure when a compact frame is cropped.
    static constexpr int cropMinimumAlpha = 13;

private:
    WalkerArtStems stems_;
    std::unique_ptr<WalkerRenderer> fallback_;
    const WalkerArt& art_;
    std::vector<std::string> canvasStems_;
};

}  // namespace glimmets

namespace glimmets {

// The renderer a new view of a species keeps for its whole life: the pixel-art one when the species'
// required frames exist (the optional ones are not asked), else its placeholder.
template <class PixelArtRenderer, class PlaceholderRenderer>
std::unique_ptr<WalkerRenderer> chooseWalkerRenderer(const WalkerArt& art) {
    if (art.hasImages(PixelArtRenderer::artStems().requiredStems())) return std::make_unique<PixelArtRenderer>(art);
    return std::make_unique<PlaceholderRenderer>();
}

}  // namespace glimmets
