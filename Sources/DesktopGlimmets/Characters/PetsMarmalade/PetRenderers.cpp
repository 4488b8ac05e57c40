/*
 * Draws the cat in three layers: a vector placeholder, a static pixel-art body chosen by state,
 * and an animated renderer that shows clip frames from an asynchronous image store. The animated
 * renderer mirrors the painter to the cat's facing and then draws the presented frame. If that
 * frame is unmapped or not yet decoded, it hands off to the static renderer. The static renderer
 * in turn uses the placeholder when no picture is returned. FrameDrawingScope undoes each frame's
 * transform and hint changes, so mirroring never leaks into the next paint.
 */
#include "Characters/PetsMarmalade/PetRenderers.h"

#include "Characters/PetsMarmalade/PetAnimationClips.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace glimmets {

namespace {

// A linear search over the list, which is false for an empty list.
bool contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Brings back what drawing a frame changes (transform and sampling), without the heap state that a full
// painter save takes: a walking cat is drawn sixty times a second.
class FrameDrawingScope {
public:
    explicit FrameDrawingScope(QPainter& painter)
        : painter_(painter), transform_(painter.worldTransform()), hints_(painter.renderHints()) {}
    // Transform first, then hints: clearing every hint outside the saved set and then setting the
    // saved ones restores exactly the hints held at construction, whichever were switched during
    // drawing.
    ~FrameDrawingScope() {
        painter_.setWorldTransform(transform_);
        painter_.setRenderHints(~hints_, false);
        painter_.setRenderHints(hints_, true);
    }
    // A copy would restore the painter a second time on its own destruction.
    FrameDrawingScope(const FrameDrawingScope&) = delete;
    FrameDrawingScope& operator=(const FrameDrawingScope&) = delete;

private:
    QPainter& painter_;
    QTransform transform_;
    QPainter::RenderHints hints_;
};

}  // namespace

// --- The placeholder cat ---------------------------------------------------------------------------

double PlaceholderPetRenderer::squash(PetState state) {
    // The vertical scale for each state, applied about the bottom edge. For example, grabbed at
    // 0.82 draws an 80-high rectangle about 65.6 high. Sitting breaks out to the final return.
    switch (state) {
    case PetState::sitting: break;
    case PetState::walking: return 0.96;
    case PetState::grabbed: return 0.82;
    case PetState::flying: return 0.9;
    }
    // Reached for sitting and for any state value not listed above.
    return 1;
}

void PlaceholderPetRenderer::drawUnflipped(QPainter& painter, PetState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // A full save is used here, unlike the clip path, because pen, brush and antialiasing all
    // change below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // y grows upward from the rectangle's bottom-left corner, squashed about the bottom.
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -squash(state));
    // The body oval is inset 18 at the sides and 16 top and bottom; a 104 × 80 view gives a 68 ×
    // 48 oval from (18, 16). Walking shifts it 4 to the right.
    QRectF b = QRectF(0, 0, rect.width(), rect.height()).adjusted(18, 16, -18, -16);
    if (state == PetState::walking) b.translate(4, 0);
    const double w = b.width(), h = b.height();

    // The tail: a curl that lifts when she is held and streams behind her in the air.
    const QPointF root(b.left() + 6, b.top() + 0.35 * h);
    QPainterPath tail(root);
    // Each curve's control and end points are offsets from the root in the y-up frame, so a
    // negative y runs toward the rectangle's bottom.
    switch (state) {
    case PetState::sitting: tail.cubicTo(root + QPointF(-16, -4), root + QPointF(-20, 18), root + QPointF(-8, 26)); break;
    case PetState::walking: tail.cubicTo(root + QPointF(-14, 6), root + QPointF(-18, 22), root + QPointF(-10, 30)); break;
    case PetState::grabbed: tail.cubicTo(root + QPointF(-10, -10), root + QPointF(-14, -22), root + QPointF(-6, -28)); break;
    case PetState::flying: tail.cubicTo(root + QPointF(-12, 2), root + QPointF(-20, 4), root + QPointF(-26, 10)); break;
    }
    // The tail is stroked twice, 7 wide in orange and then 3 wide in the stripe colour, leaving a
    // 2-wide orange edge on each side of the stripe.
    QPen pen(orange(), 7, Qt::SolidLine, Qt::RoundCap);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(tail);
    pen.setColor(stripe());
    pen.setWidthF(3);
    painter.setPen(pen);
    painter.drawPath(tail);
    // Later shapes are filled without an outline.
    painter.setPen(Qt::NoPen);

    // Ears, the right one mirrored about the body's middle.
    const auto ear = [&](bool right) {
        // Each x is measured from the left edge, or from the right edge for the right ear, so the
        // two ears mirror each other.
        const auto at = [&](double dx, double y) { return QPointF(right ? b.right() - dx : b.left() + dx, y); };
        painter.setBrush(orange());
        // The tip sits 10 above the oval's upper edge; the smaller pink triangle inside forms the
        // inner ear. The oval is drawn afterwards and covers the ears' bases.
        painter.drawPolygon(QPolygonF{at(8, b.bottom() - 8), at(0.22 * w, b.bottom() + 10), at(26, b.bottom() - 6)});
        painter.setBrush(pink());
        painter.drawPolygon(QPolygonF{at(12, b.bottom() - 6), at(0.22 * w, b.bottom() + 5), at(23, b.bottom() - 4)});
    };
    ear(false);
    ear(true);

    // The oval is painted after the tail and ears so it overlaps them.
    painter.setBrush(orange());
    painter.drawEllipse(b);
    painter.setBrush(stripe());
    // There are three stripes, centred at −18 %, 0 and +18 % of the width. Each is 12 % wide and
    // 42 % high and ends 2 above the centre. With w = 68, each stripe is about 8.2 × 20.2.
    for (double dx : {-0.18, 0.0, 0.18}) {
        const double sw = 0.12 * w, sh = 0.42 * h;
        painter.drawEllipse(QRectF(b.center().x() + dx * w - sw / 2, b.center().y() + 2 - sh, sw, sh));
    }
    // The belly is 42 % wide and 32 % high, starting 8 above the oval's lower edge.
    const QRectF belly(b.center().x() - 0.21 * w, b.top() + 8, 0.42 * w, 0.32 * h);
    painter.setBrush(cream());
    painter.drawEllipse(belly);

    const double eyeY = b.center().y() + 0.08 * h;
    // Held, the pupils are 7 high and raised 3; flying, they are 5 high and raised 2; otherwise
    // they are 5 high and not raised.
    const double pupilHeight = state == PetState::grabbed ? 7 : 5;
    const double pupilLift = state == PetState::grabbed ? 3 : state == PetState::flying ? 2 : 0;
    // Two 12-wide eyes span −18…−6 and +6…+18 from the centre, which is symmetric about it.
    for (double eyeX : {b.center().x() - 18, b.center().x() + 6}) {
        const QRectF eye(eyeX, eyeY, 12, 14);
        painter.setBrush(Qt::white);
        painter.drawEllipse(eye);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(eye.center().x() - 2, eye.center().y() - pupilHeight / 2 + pupilLift, 4, pupilHeight));
    }
    painter.setBrush(pink());
    // The nose is a 6 × 4 ellipse centred on the body, 2 above the belly's middle.
    painter.drawEllipse(QRectF(b.center().x() - 3, belly.center().y() + 2, 6, 4));
    painter.restore();
}

// --- The static body ------------------------------------------------------------------------------

PixelArtPetRenderer::PixelArtPetRenderer(ImageLookup readyImage, ImageLookup image)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ImageLookup([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      image_(image ? std::move(image) : ImageLookup([](const std::string& stem) { return PixelArt::image(stem); })) {}

PixelArtImageRef PixelArtPetRenderer::body(PetState state) const {
    // These names are built once from the presenter's asset names and then reused by every call.
    static const std::string idle(PetAnimationPresenter::idleAsset);
    static const std::string walk(PetAnimationPresenter::walkAsset);
    static const std::string grabbed(PetAnimationPresenter::grabbedAsset);
    static const std::string flying(PetAnimationPresenter::flyingAsset);
    // Returns the state's own ready picture, else the ready idle picture. This is null when
    // neither is ready, which makes drawUnflipped use the placeholder.
    const auto readyOrIdle = [&](const std::string& stem) {
        PixelArtImageRef own = readyImage_(stem);
        return own ? own : readyImage_(idle);
    };
    switch (state) {
    // A seated cat is the one picture worth waiting for: it is what a new cat shows first.
    case PetState::sitting: return image_(idle);
    case PetState::walking: return readyOrIdle(walk);
    case PetState::grabbed: return readyOrIdle(grabbed);
    case PetState::flying: return readyOrIdle(flying);
    }
    // Reached only for a state value not listed in the switch.
    return nullptr;
}

// The grounded bounds are computed in a rectangle at the origin and then placed from the
// rectangle's bottom-left corner. The picture is pinned by its feet, with no shared canvas, no
// height lock or fill, and no interpolation, so its pixels stay hard-edged.
void PixelArtPetRenderer::drawGrounded(QPainter& painter, const PixelArtImage& picture, const QRectF& rect) {
    const DesktopRect grounded = GlimmetCharacterPanel::groundedDrawBounds(
        {0, 0, rect.width(), rect.height()}, GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    PixelArt::draw(painter, picture.bitmap(), fromBottomLeftOf(rect, grounded.x, grounded.y, grounded.width, grounded.height),
                   PixelArt::Pin::feet, std::nullopt, false, false, PixelArt::Interpolation::none);
}

void PixelArtPetRenderer::drawUnflipped(QPainter& painter, PetState state, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const PixelArtImageRef picture = body(state);
    // The placeholder does its own save and restore, so no scope is needed on this path.
    if (!picture) {
        placeholder_.drawUnflipped(painter, state, rect);
        return;
    }
    FrameDrawingScope scope(painter);
    drawGrounded(painter, *picture, rect);
}

// --- The clip frames ------------------------------------------------------------------------------

PixelArtPetAnimatedRenderer::PixelArtPetAnimatedRenderer() : PixelArtPetAnimatedRenderer(Options{}) {}

// The store gets the clip resource map, the cost cap and any injected decode function and queue.
// Without an injected static renderer, one over the application's art is made.
PixelArtPetAnimatedRenderer::PixelArtPetAnimatedRenderer(Options options)
    : store_(PetAnimationClips::makeResourceMap(), imageCacheMaxCost, std::move(options.decode), std::move(options.queue)),
      staticRenderer_(options.staticRenderer ? std::move(options.staticRenderer)
                                             : std::make_unique<PixelArtPetRenderer>()) {
    // Decoding of these four families is queued at construction; personality frames are decoded
    // only when first presented.
    for (const auto* family : {&PetAnimationClips::idleFrameIDs(), &PetAnimationClips::walkFrameIDs(),
                               &PetAnimationClips::blinkFrameIDs(), &PetAnimationClips::landFrameIDs()}) {
        store_.preload(*family);
    }
}

// Forwards the callback to the store, which fires it as frames finish decoding.
void PixelArtPetAnimatedRenderer::setOnFrameReady(std::function<void()> onFrameReady) {
    store_.setOnFrameReady(std::move(onFrameReady));
}

// Families are concatenated in the order walk, idle, blink, land and personality, followed by the
// two static pictures. Names repeated across families would appear more than once.
std::vector<std::string> PixelArtPetAnimatedRenderer::allStems() {
    std::vector<std::string> stems;
    for (const auto* family : {&PetAnimationClips::walkFrameIDs(), &PetAnimationClips::idleFrameIDs(),
                               &PetAnimationClips::blinkFrameIDs(), &PetAnimationClips::landFrameIDs(),
                               &PetAnimationClips::personalityFrameIDs()}) {
        stems.insert(stems.end(), family->begin(), family->end());
    }
    stems.emplace_back(PetAnimationPresenter::grabbedAsset);
    stems.emplace_back(PetAnimationPresenter::flyingAsset);
    return stems;
}

// An animated presentation counts as walk art when its name is in the walk frame list. A static
// presentation counts only when its name equals the walk asset.
GlimmetArtNativeFacing PixelArtPetAnimatedRenderer::nativeFacing(const Presentation& presentation) {
    const bool walkArt = presentation.kind == Presentation::Kind::animated
                             ? contains(PetAnimationClips::walkFrameIDs(), presentation.name)
                             : presentation.name == PetAnimationPresenter::walkAsset;
    return walkArt ? GlimmetArtNativeFacing::screenRight : GlimmetArtNativeFacing::screenLeft;
}

// The walk list is checked first, so a frame in both walk and idle lists would get the walk
// canvas.
std::optional<DesktopSize> PixelArtPetAnimatedRenderer::canvas(std::string_view frameID) {
    if (contains(PetAnimationClips::walkFrameIDs(), frameID)) return PetAnimationClips::walkCanvas;
    for (const auto* family : {&PetAnimationClips::idleFrameIDs(), &PetAnimationClips::blinkFrameIDs(),
                               &PetAnimationClips::landFrameIDs(), &PetAnimationClips::personalityFrameIDs()}) {
        if (contains(*family, frameID)) return PetAnimationClips::idleCanvas;
    }
    return std::nullopt;
}

void PixelArtPetAnimatedRenderer::draw(QPainter& painter, const Presentation& presentation, PetState state,
                                       double facing, const QRectF& bounds) {
    if (!painter.isActive()) return;
    // The scope opens before mirroring, so the flip is undone after drawing, on the fallback paths
    // too.
    FrameDrawingScope scope(painter);
    // The painter mirrors about the bounds' vertical centre line so the flipped picture stays
    // inside the bounds. For example, with bounds from 0 to 104 the centre is 52 and x = 10 lands
    // at 94.
    if (shouldMirror(nativeFacing(presentation), facing)) {
        painter.translate(bounds.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-bounds.center().x(), 0);
    }
    if (presentation.kind == Presentation::Kind::animated) {
        drawAnimated(painter, presentation.name, state, bounds);
        return;
    }
    // Static presentations use the non-blocking lookup by name. If that picture is not ready, the
    // static body for the state is drawn in its place.
    if (const PixelArtImageRef picture = staticRenderer_->readyImage()(std::string(presentation.name))) {
        PixelArtPetRenderer::drawGrounded(painter, *picture, bounds);
    } else {
        staticRenderer_->drawUnflipped(painter, state, bounds);
    }
}

void PixelArtPetAnimatedRenderer::drawAnimated(QPainter& painter, std::string_view frameID, PetState state,
                                               const QRectF& bounds) {
    // An unmapped frame and one still decoding (its decode now queued) both show the static body.
    const auto presented = store_.presentedFrame(frameID);
    if (presented.isFallback()) {
        drawFallback(painter, state, bounds);
        return;
    }
    // Frames of one family share a canvas, and with the height lock this keeps every frame at the
    // same scale and foot line. An unknown name gets no shared canvas.
    const std::optional<DesktopSize> shared = canvas(frameID);
    const std::optional<QSizeF> frameCanvas =
        shared ? std::optional<QSizeF>(QSizeF(shared->width, shared->height)) : std::nullopt;
    PixelArt::draw(painter, (*presented.image)->bitmap(), bounds, PixelArt::Pin::feet, frameCanvas,
                   /*lockHeight=*/true, /*fillHeight=*/false, PixelArt::Interpolation::none);
}

void PixelArtPetAnimatedRenderer::drawFallback(QPainter& painter, PetState state, const QRectF& bounds) const {
    // Each fallback draw is counted in the runtime metrics before the static body is drawn.
    GlimmetRuntimeMetrics::recordAnimationFallbackDraw();
    staticRenderer_->drawUnflipped(painter, state, bounds);
}

}  // namespace glimmets
