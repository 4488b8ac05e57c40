#pragma once

#include "PlaceholderSillyTurtleRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Where a turtle's frames come from: the non-blocking lookup, the background decode queue and the
// two tests of whether art exists. `live()` is the pixel-art cache and the resource index.
struct SillyTurtleArtLookup {
    std::function<PixelArtImageRef(const std::string& stem)> readyImage;
    std::function<void(const std::vector<std::string>& stems)> preload;
    std::function<bool(std::span<const std::string> stems)> hasImages;
    std::function<bool(const std::string& stem)> hasResource;

    static SillyTurtleArtLookup live();
};

// A turtle from its pixel-art frames, with hard pixel edges, fitted into its panel standing on the
// bottom edge and mirrored when it faces left. Drawing never decodes: frames come from the
// non-blocking lookup, with the idle frame and then the placeholder turtle as fallbacks. During an
// action's lead-in the idle frame shows.
class PixelArtSillyTurtleRenderer : public SillyTurtleRenderer {
public:
    using ImageLoader = std::function<PixelArtImageRef(const std::string& stem)>;

    // Of a panel taller than the grounded limit, the share of 168 points the figure stands in.
    static constexpr double enlargedOccupancy = 70.0 / 97.0;

    // Without a loader: every walk and action frame is queued for decoding (not urgent) through the
    // lookup's `preload`. With one: the walk frames it has (missing ones skipped) and the action
    // poses it has are taken from it now, and nothing is queued.
    explicit PixelArtSillyTurtleRenderer(const SillyTurtleLook& look, ImageLoader imageLoader = {},
                                         SillyTurtleArtLookup lookup = SillyTurtleArtLookup::live());

    void draw(QPainter& painter, const SillyTurtlePresentation& presentation, const QRectF& rect) const override;

    // The frame drawn for a presentation, fallbacks included; none: the placeholder is drawn.
    PixelArtImageRef chosenImage(const SillyTurtlePresentation& presentation) const;
    // Whether the art the view tested for at construction is still there (the three core frames
    // resolve and a grabbed frame is among the resources).
    bool hasArt() const;
    // Where a frame of this pixel size goes in the rectangle: the grounded area, the frame scaled to
    // fit it whole, centred horizontally and standing on its bottom edge; a frame without a positive
    // size fills the grounded area.
    static QRectF fittedRect(QSizeF image, const QRectF& rect);
    // The same fit into an area taken as it is.
    static QRectF fittedInto(QSizeF image, const QRectF& area);
    // Where the body frame of a presentation goes: the grabbed frame of a look that says so fills the
    // whole rectangle; any other stands in the grounded area of the body's share of the height while
    // the thought shows (of the whole rectangle otherwise), raised by the look's lift.
    QRectF bodyRect(QSizeF image, const SillyTurtlePresentation& presentation, const QRectF& rect) const;
    // The area of a thought of this size above a body that keeps `bodyShare` of the rectangle's
    // height: from just under the body's top, at most 13/33 × 0.92 of the height and 0.52 of the
    // body's, a little right of the middle and kept 2 points inside the sides.
    static QRectF ufoThoughtDrawRect(QSizeF thoughtSize, const QRectF& rect, double bodyShare = 20.0 / 33.0);
    // The body area of a rectangle: all of it, or of a panel 168 points or taller the bottom
    // 168 × 70/97 points.
    static QRectF groundedArea(const QRectF& rect);

    bool usesInjectedLoader() const { return usesInjectedLoader_; }
    // The frames taken from a loader: every action's list, the walk cycle and the thought.
    const std::map<int, std::vector<PixelArtImageRef>>& actionImages() const { return actionImages_; }
    const std::vector<PixelArtImageRef>& walkImages() const { return walkImages_; }
    const PixelArtImageRef& thoughtImage() const { return thoughtImage_; }
    const PlaceholderSillyTurtleRenderer& fallback() const { return fallback_; }
    const SillyTurtleLook& look() const { return fallback_.look(); }

private:
    PixelArtImageRef named(const std::string& stem) const;
    PixelArtImageRef actionImage(const SillyTurtlePresentation& presentation) const;
    void drawFrames(QPainter& painter, const PixelArtImageRef& image, const SillyTurtlePresentation& presentation,
                    const QRectF& rect) const;

    PlaceholderSillyTurtleRenderer fallback_;
    std::map<int, std::vector<PixelArtImageRef>> actionImages_;
    std::vector<PixelArtImageRef> walkImages_;
    PixelArtImageRef thoughtImage_;
    ImageLoader imageLoader_;
    bool usesInjectedLoader_ = false;
    SillyTurtleArtLookup lookup_;
    std::array<std::string, 3> artTestStems_;
};

}  // namespace glimmets
