#pragma once

#include "PlaceholderZuvudoRenderer.h"
#include "ZuvudoRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QSizeF>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Zuvudo from her pixel-art frames, drawn with hard pixel edges and mirrored when she faces left.
// Frames are taken only once decoded: a missing one falls back to the bone frame (while she carries
// the bone), then to the idle frame, and at last to the placeholder. In a view under 168 points tall a
// frame is cut to its visible pixels and fitted; taller views draw every pose at the scale of the
// shared canvas, so that poses keep one size. Both stand centred on the bottom edge.
class PixelArtZuvudoRenderer final : public ZuvudoRenderer {
public:
    // A non-blocking lookup of a decoded frame by stem; nothing while the frame is not ready.
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Pixels with at least this alpha count as visible when a frame is cut to its figure.
    static constexpr std::uint8_t cropMinimumAlpha = 13;
    // From this view height on (less half a point) the shared canvas sets the scale.
    static constexpr double canvasLockHeight = 168;

    // The twelve poses, in the order their canvas is looked for.
    static const std::vector<std::string>& poseNames();
    // The pixel size of the first pose that has a file and decodes, measured once per process
    // (104 × 80 when none does).
    static QSizeF sharedPoseCanvas();

    // Without a lookup the frames come from the application's pixel-art loader; without a canvas the
    // shared one is measured on the first tall draw.
    explicit PixelArtZuvudoRenderer(ReadyImage readyImage = {}, std::optional<QSizeF> canvas = std::nullopt);

    // The stem of the frame a figure shows, before any fallback.
    static std::string frameStem(const ZuvudoFigure& figure);
    // The stems tried in order for a figure.
    static std::vector<std::string> frameStemsToTry(const ZuvudoFigure& figure);
    // Where a frame of this pixel size goes in the rectangle (widget coordinates): centred, on the
    // bottom edge; a zero rectangle for a rectangle without a positive size.
    static QRectF fittedRect(QSizeF image, const QRectF& rect);
    static QRectF canvasLockedRect(QSizeF image, QSizeF canvas, const QRectF& rect);

    void draw(QPainter& painter, const ZuvudoFigure& figure, const QRectF& rect) const override;

    const PlaceholderZuvudoRenderer& fallback() const { return fallback_; }

private:
    QSizeF canvas() const;

    PlaceholderZuvudoRenderer fallback_;
    ReadyImage readyImage_;
    std::optional<QSizeF> canvas_;
};

}  // namespace glimmets
