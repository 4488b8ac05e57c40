#pragma once

#include "Characters/BananaOwl/BananaOwlModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Banana Owl in one state, with its cake piece, into a view's bounds (Qt coordinates, y down),
// standing on the bottom edge and mirrored about the middle when it faces left. Never waits for art; an
// inactive painter draws nothing.
class BananaOwlRenderer {
public:
    virtual ~BananaOwlRenderer() = default;
    virtual void draw(QPainter& painter, BananaOwlState state, double facing, int walkFrame,
                      const BananaOwlCakePiece& cakePiece, const QRectF& rect) const = 0;

    // Where a cake piece at `position` (the 104 × 80 design space, y up) lands in the rectangle (y down).
    static QPointF cakePieceAnchor(DesktopPoint position, const QRectF& rect);
};

// The owl from simple shapes while its art is missing: a tan body, one eye (a slit while it smiles), the
// cake while it is up or smashed, and a pink block for the cake piece.
class PlaceholderBananaOwlRenderer final : public BananaOwlRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0.78f, 0.66f, 0.48f); }
    static QColor cake() { return QColor(255, 45, 85); }

    // The body's rectangle (y up, from the rectangle's bottom-left corner).
    static DesktopRect bodyRect(DesktopSize size);

    void draw(QPainter& painter, BananaOwlState state, double facing, int walkFrame,
              const BananaOwlCakePiece& cakePiece, const QRectF& rect) const override;
};

// The owl's sprites, looked up without blocking, a missing one standing in with "banana-owl-idle"; while
// that is not ready either the placeholder draws the whole pass. Every frame is drawn at the one scale of
// the shared pose canvas, centred and on the floor, so the poses keep their proportions.
class PixelArtBananaOwlRenderer final : public BananaOwlRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "banana-owl-idle";
    static constexpr const char* cakePieceStem = "banana-owl-birthday-cake-piece";
    static constexpr const char* cakePieceLandedStem = "banana-owl-birthday-cake-piece-head";
    static constexpr double cakePieceFlightFactor = 0.22;
    static constexpr double cakePieceLandedFactor = 0.28;

    using StemChain = PixelArtStemChain<2>;
    static StemChain stems(BananaOwlState state, int walkFrame);
    // The fourteen poses of the pose canvas, in their order.
    static const std::vector<std::string>& poseStems();
    // Every stem the renderer may ask for: the poses and the two cake pieces.
    static std::vector<std::string> allStems();
    // The pixel size of the first pose that loads (blocking, once per process), else 104 × 80.
    static QSizeF sharedPoseCanvas();
    // Where a frame of this pixel size goes in the rectangle (y down) at the canvas's scale.
    static QRectF frameRect(QSizeF frame, const QRectF& rect, QSizeF poseCanvas);
    // Where a cake piece's frame goes: centred on the anchor in flight, standing on it once landed.
    static QRectF cakePieceRect(QSizeF frame, const BananaOwlCakePiece& piece, const QRectF& rect);

    // Without a lookup the frames come from the pixel-art loader; without a canvas the shared one is used.
    explicit PixelArtBananaOwlRenderer(ReadyImage readyImage = {}, std::optional<QSizeF> poseCanvas = {});
    void draw(QPainter& painter, BananaOwlState state, double facing, int walkFrame,
              const BananaOwlCakePiece& cakePiece, const QRectF& rect) const override;

private:
    PlaceholderBananaOwlRenderer fallback_;
    ReadyImage readyImage_;
    std::optional<QSizeF> poseCanvas_;
};

// The renderer a new owl view keeps: the pixel-art one when "banana-owl-idle" exists, else the placeholder.
std::unique_ptr<BananaOwlRenderer> makeBananaOwlRenderer();

}  // namespace glimmets
