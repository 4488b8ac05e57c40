/*
 * Draws Viraze and turns his model's state into what the view shows. applyBehavior copies the
 * model's fields into a VirazePresentation, or reads the generic presentation of another
 * behaviour, then works out the eyes. present() stores the result and repaints only when something
 * changed; advanceAnimation takes the same path when the ambient blink flips. paintEvent scales
 * design points to the widget and draws a ready peek image when the presentation has a peek.
 * Otherwise it hands off to the renderer chosen at construction: pixel art when its sprites exist,
 * else the placeholder figure. Pixel art itself falls back to the placeholder for any frame with
 * no ready image.
 */
#include "VirazeView.h"

#include "PenguinFigure.h"

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Characters/RezorErarovud/VirazeGlimmifierHat.h"
#include "Characters/RezorErarovud/VuziWindowPeekArt.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <numbers>

namespace glimmets {

namespace {

using S = VirazeState;

constexpr const char* idleStem = "viraze-idle";
constexpr const char* zuvaTopHatStem = "zuva-top-hat";

// Mirrors about r's vertical centre line: move the centre to the origin, flip x, move back. With a
// centre at 52, a point at 60 lands at 44. The sway shift comes after the flip, so for a
// left-facing Viraze a positive shift moves him left on screen.
void mirrorAndSway(QPainter& painter, const VirazePresentation& p, const QRectF& r) {
    if (p.facing < 0) {
        painter.translate(r.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-r.center().x(), 0);
    }
    painter.translate(p.glimmifierShift, 0);
}

// A rectangle measured up from r's bottom edge, in r's y-down painter space.
QRectF fromBottom(const QRectF& r, const DesktopRect& up) {
    // With r.bottom() at 80, up.y at 40 and a height of 10, the rectangle's top lies at 30.
    return QRectF(up.x, r.bottom() - up.y - up.height, up.width, up.height);
}

}  // namespace

void drawVirazeVectorHat(QPainter& painter, const QRectF& r, double centerX, double headTopFromBottom) {
    const auto hat = VirazeGlimmifierHat::parts(centerX, headTopFromBottom);
    const auto colour = [](const std::array<double, 3>& rgb) { return QColor::fromRgbF(rgb[0], rgb[1], rgb[2]); };
    const QColor felt = colour(VirazeGlimmifierHat::feltColour);
    painter.fillRect(fromBottom(r, hat.crown), felt);
    painter.fillRect(fromBottom(r, hat.brim), felt);
    painter.fillRect(fromBottom(r, hat.band), colour(VirazeGlimmifierHat::bandColour));
}

// MARK: Placeholder

PlaceholderVirazeRenderer::Palette PlaceholderVirazeRenderer::palette() {
    return {QColor::fromRgbF(0.18f, 0.18f, 0.18f), Qt::white, QColor(255, 149, 0), Qt::black};
}

// Factors below 1 flatten the figure; landing squashes most, at 0.78.
double PlaceholderVirazeRenderer::squash(VirazeState state) {
    switch (state) {
    case S::grabbed: return 0.88;
    case S::flying: return 0.92;
    case S::landing: return 0.78;
    default: return 1;
    }
}

double PlaceholderVirazeRenderer::tilt(const VirazePresentation& p) {
    if (p.state != S::walking) return 0;
    return p.walkFrame % 2 == 0 ? 0.04 : -0.04;
}

void PlaceholderVirazeRenderer::draw(QPainter& painter, const VirazePresentation& p, const QRectF& r) const {
    // An inactive painter draws nothing, and the save is skipped with it.
    if (!painter.isActive()) return;
    painter.save();
    mirrorAndSway(painter, p, r);
    drawFigure(painter, p, r);
    painter.restore();
}

void PlaceholderVirazeRenderer::drawFigure(QPainter& painter, const VirazePresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    // The painter is mirrored already: the figure is drawn facing right.
    PenguinFigure figure(painter, r, 1, tilt(p), squash(p.state), 22, 12);
    figure.fillBody(colours.body);
    figure.fillBelly(colours.belly, 8);
    figure.fillBeak(colours.beak, 4, 12, 8);
    if (p.eyesClosed) {
        figure.strokeShutEyes(colours.eyes, 14, 14);
    } else {
        figure.fillEyes(colours.eyes, 10, 14, 6);
    }
    // The vector hat is drawn only when no "zuva-top-hat" resource exists. The head top is turned
    // from y-down space into a distance above r's bottom edge.
    if (p.showGlimmifierHat && !ModulePNG::hasResource(zuvaTopHatStem)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawVirazeVectorHat(painter, r, r.center().x(), r.bottom() - figure.body().top());
    }
}

// MARK: Pixel art

int PixelArtVirazeRenderer::hatCell(const VirazePresentation& p) {
    // Walk frames 0 to 3 map to cells 2 to 5; a walkFrame outside 0 to 3 is clamped to the first
    // or last walk cell.
    static constexpr std::array<int, 4> walkCells{2, 3, 4, 5};
    int cell = 0;
    switch (p.state) {
    case S::walking: cell = walkCells[static_cast<std::size_t>(std::clamp(p.walkFrame, 0, 3))]; break;
    case S::grabbed: cell = 8; break;
    case S::flying: cell = 6; break;
    case S::landing: cell = 7; break;
    case S::idle:
    case S::controlled: cell = p.eyesClosed ? 1 : 0; break;
    }
    // Keeps the cell within the 3 × 3 sheet, 0 to 8.
    return std::clamp(cell, 0, hatSheetColumns * hatSheetRows - 1);
}

std::vector<std::string> PixelArtVirazeRenderer::bodyStems(const VirazePresentation& p) {
    switch (p.state) {
    // The numbered walk frame comes first and "viraze-idle" stands in while that frame is missing.
    case S::walking: return {numberedStem("viraze-walk", std::clamp(p.walkFrame, 0, 3)), idleStem};
    case S::grabbed: return {"viraze-grabbed-hand", "viraze-grabbed", idleStem};
    case S::flying: return {"viraze-flying", idleStem};
    case S::landing: return {"viraze-landing", idleStem};
    case S::idle:
    case S::controlled: break;
    }
    if (p.eyesClosed) return {"viraze-idle-blink", idleStem};
    return {idleStem};
}

PixelArtImageRef PixelArtVirazeRenderer::bodyImage(const VirazePresentation& p) {
    if (p.showGlimmifierHat && ModulePNG::hasResource(hatSheetStem)) {
        // A cell that has not been cut yet gives no image, and the code falls through to the
        // ordinary stems.
        if (auto cell = PixelArt::readyCellImage(hatSheetStem, hatSheetColumns, hatSheetRows, hatCell(p))) return cell;
        // Cut in the background; meanwhile the ordinary images, without a hat.
        PixelArt::preloadCellsInBackground(hatSheetStem, hatSheetColumns, hatSheetRows, true);
    }
    // The first stem whose image is ready wins; null only when none is ready.
    for (const std::string& stem : bodyStems(p)) {
        if (auto image = PixelArt::readyImage(stem)) return image;
    }
    return nullptr;
}

void PixelArtVirazeRenderer::draw(QPainter& painter, const VirazePresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    painter.save();
    // Both hints are off so that scaled pixel art keeps hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    mirrorAndSway(painter, p, r);
    const PixelArtImageRef image = bodyImage(p);
    if (!image) {
        // drawFigure is used rather than draw because the painter is already mirrored and shifted.
        // The restore must run before returning, or the caller's painter keeps the transform.
        fallback_.drawFigure(painter, p, r);
        painter.restore();
        return;
    }
    // The image is pinned by its feet to r.
    PixelArt::draw(painter, image->bitmap(), r, PixelArt::Pin::feet, std::nullopt, true, false,
                   PixelArt::Interpolation::none);
    // With a hat sheet present but not yet cut, no vector hat is drawn: the ordinary image shows
    // him bare until the cell is ready.
    if (p.showGlimmifierHat && !ModulePNG::hasResource(hatSheetStem) && !ModulePNG::hasResource(zuvaTopHatStem)) {
        // The art stands on r's bottom edge: its head top is measured up from there.
        const DesktopRect art = VirazeGlimmifierHat::spriteRect(
            {static_cast<double>(image->width()), static_cast<double>(image->height())}, {r.x(), 0, r.width(), r.height()});
        drawVirazeVectorHat(painter, r, r.center().x(), VirazeGlimmifierHat::headTop(art));
    }
    painter.restore();
}

// MARK: View

std::vector<std::string> VirazeView::stateStems() {
    return {idleStem, "viraze-grabbed-hand", "viraze-flying", "viraze-landing"};
}

std::unique_ptr<VirazeRenderer> VirazeView::chooseRenderer() {
    // The four state stems decide, once per view, which renderer it builds.
    return makeArtOrPlaceholder<PixelArtVirazeRenderer, PlaceholderVirazeRenderer>(stateStems());
}

const std::string& VirazeView::peekStem(WindowPeekPose pose) {
    static const std::array<std::string, 4> stems{"viraze-window-peek-top", "viraze-window-peek-bottom",
                                                  "viraze-window-peek-bottom-one-flipper", "viraze-window-peek"};
    // The pose's index is clamped, so any pose numbered 3 or above uses "viraze-window-peek".
    return stems[std::min<std::size_t>(static_cast<std::size_t>(pose), stems.size() - 1)];
}

VirazeView::VirazeView() : VirazeView(chooseRenderer()) {}

VirazeView::VirazeView(std::unique_ptr<VirazeRenderer> renderer, GlimmetAmbientBlink blink)
    : renderer_(std::move(renderer)), blink_(std::move(blink)) {
    // A translucent background lets only the figure show over the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

VirazeView::~VirazeView() = default;

// A peek always shows open eyes, the click blink comes before the ambient one, and the ambient
// blink counts only while he stands idle.
bool VirazeView::eyesClosedFor(const VirazePresentation& next) const {
    if (next.windowPeek) return false;
    if (clickEyesClosed_) return true;
    return next.state == S::idle && blink_.eyesClosed();
}

void VirazeView::present(const VirazePresentation& next) {
    // presentation_ changes only when GlimmetViewDirty::apply reports a change; otherwise nothing
    // is repainted.
    if (GlimmetViewDirty::apply(*this, next, stored_)) presentation_ = stored_;
}

void VirazeView::applyBehavior(const GlimmetBehavior& behavior) {
    VirazePresentation next;
    if (const auto* model = dynamic_cast<const VirazeModel*>(&behavior)) {
        clickEyesClosed_ = model->eyesClosed();
        next.state = model->state();
        next.facing = model->facing();
        next.walkFrame = model->walkFrame();
        next.windowPeek = model->windowPeek();
        next.glimmifierShift = model->glimmifierVirazeShift();
        // The hat shows while any glimmifier gag time remains.
        next.showGlimmifierHat = model->glimmifierGagRemaining() > 0;
    } else {
        // Another model: what the host interface tells.
        clickEyesClosed_ = false;
        // For another behaviour, the facing and walk frame carry over from the last presentation.
        // When it is not landing, airborne or walking, the state stays at the default, idle.
        next.facing = presentation_.facing;
        if (behavior.presentation().landing) {
            next.state = S::landing;
        } else if (behavior.isAirborne()) {
            next.state = S::flying;
        } else if (behavior.wantsGroundMotion()) {
            next.state = S::walking;
            next.walkFrame = presentation_.walkFrame;
        }
    }
    next.eyesClosed = eyesClosedFor(next);
    present(next);
}

bool VirazeView::advanceAnimation(double deltaTime) {
    const bool wasClosed = blink_.eyesClosed();
    // The blink advances only while he stands idle without a peek. When it does not flip, the view
    // reports no change and skips the repaint.
    blink_.step(deltaTime, presentation_.state == S::idle && !presentation_.windowPeek);
    if (blink_.eyesClosed() == wasClosed) return false;
    VirazePresentation next = presentation_;
    next.eyesClosed = eyesClosedFor(next);
    present(next);
    return true;
}

void VirazeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn in design points, scaled to the panel.
    painter.scale(width() / designSize.width, height() / designSize.height);
    const QRectF bounds(0, 0, designSize.width, designSize.height);
    if (presentation_.windowPeek) {
        // One image per pose; while it is not ready the ordinary art stands in at the peek position.
        if (auto image = PixelArt::readyImage(peekStem(*presentation_.windowPeek))) {
            VuziWindowPeekArt::draw(painter, *presentation_.windowPeek, image, presentation_.facing, bounds);
            return;
        }
    }
    renderer_->draw(painter, presentation_, bounds);
}

void VirazeView::mousePressEvent(QMouseEvent* event) {
    // The micro-scenes hear of the press itself, before any drag.
    if (event->button() == Qt::LeftButton) PersonalityPenguinView::tellMicroScenesOfManipulation(*this);
    // Events the gated pointer does not take go on to the base view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void VirazeView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void VirazeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
