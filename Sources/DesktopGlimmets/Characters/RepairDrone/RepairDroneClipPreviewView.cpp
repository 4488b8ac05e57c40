/*
 * Shows the repair drone by copying the model's state, frame id and hover phase through
 * GlimmetViewDirty, and painting that frame from a non-blocking image lookup. The frame is pinned
 * by its feet at the hover lift above the bottom. A frame the lookup cannot give yet is painted as
 * a magenta card naming the stem. The lookup is passed in at construction, so drawing can run
 * without the shared loader.
 */
#include "RepairDroneClipPreviewView.h"

#include "Characters/RepairDrone/RepairDroneClipPreviewClips.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QFont>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace glimmets {

namespace Clips = RepairDroneClipPreviewClips;

// An empty lookup is replaced by one that asks PixelArt::readyImage, so readyImage_ is never empty
// after construction.
RepairDroneClipPreviewView::RepairDroneClipPreviewView(ReadyImage readyImage)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    // The view starts on the rest frame, so a paint before any behaviour arrives still has a stem
    // to draw.
    presentation_.frameID = std::string(Clips::restFrameID);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityLabel),
                                    QString::fromLatin1(accessibilityHelp));
}

RepairDroneClipPreviewView::~RepairDroneClipPreviewView() = default;

void RepairDroneClipPreviewView::applyBehavior(const GlimmetBehavior& behavior) {
    // A behaviour that is not the drone's model leaves the presentation untouched.
    const auto* drone = dynamic_cast<const RepairDroneClipPreviewModel*>(&behavior);
    if (!drone) return;
    GlimmetViewDirty::apply(*this, Presentation{drone->state(), drone->frameID(), drone->hoverPhase()}, presentation_);
}

double RepairDroneClipPreviewView::hoverLift() const {
    if (presentation_.state != RepairDroneClipPreviewState::idle) return 0;
    const double s = width() / canvasSide;
    // At width 128, s is 1. Phase 0.25 gives 8 + 8 × 1 = 16, phase 0.75 gives 0, and phase 0 gives
    // 8.
    return Clips::hoverLift * s + Clips::hoverLift * s * std::sin(2 * std::numbers::pi * presentation_.hoverPhase);
}

void RepairDroneClipPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With no frame id the rest frame is drawn.
    const std::string stem = presentation_.frameID.value_or(std::string(Clips::restFrameID));
    const PixelArtImageRef image = readyImage_(stem);
    if (!image) {
        paintMissing(painter, stem);
        return;
    }
    // The canvas stands `lift` above the bottom edge (y down here).
    const double s = width() / canvasSide;
    // The target is a square of side 128 × s whose bottom sits `lift` above the view's bottom. For
    // a 128 × 144 view with lift 16 the square spans y 0 to 128.
    const QRectF target(0, height() - hoverLift() - canvasSide * s, width(), canvasSide * s);
    // Interpolation none keeps the pixel art's hard edges when it is scaled.
    PixelArt::draw(painter, image->bitmap(), target, PixelArt::Pin::feet, QSizeF(canvasSide, canvasSide),
                   /*lockHeight=*/true, /*fillHeight=*/false, PixelArt::Interpolation::none);
}

void RepairDroneClipPreviewView::paintMissing(QPainter& painter, const std::string& stem) const {
    painter.fillRect(rect(), Qt::magenta);
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text starts 8 points in, at half the view's height.
    painter.drawText(QPointF(8, height() / 2.0), QStringLiteral("missing ") + QString::fromStdString(stem));
}

}  // namespace glimmets
