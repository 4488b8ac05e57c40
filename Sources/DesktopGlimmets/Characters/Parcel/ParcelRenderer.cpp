/*
 * Decides which parcel frames to show and where they go, and draws the parcel's pose. An
 * interaction picture and its anchor come from the presentation, and each expression maps to an
 * ordered list of pose stems to try. Every stem is gathered for preloading, and two rectangle
 * helpers scale the interaction picture and the walk-sheet cell into view bounds. The pixel-art
 * renderer draws the first ready pose choice. When none is ready, it hands over to a placeholder
 * that draws a plain box.
 */
#include "Characters/Parcel/ParcelRenderer.h"

#include "Runtime/Rendering/PixelArt.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace ParcelArt {

// Idle has a picture only while blinking; expressing and walking never have one.
std::optional<InteractionImage> interactionImage(const ParcelPresentation& shown) {
    switch (shown.state) {
    case ParcelState::idle:
        if (!shown.isBlinking) return std::nullopt;
        return InteractionImage{"parcel-interaction-blink", {174.5, 236}};
    case ParcelState::grabbed: return InteractionImage{"parcel-interaction-grabbed", {165.5, 239}};
    case ParcelState::flying: return InteractionImage{"parcel-interaction-flying", {157.5, 243}};
    case ParcelState::landing: return InteractionImage{"parcel-interaction-landing", {151.5, 241}};
    case ParcelState::expressing:
    case ParcelState::walking: return std::nullopt;
    }
    return std::nullopt;
}

// Ordered from preferred to last resort. Each list ends with the idle frame, so once idle is
// decoded a pose always finds a frame.
std::vector<const char*> poseChoices(std::optional<ParcelExpression> pose) {
    if (!pose) return {idleStem};
    switch (*pose) {
    case ParcelExpression::happy: return {"parcel-happy", "parcel-grabbed", idleStem};
    case ParcelExpression::sad: return {"parcel-sad", "parcel-landing", idleStem};
    case ParcelExpression::sleep: return {"parcel-sleep", "parcel-idle-blink", idleStem};
    case ParcelExpression::working: return {"parcel-working", "parcel-flying", idleStem};
    }
    return {idleStem};
}

const std::vector<std::string>& requiredPoseStems() {
    static const std::vector<std::string> stems{idleStem, "parcel-happy", "parcel-sad", "parcel-sleep",
                                                "parcel-working"};
    return stems;
}

const std::vector<std::string>& allStems() {
    // Built once on first call. `add` skips duplicates, since the idle stem is added first and
    // also ends every pose list.
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all;
        const auto add = [&all](const char* stem) {
            if (std::find(all.begin(), all.end(), stem) == all.end()) all.emplace_back(stem);
        };
        add(idleStem);
        for (ParcelExpression expression : ParcelModel::expressionOrder) {
            for (const char* stem : poseChoices(expression)) add(stem);
        }
        for (ParcelState state : {ParcelState::idle, ParcelState::grabbed, ParcelState::flying, ParcelState::landing}) {
            ParcelPresentation shown;
            shown.state = state;
            // Blinking is forced so that idle contributes its blink picture too.
            shown.isBlinking = true;
            if (auto image = interactionImage(shown)) add(image->stem);
        }
        add(walkSheetStem);
        return all;
    }();
    return stems;
}

QRectF interactionRect(QSizeF image, QPointF anchor, const QRectF& bounds) {
    // A single uniform scale fits the design box on its tighter side. Example: 200×300 bounds
    // against a 100×100 box give u = min(2, 3) = 2.
    const double u = std::min(bounds.width() / interactionDesignBox.width(),
                              bounds.height() / interactionDesignBox.height());
    // The anchor stands on the bottom centre: its distance from the image's top lies above the bottom.
    return {bounds.center().x() - anchor.x() * u, bounds.bottom() - anchor.y() * u, image.width() * u,
            image.height() * u};
}

QRectF walkCellRect(const QRectF& bounds) {
    const double u = std::min(bounds.width() / walkCell.width(), bounds.height() / walkViewHeight);
    // The cell's bottom is offset from the view's bottom by walkFeetLine scaled units; the cell is
    // centred horizontally and rises by its scaled height.
    const double bottom = bounds.bottom() + walkFeetLine * u;
    return {bounds.center().x() - walkCell.width() / 2 * u, bottom - walkCell.height() * u, walkCell.width() * u,
            walkCell.height() * u};
}

}  // namespace ParcelArt

// Ignores the pose: every expression gets the same outlined brown box, inset by 22 at the sides
// and 10 at the top and bottom.
void PlaceholderParcelRenderer::draw(QPainter& painter, std::optional<ParcelExpression>, const QRectF& rect) const {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor::fromRgbF(0.72f, 0.55f, 0.32f));
    painter.drawRect(rect.adjusted(22, 10, -22, -10));
    painter.restore();
}

QSizeF PixelArtParcelRenderer::sharedPoseCanvas() {
    // Computed once per process from the required pose stems, and used by every renderer
    // constructed without its own canvas.
    static const QSizeF canvas = PixelArt::firstPoseCanvas(ParcelArt::requiredPoseStems(), std::nullopt);
    return canvas;
}

PixelArtParcelRenderer::PixelArtParcelRenderer(ParcelArt::ReadyImage readyImage, std::optional<QSizeF> canvas)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ParcelArt::ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      canvas_(canvas) {}

void PixelArtParcelRenderer::draw(QPainter& painter, std::optional<ParcelExpression> pose, const QRectF& rect) const {
    PixelArtImageRef image;
    for (const char* stem : ParcelArt::poseChoices(pose)) {
        // Stops at the first stem whose frame is ready; later choices are not looked up.
        if ((image = readyImage_(stem))) break;
    }
    // The fallback is chosen before the painter check here; the placeholder checks the painter
    // itself.
    if (!image) {
        fallback_.draw(painter, pose, rect);
        return;
    }
    if (!painter.isActive()) return;
    painter.save();
    // Every pose is drawn on the same canvas, either the injected one or the shared one, pinned at
    // the feet and filling the height.
    PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, canvas_ ? *canvas_ : sharedPoseCanvas(),
                   /*lockHeight=*/false, /*fillHeight=*/true, PixelArt::Interpolation::none);
    painter.restore();
}

}  // namespace glimmets
