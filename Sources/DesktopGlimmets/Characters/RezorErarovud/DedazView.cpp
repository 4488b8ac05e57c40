/*
 * Draws the truck in two ways behind one renderer interface: a pixel-art renderer that looks up
 * the sprite for the state (or the ride sprite) and falls back to a shape-drawn placeholder, and
 * the placeholder itself, which squashes a rounded body by state. Both renderers save and restore
 * the painter and mirror it for a negative facing before drawing. The view picks its renderer when
 * it is built and paints in fixed design points, scaling the painter to whatever size the panel
 * has.
 */
#include "DedazView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

namespace {

using S = DedazState;

}  // namespace

// MARK: Renderers

void DedazRenderer::mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // Only a negative facing mirrors; zero or NaN fail the test and leave the drawing as it is.
    // Translating to the mid x, flipping and translating back mirrors in place: in a rect spanning
    // 0 to 196, x = 10 lands at 186.
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

PlaceholderDedazRenderer::Palette PlaceholderDedazRenderer::palette() {
    return {QColor::fromRgbF(0.12f, 0.28f, 0.72f), Qt::white, QColor::fromRgbF(0.95f, 0.8f, 0.15f),
            QColor::fromRgbF(0.2f, 0.2f, 0.2f)};
}

// Values outside the four enumerators reach the final return and draw unsquashed.
double PlaceholderDedazRenderer::squash(DedazState state) {
    switch (state) {
    case S::idle: return 1.0;
    case S::grabbed: return 0.92;
    case S::flying: return 0.94;
    case S::landing: return 0.82;
    }
    return 1.0;
}

void PlaceholderDedazRenderer::draw(QPainter& painter, DedazState state, double facing, bool showsRideComposite,
                                    const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, facing, r);
    // Squashed about the bottom edge.
    painter.translate(0, r.bottom());
    painter.scale(1, squash(state));
    painter.translate(0, -r.bottom());

    // Heights below are measured up from the body's bottom edge, as the truck stands.
    const QRectF body = r.adjusted(0.06 * r.width(), 0.18 * r.height(), -0.06 * r.width(), -0.18 * r.height());
    // Turns a height above the body's bottom into a Qt rectangle whose top is bottom − fromBottom
    // − height.
    const auto up = [&](double x, double fromBottom, double width, double height) {
        return QRectF(x, body.bottom() - fromBottom - height, width, height);
    };
    painter.setPen(Qt::NoPen);
    QPainterPath rounded;
    rounded.addRoundedRect(body, 6, 6);
    painter.fillPath(rounded, colours.body);

    const double midUp = body.height() / 2;
    QPainterPath window;
    // The window's bottom is 0.35 of the body height above the body's bottom, and its top is 0.9
    // of that height above it.
    window.addRoundedRect(up(body.left(), midUp - 0.15 * body.height(), 0.28 * body.width(), 0.55 * body.height()), 4, 4);
    painter.fillPath(window, colours.window);

    // The stripe is a fixed 40 × 16 design points about the body's centre and does not follow the
    // inset.
    painter.fillRect(QRectF(body.center().x() - 20, body.center().y() - 8, 40, 16), colours.stripe);

    if (showsRideComposite) {
        // The pen is still NoPen from above, so the oval is filled without an outline.
        painter.setBrush(colours.passenger);
        painter.drawEllipse(up(body.center().x() + 0.05 * body.width(), midUp + 0.05 * body.height(),
                               0.22 * body.width(), 0.35 * body.height()));
    }
    painter.restore();
}

std::string PixelArtDedazRenderer::stem(DedazState state, bool showsRideComposite) {
    // The ride sprite wins over every state, so a carrying truck shows it even while grabbed or
    // flying.
    if (showsRideComposite) return rideStem;
    switch (state) {
    case S::idle: return "dedaz-idle";
    case S::grabbed: return "dedaz-grabbed";
    case S::flying: return "dedaz-flying";
    case S::landing: return "dedaz-landing";
    }
    return "dedaz-idle";
}

void PixelArtDedazRenderer::draw(QPainter& painter, DedazState state, double facing, bool showsRideComposite,
                                 const QRectF& r) const {
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorForFacing(painter, facing, r);
    // First the asked-for stem, then the idle stem; only when neither image is ready does the
    // placeholder draw.
    PixelArtImageRef image = PixelArt::readyImage(stem(state, showsRideComposite));
    if (!image) image = PixelArt::readyImage("dedaz-idle");
    if (!image) {
        // Already mirrored.
        fallback_.draw(painter, state, 1, showsRideComposite, r);
    } else {
        // Drawn pinned to the bottom edge without interpolation, so pixels stay sharp at any panel
        // scale.
        PixelArt::draw(painter, image->bitmap(), r, PixelArt::Pin::feet, std::nullopt, true, false,
                       PixelArt::Interpolation::none);
    }
    painter.restore();
}

// MARK: View

std::vector<std::string> DedazView::stateStems() { return {"dedaz-idle", "dedaz-grabbed", "dedaz-flying", "dedaz-landing"}; }

std::unique_ptr<DedazRenderer> DedazView::chooseRenderer() {
    return makeArtOrPlaceholder<PixelArtDedazRenderer, PlaceholderDedazRenderer>(stateStems());
}

// Delegates so that the renderer chosen from the sprites goes through the same base construction
// as an injected one.
DedazView::DedazView() : DedazView(chooseRenderer()) {}

DedazView::DedazView(std::unique_ptr<DedazRenderer> renderer) : VehicleView(std::move(renderer)) {}

DedazView::~DedazView() = default;

void DedazView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in design points, scaled to the panel.
    painter.scale(width() / designSize.width, height() / designSize.height);
    drawPresentation(painter, QRectF(0, 0, designSize.width, designSize.height));
}

}  // namespace glimmets
