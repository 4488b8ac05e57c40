#pragma once

#include "Characters/Ghost/GhostArtSheet.h"
#include "Characters/Ghost/GhostModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Ghost's sheet look for a state into a view's bounds (Qt coordinates, y down): the body in the
// lower 0.625 of the rectangle, the flying sheet above it during the reveal. Never waits for art; an
// inactive painter draws nothing. The Ghost is never mirrored.
class GhostRenderer {
public:
    virtual ~GhostRenderer() = default;
    virtual void draw(QPainter& painter, GhostState state, double hoverPhase, double authoredProgress,
                      double sheetDetachedProgress, const QRectF& rect) const = 0;

    // The body's rectangle inside the bounds: the lower part, as wide as the bounds.
    static QRectF bodyRect(const QRectF& rect);
    // How far the body is raised (points, up) by the hover bob: 3 × sin(2π × phase) while hovering.
    static double bob(GhostState state, double hoverPhase);
};

// The Ghost from simple shapes while its art is missing: a white dome with a ragged hem (a grey oval
// while the skeleton shows), two black eyes, and a white oval for the flying sheet.
class PlaceholderGhostRenderer final : public GhostRenderer {
public:
    void draw(QPainter& painter, GhostState state, double hoverPhase, double authoredProgress,
              double sheetDetachedProgress, const QRectF& rect) const override;
};

// The sheet look from the Ghost's frames. Every frame is drawn at the height of the shared pose canvas,
// centred on the body's floor; a frame not ready yet is drawn by the placeholder for that pass.
class PixelArtGhostRenderer final : public GhostRenderer {
public:
    using HasFrame = std::function<bool(const std::string& stem)>;
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* detachedSheetStem = "ghost-sheet-detached";

    // The 21 frames without which the whole sheet look is the placeholder's.
    static const std::vector<std::string>& requiredStems();
    // The poses whose first loading one sets the canvas, in order.
    static const std::vector<std::string>& poseStems();
    // Every stem the renderer may ask for: the required ones and the four hover frames.
    static std::vector<std::string> allStems();
    // The pixel size of the first pose that loads (blocking, once per process), else 104 × 80.
    static QSizeF sharedPoseCanvas();
    // Where a frame of this pixel size goes in the body rectangle (y down) at the canvas's scale.
    static QRectF frameRect(QSizeF frame, const QRectF& body, QSizeF poseCanvas);
    // The box the flying sheet is fitted in, around its origin, before the turn; and where that origin is.
    static QRectF detachedSheetBox(const QRectF& rect);
    static QPointF detachedSheetOrigin(double progress, const QRectF& rect);

    // Without a test the frames' existence comes from the resource bundle; without a lookup the frames
    // come from the pixel-art loader; without a canvas the shared one is used.
    explicit PixelArtGhostRenderer(const HasFrame& hasFrame = {}, ReadyImage readyImage = {},
                                   std::optional<QSizeF> poseCanvas = {});

    // The frame shown for a state: the renderer's own frame lists, each falling back as the art sheet says.
    PixelArtImageRef frame(GhostState state, double hoverPhase, double authoredProgress) const;

    const std::vector<std::string>& hoverFrames() const { return hoverFrames_; }
    const std::vector<std::string>& blinkFrames() const { return blinkFrames_; }
    const std::vector<std::string>& shiverFrames() const { return shiverFrames_; }
    const std::vector<std::string>& booFrames() const { return booFrames_; }
    const std::vector<std::string>& revealStartFrames() const { return revealStartFrames_; }
    const std::vector<std::string>& rattleFrames() const { return rattleFrames_; }

    void draw(QPainter& painter, GhostState state, double hoverPhase, double authoredProgress,
              double sheetDetachedProgress, const QRectF& rect) const override;

private:
    PixelArtImageRef sequenceFrame(const std::vector<std::string>& frames, double progress, const char* fallback) const;
    void drawDetachedSheet(QPainter& painter, double progress, const QRectF& rect) const;

    PlaceholderGhostRenderer fallback_;
    ReadyImage readyImage_;
    std::optional<QSizeF> poseCanvas_;
    std::vector<std::string> hoverFrames_;
    std::vector<std::string> blinkFrames_;
    std::vector<std::string> shiverFrames_;
    std::vector<std::string> booFrames_;
    std::vector<std::string> revealStartFrames_;
    std::vector<std::string> rattleFrames_;
};

// The felt look: five painted frames named by the art sheet, drawn smoothly on the 520 × 400 felt canvas,
// standing on the body's floor and bobbing while the Ghost hovers. Nothing is drawn while the frame is
// not ready; it never shows the skeleton or the flying sheet.
namespace GhostFeltLook {

using HasFrame = PixelArtGhostRenderer::HasFrame;
using ReadyImage = PixelArtGhostRenderer::ReadyImage;

// Where a felt frame of this pixel size goes in the bounds (y down), before the bob.
QRectF destination(QSizeF frame, const QRectF& rect);
// Without a test or lookup, the resource bundle and the pixel-art loader.
void draw(QPainter& painter, GhostState state, double hoverPhase, const QRectF& rect, const HasFrame& hasFrame = {},
          const ReadyImage& readyImage = {});

}  // namespace GhostFeltLook

// The renderer a new Ghost view keeps: the pixel-art one when all 21 required frames exist, else the
// placeholder.
std::unique_ptr<GhostRenderer> makeGhostRenderer(const PixelArtGhostRenderer::HasFrame& hasFrame = {});

}  // namespace glimmets
