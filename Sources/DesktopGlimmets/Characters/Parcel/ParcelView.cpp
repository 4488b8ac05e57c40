/*
 * Parcel's desktop view. applyBehavior copies a ParcelModel's visible expression, state, walk
 * frame, facing and blink into a ParcelPresentation, and GlimmetViewDirty compares it with the
 * last one shown. paintEvent draws only from that stored copy: an interaction image first, then a
 * walk-sheet cell, and the renderer's pose for anything else. Each of the first two steps returns
 * false when its case does not apply or its picture is not ready, so the next step draws instead.
 * Mouse events go to the gated pointer gesture first and reach the base view only when it declines
 * them.
 */
#include "Characters/Parcel/ParcelView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

std::unique_ptr<ParcelRenderer> ParcelView::chooseRenderer() {
    // The renderer is fixed once per view. renderer_ is set only in the constructor, so a view
    // made before the required poses exist keeps the placeholder for its whole life.
    return makeArtOrPlaceholder<PixelArtParcelRenderer, PlaceholderParcelRenderer>(ParcelArt::requiredPoseStems());
}

ParcelView::ParcelView(std::unique_ptr<ParcelRenderer> renderer, ParcelArt::ReadyImage readyImage)
    : renderer_(renderer ? std::move(renderer) : chooseRenderer()),
      readyImage_(readyImage ? std::move(readyImage)
                             : ParcelArt::ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      pointer_(GlimmetPointerGesture::Mode::gated) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

ParcelView::~ParcelView() = default;

// With the 132 × 80 design size this gives 13.6 at the top and 29.04 at each side, with nothing
// taken from the bottom.
GlimmetEdgeInsets ParcelView::contactFrameInsets() const {
    return {.top = 0.17 * designSize.height,
            .left = 0.22 * designSize.width,
            .bottom = 0,
            .right = 0.22 * designSize.width};
}

void ParcelView::applyBehavior(const GlimmetBehavior& behavior) {
    // Any behaviour can arrive here. Anything that is not a ParcelModel leaves the shown
    // presentation and the repaint state untouched.
    const auto* parcel = dynamic_cast<const ParcelModel*>(&behavior);
    if (!parcel) return;
    GlimmetViewDirty::apply(*this,
                            ParcelPresentation{parcel->visibleExpression(), parcel->parcelState(), parcel->walkFrame(),
                                               parcel->facing(), parcel->isBlinking()},
                            shown_);
}

bool ParcelView::drawInteractionImage(QPainter& painter, const QRectF& bounds) const {
    const auto interaction = ParcelArt::interactionImage(shown_);
    if (!interaction) return false;
    const PixelArtImageRef image = readyImage_(interaction->stem);
    if (!image) return false;
    // A horizontal scale of 1 keeps interaction images unflipped whatever the facing, unlike the
    // walk cell.
    PixelExactFigureScope scope(painter, 1, bounds);  // never mirrored
    const QImage& bitmap = image->bitmap();
    // The placement uses the decoded bitmap's real pixel size together with the anchor, not the
    // design box.
    painter.drawImage(ParcelArt::interactionRect(QSizeF(bitmap.size()), interaction->anchor, bounds), bitmap);
    return true;
}

bool ParcelView::drawWalkCell(QPainter& painter, const QRectF& bounds) const {
    if (shown_.state != ParcelState::walking) return false;
    const PixelArtImageRef sheet = readyImage_(ParcelArt::walkSheetStem);
    if (!sheet) return false;
    // The model's facing goes where the interaction image passes 1, so only the walk can turn with
    // the model.
    PixelExactFigureScope scope(painter, shown_.facing, bounds);
    const QSizeF cell = ParcelArt::walkCell;
    // Cells sit side by side in one row. Walk frame 2, for example, takes x from 724 to 1086 of
    // the sheet at the full cell height of 724.
    const QRectF source(cell.width() * shown_.walkFrame, 0, cell.width(), cell.height());
    painter.drawImage(ParcelArt::walkCellRect(bounds), sheet->bitmap(), source);
    return true;
}

void ParcelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) return;
    const QRectF bounds(rect());
    // The short-circuit order sets the priority. A walking Parcel whose sheet is not ready yet
    // falls through to its renderer pose.
    if (drawInteractionImage(painter, bounds) || drawWalkCell(painter, bounds)) return;
    renderer_->draw(painter, shown_.pose, bounds);
}

void ParcelView::mousePressEvent(QMouseEvent* event) {
    // The gesture returns true when it used the event. Only otherwise does the base view's
    // handling run; the move and release handlers below work the same way.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void ParcelView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void ParcelView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
