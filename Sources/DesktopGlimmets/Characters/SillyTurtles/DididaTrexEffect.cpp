/*
 * Draws and places the T-rex overlay that goes with Didida's dig-site reveal and flee. Host
 * callbacks drive the companion: after each view sync or applied frame it reads the model's T-rex
 * phase and picks a mode, which is emerge during surprise, chase during flee and hidden otherwise.
 * It then resolves a dig-site anchor and hands it all to the effect, which places its panel above
 * the host's and updates the view. The view repaints only when its mode, frame or facing changes.
 * When the flee carries Didida past a screen edge, the companion ends it and re-places him.
 */
#include "DididaTrexEffect.h"

#include "Characters/SillyTurtles/DididaModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QPainter>
#include <QPainterPath>

namespace glimmets {

namespace {

QRectF painterRect(const DesktopRect& rect, double height) {
    // Flips a bottom-origin rect into Qt's top-left origin. With a height of 200, a rect at y 10
    // with a height of 30 gets a top of 200 − 10 − 30 = 160.
    return {rect.x, height - rect.y - rect.height, rect.width, rect.height};
}

// Null when the host's behaviour is not a DididaModel; every caller treats that as having no
// T-rex.
DididaModel* dididaOf(const GlimmetWindowController& host) { return dynamic_cast<DididaModel*>(&host.behavior()); }

}  // namespace

void DididaTrexEffectView::set(DididaTrexEffectMode mode, int frameIndex, double facing) {
    // Skipping identical state stops a repaint from being scheduled each time the companion
    // re-syncs with nothing changed.
    if (mode == mode_ && frameIndex == frameIndex_ && facing == facing_) return;
    mode_ = mode;
    frameIndex_ = frameIndex;
    facing_ = facing;
    update();
}

std::string DididaTrexEffectView::frameName() const {
    return DididaTrexEffectLayout::frameName(mode_, frameIndex_,
                                             [](const std::string& stem) { return ModulePNG::hasResource(stem); });
}

void DididaTrexEffectView::paintEvent(QPaintEvent*) {
    countPaint();
    // countPaint runs before the hidden check, so hidden paints are counted as well.
    if (mode_ == DididaTrexEffectMode::hidden) return;
    QPainter painter(this);
    if (!painter.isActive()) return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const double w = width();
    const double h = height();
    // Facing left mirrors the painter around the view's width, so every rect drawn after this is
    // flipped.
    if (facing_ < 0) {
        painter.translate(w, 0);
        painter.scale(-1, 1);
    }
    const DesktopRect bounds{0, 0, w, h};
    // A frame that is not decoded yet, or the fallback-only switch, leaves image null, and the
    // skeleton below is drawn instead.
    PixelArtImageRef image = useFallbackOnly() ? nullptr : PixelArt::readyImage(frameName());
    if (image) {
        // The sprite's own size is fitted into the view bounds in bottom-origin terms, then
        // flipped by painterRect.
        const DesktopRect target = DididaTrexEffectLayout::fittedImageRect(
            bounds, {static_cast<double>(image->width()), static_cast<double>(image->height())});
        PixelArt::drawFilling(painter, image->bitmap(), painterRect(target, h));
        return;
    }
    // The vector skeleton: body, head and a bar of an arm.
    const QColor bone = QColor::fromRgbF(0.92, 0.92, 0.92, 0.95);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bone);
    // These rects are measured from the bottom edge: the body starts 12 above it and rises 70, and
    // the head's bottom sits 46 below the top.
    painter.drawRoundedRect(painterRect({bounds.midX() - 18, bounds.minY() + 12, 36, 70}, h), 4, 4);
    painter.drawEllipse(painterRect({bounds.midX() - 16, bounds.maxY() - 46, 32, 28}, h));
    painter.drawRect(painterRect({bounds.midX() + 10, bounds.midY() - 4, 28, 6}, h));
}

DididaTrexEffect::DididaTrexEffect(const GlimmetScreenSource& screens, GlimmetOverlayResources& resources)
    : SillyTurtleEffectOverlay(screens, resources, DididaTrexEffectLayout::panelSize, new DididaTrexEffectView) {
    // A frame is drawn only once decoded and the view repaints only when the frame changes: decoded
    // now, each frame is there the first time it shows rather than the vector skeleton.
    const std::vector<std::string> frames = DididaTrexEffectLayout::frameNames();
    PixelArt::preloadInBackground(frames, false);
}

// Dismissing here withdraws the overlay's panel before the effect goes away.
DididaTrexEffect::~DididaTrexEffect() { dismiss(); }

void DididaTrexEffect::sync(DididaTrexEffectMode mode, int frameIndex, double facing, const DesktopRect& anchor,
                            const DesktopRect& parentFrame, double scale, GlimmetPanel& parent) {
    // A hidden mode or an invisible host panel both withdraw the overlay rather than leave a stale
    // frame up.
    if (mode == DididaTrexEffectMode::hidden || !parent.isPanelVisible()) return dismiss();
    // Without the runtime's admission nothing is placed, and the view keeps its last state.
    if (!admitted()) return;
    // The layout's screenless frame is passed as the fallback for the parent's visible frame.
    const DesktopRect visible = visibleFrame(parentFrame, DididaTrexEffectLayout::screenlessVisibleFrame(parentFrame));
    // Emerge is placed from the dig-site anchor, and chase from Didida's own frame and facing.
    const DesktopRect frame = mode == DididaTrexEffectMode::emerge
                                  ? DididaTrexEffectLayout::emergeFrame(anchor, visible, scale)
                                  : DididaTrexEffectLayout::chaseFrame(parentFrame, facing, visible, scale);
    // The view is updated before the panel is shown, so the panel does not show the previous
    // frame.
    view().set(mode, frameIndex, facing);
    panel().showAbove(frame, parent);
}

void DididaTrexEffect::dismiss() {
    withdraw();
    // Resetting to hidden makes the next visible sync count as a change and repaint.
    view().set(DididaTrexEffectMode::hidden, 0, 1);
}

void DididaTrexEffectCompanion::hostDidSyncView(GlimmetWindowController& host) {
    // The sync runs first so the overlay matches this view state, and only then is the flee
    // checked for having left the screen.
    sync(host);
    completeFleeIfOffscreen(host);
}

bool DididaTrexEffectCompanion::allowsOffscreenHorizontal(const GlimmetWindowController& host) const {
    const DididaModel* didida = dididaOf(host);
    return didida && didida->allowsOffscreenHorizontal();
}

void DididaTrexEffectCompanion::sync(GlimmetWindowController& host) {
    DididaModel* didida = dididaOf(host);
    if (!didida) return effect_.dismiss();
    const DesktopRect panelFrame = host.panelFrame();
    const double scale = GlimmetSettings(host.environment().defaults).pixelScale();
    // Being put away, or having interaction presentation suppressed, hides the T-rex without
    // touching the model's phase.
    const bool shown = host.isPanelVisible() && !host.isInteractionPresentationSuppressed();
    const DididaTrexPhase phase = didida->trexPhase();
    DesktopRect anchor = panelFrame;
    // A stored anchor wins. Otherwise, during dig or surprise, a virtual dig site ahead of him is
    // computed once and stored, so later syncs reuse that spot as he moves.
    if (const auto stored = didida->digSiteAnchor()) {
        anchor = *stored;
    } else if (phase == DididaTrexPhase::dig || phase == DididaTrexPhase::surprise) {
        anchor = DididaTrexEffectLayout::virtualDigSite(panelFrame, didida->facing(), scale);
        didida->noteDigSiteAnchor(anchor);
    }
    DididaTrexEffectMode mode = DididaTrexEffectMode::hidden;
    int frameIndex = 0;
    // Only surprise and flee show the T-rex, and only while he is shown; any other case leaves the
    // mode hidden, which dismisses the overlay.
    if (shown && phase == DididaTrexPhase::surprise) {
        mode = DididaTrexEffectMode::emerge;
        frameIndex = didida->trexEmergeFrame();
    } else if (shown && phase == DididaTrexPhase::flee) {
        mode = DididaTrexEffectMode::chase;
        frameIndex = didida->trexChaseFrame();
    }
    effect_.sync(mode, frameIndex, didida->facing(), anchor, panelFrame, scale, host.panel());
}

void DididaTrexEffectCompanion::completeFleeIfOffscreen(GlimmetWindowController& host) {
    DididaModel* didida = dididaOf(host);
    if (!didida || didida->trexPhase() != DididaTrexPhase::flee) return;
    const DesktopRect panelFrame = host.panelFrame();
    // If his centre lies on no screen, the flee is not completed on this pass.
    const std::optional<GlimmetScreen> screen = host.screenContaining(panelFrame.centre());
    if (!screen) return;
    const DesktopRect& visible = screen->visibleFrame;
    const double scale = GlimmetSettings(host.environment().defaults).pixelScale();
    const std::optional<double> x = DididaTrexEffectLayout::fleeReentryX(panelFrame, didida->facing(), visible, scale);
    // fleeReentryX stays empty until he has left the screen on his running side.
    if (!x) return;
    const double floorY = host.dockExitFloorMinY(panelFrame.origin(), panelFrame.size(), visible);
    // The model leaves the flee before applyFrame; applyFrame's hostDidApplyFrame callback re-runs
    // sync, and that sync then sees the completed flee.
    didida->completeTrexFleeOffscreen();
    effect_.dismiss();
    host.applyFrame({*x, floorY}, host.preferredSize());
    // The content view, when present, re-reads the model, so his pose matches the new position.
    if (auto* view = host.glimmetContentView()) view->applyBehavior(*didida);
}

}  // namespace glimmets
