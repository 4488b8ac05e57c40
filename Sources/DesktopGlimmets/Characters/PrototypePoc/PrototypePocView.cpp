/*
 * Draws a prototype's single image from its stem, mirrored while the borrowed Viraze model faces
 * right, and routes mouse events through an immediate-mode pointer that picks the creature up on
 * press. Before a drag begins it tells the roster's micro-scene coordinator, when there is one,
 * that this window's host is being moved by hand, so a running scene lets it go first.
 */
#include "PrototypePocView.h"

#include "Characters/RezorErarovud/VirazeModel.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

PrototypePocView::PrototypePocView(std::string_view stem, ReadyImage readyImage)
    : stem_(stem),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& name) { return PixelArt::readyImage(name); })) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    pointer_.setWillBeginDrag([](GlimmetContentView& view) {
        auto* host = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
        // A view whose delegate is not a window controller has no participant, so nothing is
        // reported.
        if (!host) return;
        if (GlimmetInteractionCoordinator* scenes =
                GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
            scenes->participantBeganDirectManipulation(*host);
        }
    });
}

PrototypePocView::~PrototypePocView() = default;

void PrototypePocView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* viraze = dynamic_cast<const VirazeModel*>(&behavior);
    // Only a change of facing repaints; an equal facing or a model that is not Viraze leaves the
    // view as it is.
    if (!viraze || viraze->facing() == facing_) return;
    facing_ = viraze->facing();
    update();
}

void PrototypePocView::paintEvent(QPaintEvent*) {
    const PixelArtImageRef image = readyImage_(stem_);
    // Until the image is decoded the translucent panel stays blank.
    if (!image) return;
    QPainter painter(this);
    const QRectF bounds(rect());
    // The art faces left: facing right mirrors it about the middle.
    if (facing_ > 0) {
        // Translate, flip, then translate back mirrors about the vertical centre line, so x maps
        // to 2·cx − x; in a 104-wide panel, x = 10 lands at 94.
        painter.translate(bounds.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-bounds.center().x(), 0);
    }
    PixelArt::draw(painter, image->bitmap(), bounds, PixelArt::Pin::feet, std::nullopt, false, false,
                   PixelArt::Interpolation::none);
}

void PrototypePocView::mousePressEvent(QMouseEvent* event) {
    // Events the pointer does not consume fall through to the base view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void PrototypePocView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void PrototypePocView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
