/*
 * Draws the Banana Owl into a y-down rectangle, either from simple shapes or from pixel-art
 * sprites. The pixel-art renderer maps the state to a chain of stems and draws the first frame its
 * lookup has ready. When no frame is ready, it hands the whole draw to its placeholder member.
 * Every frame is scaled by one factor taken from a pose canvas. The cake piece is drawn on top,
 * placed by mapping its design-space position into the rectangle.
 */
#include "Characters/BananaOwl/BananaOwlRenderer.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace glimmets {

namespace {

// The owl's design space, in which the cake piece's position is given.
constexpr double designWidth = 104;
constexpr double designHeight = 80;

// These are the three states in which the placeholder shows the whole cake; from cakePieceAirborne
// on it shows none.
bool showsCake(BananaOwlState state) {
    return state == BananaOwlState::presentingCake || state == BananaOwlState::cakeImpact ||
           state == BananaOwlState::faceInCake;
}

// fillPath takes the colour directly, so this leaves the painter's pen and brush as they were.
void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& colour) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, colour);
}

}  // namespace

QPointF BananaOwlRenderer::cakePieceAnchor(DesktopPoint position, const QRectF& rect) {
    // Scales the position by the rectangle's size over the design size and measures it from the
    // bottom-left corner: in a 208 × 160 rectangle at the origin, (52, 40) becomes 104 across and
    // 80 up, the centre.
    return fromBottomLeftOf(rect, position.x / designWidth * rect.width(), position.y / designHeight * rect.height());
}

// MARK: - Placeholder

DesktopRect PlaceholderBananaOwlRenderer::bodyRect(DesktopSize size) {
    // Centred, with 12% of the width free on each side: for 104 × 80 this is x 12.48, y 6.4, size
    // 79.04 × 57.6.
    return {size.width / 2 - 0.38 * size.width, 0.08 * size.height, 0.76 * size.width, 0.72 * size.height};
}

void PlaceholderBananaOwlRenderer::draw(QPainter& painter, BananaOwlState state, double facing, int,
                                        const BananaOwlCakePiece& cakePiece, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, facing, rect);
    const DesktopRect b = bodyRect({rect.width(), rect.height()});
    fillRounded(painter, fromBottomLeftOf(rect, b.x, b.y, b.width, b.height), 10, body());
    const bool smiling = state == BananaOwlState::blinkSmile;
    const QSizeF eye = smiling ? QSizeF(10, 2) : QSizeF(8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Offsets are y up from the rectangle's bottom-left: 28% across and 58% up the body.
    painter.drawEllipse(fromBottomLeftOf(rect, b.minX() + 0.28 * b.width, b.minY() + 0.58 * b.height, eye.width(),
                                         eye.height()));
    if (showsCake(state)) {
        fillRounded(painter, fromBottomLeftOf(rect, b.midX() - 10, b.minY() + 0.35 * b.height, 20, 14), 3, cake());
    }
    if (cakePiece.isVisible()) {
        // The anchor is already in y-down rectangle coordinates, so the 12 × 10 block is centred
        // on it directly.
        const QPointF anchor = cakePieceAnchor(cakePiece.position, rect);
        fillRounded(painter, QRectF(anchor.x() - 6, anchor.y() - 5, 12, 10), 2, cake());
    }
}

// MARK: - Pixel art

PixelArtBananaOwlRenderer::StemChain PixelArtBananaOwlRenderer::stems(BananaOwlState state, int walkFrame) {
    static constexpr const char* walk[] = {"banana-owl-walk-0", "banana-owl-walk-1", "banana-owl-walk-2",
                                           "banana-owl-walk-3"};
    // Each pose's own stem is followed by the idle stem, which firstReady uses when the pose is
    // not ready.
    const auto chain = [](const char* stem) { return StemChain{{stem, idleStem}, 2}; };
    switch (state) {
    case BananaOwlState::idle: return {{idleStem}, 1};
    // Clamped so that any frame number still names a sprite: 7 gives walk-3, −1 gives walk-0.
    case BananaOwlState::walking: return chain(walk[std::clamp(walkFrame, 0, 3)]);
    case BananaOwlState::blinkSmile: return chain("banana-owl-blink-smile");
    case BananaOwlState::presentingCake: return chain("banana-owl-birthday-cake-present");
    case BananaOwlState::cakeImpact: return chain("banana-owl-birthday-cake-impact");
    case BananaOwlState::faceInCake:
    case BananaOwlState::cakePieceAirborne: return chain("banana-owl-birthday-face-in-cake");
    case BananaOwlState::cakeOnHead:
    case BananaOwlState::cakeCoveredSad: return chain("banana-owl-birthday-cake-covered-sad");
    case BananaOwlState::cleaning: return chain("banana-owl-birthday-cleaning");
    case BananaOwlState::grabbed: return chain("banana-owl-grabbed");
    case BananaOwlState::airborne: return chain("banana-owl-flying");
    case BananaOwlState::landing: return chain("banana-owl-landing");
    }
    return {{idleStem}, 1};
}

const std::vector<std::string>& PixelArtBananaOwlRenderer::poseStems() {
    // sharedPoseCanvas takes the first of these that loads, so the order decides which pose sets
    // the scale.
    static const std::vector<std::string> stems{"banana-owl-idle",
                                                "banana-owl-grabbed",
                                                "banana-owl-flying",
                                                "banana-owl-landing",
                                                "banana-owl-walk-0",
                                                "banana-owl-walk-1",
                                                "banana-owl-walk-2",
                                                "banana-owl-walk-3",
                                                "banana-owl-blink-smile",
                                                "banana-owl-birthday-cake-present",
                                                "banana-owl-birthday-cake-impact",
                                                "banana-owl-birthday-face-in-cake",
                                                "banana-owl-birthday-cake-covered-sad",
                                                "banana-owl-birthday-cleaning"};
    return stems;
}

std::vector<std::string> PixelArtBananaOwlRenderer::allStems() {
    std::vector<std::string> stems = poseStems();
    stems.emplace_back(cakePieceStem);
    stems.emplace_back(cakePieceLandedStem);
    return stems;
}

QSizeF PixelArtBananaOwlRenderer::sharedPoseCanvas() {
    // Measured on the first call and kept; later calls return the same size even if other art
    // loads afterwards.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(poseStems(), std::nullopt);
    return canvas;
}

QRectF PixelArtBananaOwlRenderer::frameRect(QSizeF frame, const QRectF& rect, QSizeF poseCanvas) {
    if (!(frame.width() > 0) || !(frame.height() > 0)) return rect;
    const bool canvasPositive = poseCanvas.width() > 0 && poseCanvas.height() > 0;
    // One scale fits the canvas into the rectangle, so smaller poses draw smaller. For example, a
    // 208 × 160 rectangle with a 104 × 80 canvas gives scale 2, and a 90 × 70 frame becomes 180 ×
    // 140 at x 14, y 20. A non-positive canvas gives scale 0.
    const double scale = canvasPositive ? std::min(rect.height() / poseCanvas.height(), rect.width() / poseCanvas.width())
                                        : 0.0;
    const QSizeF drawn = frame * scale;
    return QRectF(rect.center().x() - drawn.width() / 2, rect.bottom() - drawn.height(), drawn.width(), drawn.height());
}

QRectF PixelArtBananaOwlRenderer::cakePieceRect(QSizeF frame, const BananaOwlCakePiece& piece, const QRectF& rect) {
    const bool landed = piece.phase == BananaOwlCakePiecePhase::landed;
    // The piece fits a square whose side is 0.22 (in flight) or 0.28 (landed) of the shorter side.
    // In 208 × 160, a 16 × 8 flying frame gets side 35.2 and scale 2.2. draw checks that the frame
    // is non-empty before calling.
    const double side = (landed ? cakePieceLandedFactor : cakePieceFlightFactor) * std::min(rect.width(), rect.height());
    const double scale = std::min(side / frame.height(), side / frame.width());
    const QSizeF drawn = frame * scale;
    const QPointF anchor = cakePieceAnchor(piece.position, rect);
    const double top = landed ? anchor.y() - drawn.height() : anchor.y() - drawn.height() / 2;
    return QRectF(anchor.x() - drawn.width() / 2, top, drawn.width(), drawn.height());
}

// An empty lookup is replaced by the pixel-art loader's own, so readyImage_ is never empty
// afterwards.
PixelArtBananaOwlRenderer::PixelArtBananaOwlRenderer(ReadyImage readyImage, std::optional<QSizeF> poseCanvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      poseCanvas_(poseCanvas) {}

void PixelArtBananaOwlRenderer::draw(QPainter& painter, BananaOwlState state, double facing, int walkFrame,
                                     const BananaOwlCakePiece& cakePiece, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef frame = stems(state, walkFrame).firstReady(readyImage_);
    // With neither the pose nor idle ready, the placeholder draws everything, the cake piece
    // included.
    if (!frame) {
        fallback_.draw(painter, state, facing, walkFrame, cakePiece, rect);
        return;
    }
    PixelExactFigureScope scope(painter, facing, rect);
    const QSizeF canvas = poseCanvas_ ? *poseCanvas_ : sharedPoseCanvas();
    PixelArt::drawFilling(painter, frame->bitmap(), frameRect(QSizeF(frame->width(), frame->height()), rect, canvas));
    // Drawn after the body and inside the same scope, so the piece sits on top and mirrors with
    // the owl.
    if (!cakePiece.isVisible()) return;
    const bool landed = cakePiece.phase == BananaOwlCakePiecePhase::landed;
    const PixelArtImageRef piece = readyImage_(landed ? cakePieceLandedStem : cakePieceStem);
    // A missing or empty piece image skips only the piece; the owl is already drawn.
    if (!piece || piece->width() <= 0 || piece->height() <= 0) return;
    PixelArt::drawFilling(painter, piece->bitmap(), cakePieceRect(QSizeF(piece->width(), piece->height()), cakePiece, rect));
}

std::unique_ptr<BananaOwlRenderer> makeBananaOwlRenderer() {
    return makeArtOrPlaceholder<PixelArtBananaOwlRenderer, PlaceholderBananaOwlRenderer>({std::string(PixelArtBananaOwlRenderer::idleStem)});
}

}  // namespace glimmets
