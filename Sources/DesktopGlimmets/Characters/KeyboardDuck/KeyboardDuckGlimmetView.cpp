/*
 * Draws the desktop keyboard duck from its model's presentation and runs its walking animation.
 * applyBehavior copies the presentation and rewinds the walk clock when walking stops;
 * advanceAnimation and secondsUntilAnimationChange step that clock at the wander clips' frame
 * rate. paintEvent picks a sheet through KeyboardDuckSpriteChoice, falls back to the idle sheet
 * and then to the placeholder renderer. Mouse events go to the gated pointer first and reach the
 * base class only when it declines them.
 */
#include "KeyboardDuckGlimmetView.h"

#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "KeyboardDuckPlaceholderRenderer.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

// hasResource receives a string_view, so it is copied into a std::string for the lookup.
KeyboardDuckArt KeyboardDuckArt::shipped() {
    return {[](const std::string& stem) { return PixelArt::readyImage(stem); },
            [](std::string_view stem) { return ModulePNG::hasResource(std::string(stem)); }};
}

// The translucent background leaves only the drawn duck visible; the name and help are converted
// with explicit lengths because a string_view carries no terminator.
KeyboardDuckGlimmetView::KeyboardDuckGlimmetView(KeyboardDuckArt art) : art_(std::move(art)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QString::fromUtf8(KeyboardDuckIdentity::displayName.data(),
                                        static_cast<qsizetype>(KeyboardDuckIdentity::displayName.size())));
    setAccessibleDescription(
        QString::fromUtf8(accessibilityHelp.data(), static_cast<qsizetype>(accessibilityHelp.size())));
}

KeyboardDuckGlimmetView::~KeyboardDuckGlimmetView() = default;

// Walking depends only on displayed_ and hasModel_, both set by applyBehavior.
bool KeyboardDuckGlimmetView::isWanderAnimating() const {
    return KeyboardDuckSpriteChoice::isWanderAnimating(displayed_, hasModel_);
}

KeyboardDuckPoseFigure KeyboardDuckGlimmetView::figure() const {
    return KeyboardDuckSpriteChoice::figure(displayed_, isWanderAnimating());
}

std::string_view KeyboardDuckGlimmetView::sheetName() const {
    return KeyboardDuckSpriteChoice::sheetName(figure(), displayed_.eyesClosed, wanderFrameIndex_, art_.hasResource);
}

void KeyboardDuckGlimmetView::applyBehavior(const GlimmetBehavior& behavior) {
    // Behaviours of other models are ignored and leave the view as it was.
    const auto* model = dynamic_cast<const KeyboardDuckGlimmetModel*>(&behavior);
    if (!model) return;
    hasModel_ = true;
    const KeyboardDuckGlimmetPresentation next = KeyboardDuckGlimmetPresentation::of(*model);
    // An equal presentation neither repaints nor touches the walk clock.
    if (next == displayed_) return;
    displayed_ = next;
    // The clock rewinds only when walking stops, so a walk that continues through a presentation
    // change keeps its phase, and the next walk starts at frame 0.
    if (!isWanderAnimating()) {
        wanderFrameIndex_ = 0;
        wanderElapsed_ = 0;
    }
    update();
}

bool KeyboardDuckGlimmetView::advanceAnimation(double deltaTime) {
    if (!isWanderAnimating()) return false;
    // Non-finite or non-positive steps do not advance the clock, but the frame is still recomputed
    // from it.
    if (std::isfinite(deltaTime) && deltaTime > 0) wanderElapsed_ += deltaTime;
    const std::size_t count = KeyboardDuckWanderClips::frameStems().size();
    // An empty clip list would make the modulo below divide by zero.
    if (count == 0) return false;
    // For instance, at 8 frames per second with 6 frames, 1.0 s gives floor(8) = 8, and 8 % 6 is
    // frame 2.
    const auto frame =
        static_cast<std::size_t>(std::floor(wanderElapsed_ * KeyboardDuckWanderClips::framesPerSecond)) % count;
    // True is returned only when the frame index changes, and only then is a repaint requested.
    if (frame == wanderFrameIndex_) return false;
    wanderFrameIndex_ = frame;
    update();
    return true;
}

double KeyboardDuckGlimmetView::secondsUntilAnimationChange() const {
    // Infinity tells the ticker that no frame change is coming.
    if (!isWanderAnimating() || KeyboardDuckWanderClips::frameStems().empty()) return std::numeric_limits<double>::infinity();
    const double fps = KeyboardDuckWanderClips::framesPerSecond;
    // Time to the next frame boundary: at 8 fps and 0.3 s elapsed, floor(2.4) + 1 = 3, 3/8 =
    // 0.375, so 0.075 s; the max guards against a rounding result below zero.
    return std::max(0.0, (std::floor(wanderElapsed_ * fps) + 1) / fps - wanderElapsed_);
}

void KeyboardDuckGlimmetView::prepareAnimationForHostShow() {
    // Rewinds to frame 0 whatever the state, so a shown host starts its walk from the beginning.
    wanderFrameIndex_ = 0;
    wanderElapsed_ = 0;
    update();
}

QRectF KeyboardDuckGlimmetView::characterRect() const {
    // Centred across and standing on the bottom: in 104 × 80 bounds a drawn size w × h sits at
    // ((104 − w)/2, 80 − h).
    const DesktopSize bounds{static_cast<double>(width()), static_cast<double>(height())};
    const DesktopSize drawn = KeyboardDuckPoseCanvas::characterDrawSize(bounds);
    return QRectF((bounds.width - drawn.width) / 2, bounds.height - drawn.height, drawn.width, drawn.height);
}

void KeyboardDuckGlimmetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF target = characterRect();
    const std::string stem(sheetName());
    // Art without a readyImage function, like an empty or zero-sized image, ends in the
    // placeholder.
    PixelArtImageRef image = art_.readyImage ? art_.readyImage(stem) : nullptr;
    if (!image && art_.readyImage) image = art_.readyImage(std::string(KeyboardDuckSpriteChoice::idleStem));
    // Rejecting zero sizes also keeps the scale below from dividing by zero.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        KeyboardDuckPlaceholderRenderer::draw(painter, target, figure(), displayed_.eyesClosed, wanderFrameIndex_,
                                              displayed_.facing);
        return;
    }
    // Both hints off keep pixel edges hard when the frame is scaled.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The flip is about the view's vertical centre line; the target is centred across the view, so
    // the mirrored duck lands in the same place.
    if (displayed_.facing < 0) {
        const double mid = width() / 2.0;
        painter.translate(mid, 0);
        painter.scale(-1, 1);
        painter.translate(-mid, 0);
    }
    // Fitted whole, centred, standing on the bottom edge.
    const double scale = std::min(target.width() / image->width(), target.height() / image->height());
    // The smaller ratio fits the frame whole: a 32 × 32 frame in an 80 × 60 target scales by 1.875
    // to 60 × 60, centred 10 in from each side.
    const QSizeF size(image->width() * scale, image->height() * scale);
    const QRectF placed(target.center().x() - size.width() / 2, target.bottom() - size.height(), size.width(),
                        size.height());
    PixelArt::drawFilling(painter, image->bitmap(), placed);
}

void KeyboardDuckGlimmetView::mousePressEvent(QMouseEvent* event) {
    // The pointer handles the gesture first; only an event it declines reaches the base class.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void KeyboardDuckGlimmetView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void KeyboardDuckGlimmetView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
