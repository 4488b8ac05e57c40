#pragma once

#include "PlaceholderVidazRenderer.h"
#include "VidazRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Vidaz from his pixel-art frames, with hard pixel edges, fitted into his panel standing on its bottom
// edge and mirrored when he faces left. Drawing never decodes: frames come from a non-blocking lookup,
// with the idle frame and then the placeholder turtle as fallbacks. During an action's lead-in the idle
// frame shows.
class PixelArtVidazRenderer final : public VidazRenderer {
public:
    using ImageLoader = std::function<PixelArtImageRef(const std::string& stem)>;
    using Preload = std::function<void(const std::vector<std::string>& stems)>;

    // Of a panel taller than the grounded limit, the share of 168 points the figure stands in.
    static constexpr double enlargedOccupancy = 70.0 / 97.0;

    // The six walk stems "vidaz-walk-00" to "-05", then the pose stem of every action in order.
    static const std::vector<std::string>& preloadStems();
    // The stem of a walk frame, clamped into 0...5.
    static std::string walkStem(int walkFrame);

    // Without a loader: frames come from the pixel-art loader's non-blocking lookup, and every walk and
    // action frame is queued for decoding at utility priority (through `preload`, by default the
    // loader's background queue, at utility priority). With a loader: the walk and action frames are taken from it now, the
    // other frames when drawn, and nothing is queued.
    explicit PixelArtVidazRenderer(ImageLoader imageLoader = {}, const Preload& preload = {});

    void draw(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect) const override;

    // The frame drawn for a presentation, fallbacks included; none: the placeholder is drawn.
    PixelArtImageRef chosenImage(const VidazPresentation& presentation) const;
    // Where a frame of this pixel size goes in the rectangle: the grounded area, the frame scaled to
    // fit it whole, centred horizontally and standing on its bottom edge.
    static QRectF fittedRect(QSizeF image, const QRectF& rect);

    bool usesInjectedLoader() const { return usesInjectedLoader_; }
    const PlaceholderVidazRenderer& fallback() const { return fallback_; }

private:
    PixelArtImageRef load(const std::string& stem) const { return imageLoader_(stem); }

    PlaceholderVidazRenderer fallback_;
    std::map<VidazAction, PixelArtImageRef> actionImages_;
    std::vector<PixelArtImageRef> walkImages_;
    ImageLoader imageLoader_;
    bool usesInjectedLoader_ = false;
};

}  // namespace glimmets
