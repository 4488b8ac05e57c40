/*
 * Draws Vozeruzo from pixel-art stems. chainFor maps a figure's state and frames to an ordered
 * list of stills and sheet cells ending at the idle image, and poseImage returns the first entry
 * already decoded, so no frame lookup blocks. Sizing and placement keep the standing body height
 * locked from the idle image. A sheet state instead uses a SheetLayout cached once every cell is
 * cut, so all its cells share one body height and sole gap, and the edge chill pins its back where
 * its first cell puts it. The placeholder draws an oval when no art is ready. The peek namespace
 * picks sheet cells by pose and frame. All caches are function-local statics shared by every
 * renderer.
 */
#include "VozeruzoRenderer.h"

#include "OffDutySpriteChain.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/PixelArtMeasuredCells.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VozeruzoState;
using T = VozeruzoTuning;
using OffDutyArt::downward;
using OffDutyArt::upward;
using Chain = OffDutySpriteChain;
using Align = GlimmetPoseLayout::HorizontalBodyAlign;

// The fixed stems, made once so that lookups on the frame path build no strings.
struct Stems {
    std::string idle = SoftVozeruzoRenderer::idleStem;
    std::string blink = "vozeruzo-idle-blink";
    std::string grabbed = "vozeruzo-grabbed-hand";
    std::string flying = "vozeruzo-flying";
    std::string landing = "vozeruzo-landing";
    std::string edgeChill = "vozeruzo-edge-chill";
    std::string edgeChillSheet = SoftVozeruzoRenderer::edgeChillSheetStem;
    std::string camouflage = "vozeruzo-camouflage-still";
    std::string chair = "vozeruzo-lawn-chair";
    std::string chairLounge = "vozeruzo-lawn-chair-lounge";
    std::string chairAway = "vozeruzo-lawn-chair-away";
    std::string pokeSheet = SoftVozeruzoRenderer::pokeSheetStem;
    std::string walkSheet = SoftVozeruzoRenderer::walkSheetStem;
    std::string drinkSheet = SoftVozeruzoRenderer::drinkSheetStem;
    std::string hangStill = "vozeruzo-window-peek-bottom-hang-still";
    // The peek stems are all derived from the one species prefix.
    OffDutyPeekStems peek{"vozeruzo"};
};

// A function-local static is built on first use, so the strings exist before any frame path asks
// for them.
const Stems& stems() {
    static const Stems made;
    return made;
}

// A sheet's frame, clamped to its cells; below 1 it is 0 (the sheet's rest cell).
int sheetCell(int frame, int count) { return frame < 1 ? 0 : std::min(frame, count - 1); }

// Order inside a chain is the fallback order: the pose's own art first, then any still standing in
// for it, with idle always last.
Chain chainFor(const VozeruzoFigure& f) {
    const Stems& s = stems();
    Chain chain;
    switch (f.state) {
    case S::idle:
        // An idle figure with open eyes adds nothing here and falls straight through to the idle
        // still.
        if (f.eyesClosed) chain.add(s.blink);
        break;
    case S::walking:
        // The walk clamps at both ends, e.g. frame -2 shows cell 0, and a frame past the end shows
        // the last cell.
        chain.addCell(s.walkSheet, T::walkColumns, T::walkRows, std::clamp(f.walkFrame, 0, T::walkFrameCount - 1));
        break;
    case S::edgeChill:
        // edgeChillFrame is -1 between sips; sheetCell turns that into 0, the rest cell, while
        // frame 1 shows cell 1.
        chain.addCell(s.edgeChillSheet, T::edgeChillColumns, T::edgeChillRows,
                      sheetCell(f.edgeChillFrame, T::edgeChillFrameCount));
        // The edge-chill still follows its sheet, so it shows while the sheet's cells are not yet
        // cut.
        chain.add(s.edgeChill);
        break;
    case S::poking:
        chain.addCell(s.pokeSheet, T::pokeColumns, T::pokeRows, std::clamp(f.pokeFrame, 0, T::pokeFrameCount - 1));
        break;
    case S::camouflage: chain.add(s.camouflage); break;
    case S::lawnChairSit:
    case S::lawnChairExit:
        // Sitting down and getting up show the chair image, falling back to the lounge pose until
        // the chair image is decoded.
        chain.add(s.chair);
        chain.add(s.chairLounge);
        break;
    case S::lawnChairLounge: chain.add(s.chairLounge); break;
    case S::lawnChairAway:
        chain.add(s.chairAway);
        chain.add(s.chairLounge);
        break;
    case S::drink:
        chain.addCell(s.drinkSheet, T::drinkColumns, T::drinkRows, sheetCell(f.drinkFrame, T::drinkFrameCount));
        break;
    case S::grabbed: chain.add(s.grabbed); break;
    case S::flying: chain.add(s.flying); break;
    case S::landing: chain.add(s.landing); break;
    }
    // Every state ends in idle, so once idle is decoded a figure always has some image to draw.
    chain.add(s.idle);
    return chain;
}

using OffDutyArt::bodyRows;

DesktopSize sizeOf(const PixelArtImage& image) {
    return {static_cast<double>(image.width()), static_cast<double>(image.height())};
}

// This slot is where OffDutyArt::standingBodyHeight keeps the standing scale; it is shared by all
// renderers and all calls.
std::optional<OffDutyArt::StandingScale>& cachedIdleScaleLock() {
    static std::optional<OffDutyArt::StandingScale> lock;
    return lock;
}

// The one blocking read: the idle that fixes the standing scale.
PixelArtImageRef decodedIdle() { return PixelArt::image(SoftVozeruzoRenderer::idleStem); }

// One sheet's shared layout, kept once every cell is cut and measured.
struct SheetLayout {
    // The pointer targets a string inside the stems() static, which lives until the process ends.
    const std::string* stem;
    int columns;
    int rows;
    int count;
    std::optional<PixelArt::SharedBodyLayout> cached;

    std::optional<PixelArt::SharedBodyLayout> get() {
        // Once measured, the layout is returned without touching the loader again.
        if (cached) return cached;
        // The thread_local vector is reused across calls, so a frame-path lookup does not allocate
        // a fresh vector each time.
        thread_local std::vector<PixelArtImageRef> cells;
        cells.clear();
        for (int i = 0; i < count; ++i) {
            // Each miss queues the sheet's cutting; it is queued once however often it is asked.
            PixelArtImageRef cell = PixelArt::readyCellImage(*stem, columns, rows, i);
            // On the first missing cell this returns nullopt and leaves the cache empty, so a
            // later call tries the whole sheet again.
            if (!cell) return std::nullopt;
            cells.push_back(std::move(cell));
        }
        // One layout is measured across all cells with the body alpha threshold, which keeps the
        // body size steady from cell to cell.
        cached = PixelArt::sharedBodyLayout(cells, SoftVozeruzoRenderer::bodyMinimumAlpha);
        cells.clear();
        return cached;
    }
};

// Only walking, poking, drinking and the edge chill have sheet layouts; every other state gets
// null and is laid out from its own pixels.
SheetLayout* layoutFor(S state) {
    const Stems& s = stems();
    static SheetLayout walk{&s.walkSheet, T::walkColumns, T::walkRows, T::walkFrameCount, std::nullopt};
    static SheetLayout poke{&s.pokeSheet, T::pokeColumns, T::pokeRows, T::pokeFrameCount, std::nullopt};
    static SheetLayout drink{&s.drinkSheet, T::drinkColumns, T::drinkRows, T::drinkFrameCount, std::nullopt};
    static SheetLayout chill{&s.edgeChillSheet, T::edgeChillColumns, T::edgeChillRows, T::edgeChillFrameCount,
                             std::nullopt};
    switch (state) {
    case S::walking: return &walk;
    case S::poking: return &poke;
    case S::drink: return &drink;
    case S::edgeChill: return &chill;
    default: return nullptr;
    }
}

// The body extent of the edge chill's first cell: the back stays where that cell puts it.
std::optional<PixelArt::BodyExtent> edgeChillAnchor() {
    // The anchor is cached only once the first cell is ready and has a body; until then each call
    // tries again.
    static std::optional<PixelArt::BodyExtent> cached;
    if (cached) return cached;
    const PixelArtImageRef first = PixelArt::readyCellImage(stems().edgeChillSheet, T::edgeChillColumns,
                                                            T::edgeChillRows, 0);
    if (first) cached = PixelArt::bodyExtent(*first, SoftVozeruzoRenderer::bodyMinimumAlpha);
    return cached;
}

}  // namespace

// MARK: Placeholder

QColor PlaceholderVozeruzoRenderer::bodyColour() { return QColor::fromRgbF(0.22f, 0.42f, 0.18f); }
QColor PlaceholderVozeruzoRenderer::eyeColour() { return QColor::fromRgbF(0.4f, 1.0f, 0.35f); }

void PlaceholderVozeruzoRenderer::draw(QPainter& painter, const VozeruzoFigure& figure, const QRectF& rect) const {
    if (!painter.isActive()) return;
    // The body is inset 28% on each side and 12% top and bottom, e.g. a 100 × 80 rectangle gives a
    // 44 × 64 oval starting at x 28, y 9.6.
    const QRectF body = rect.adjusted(0.28 * rect.width(), 0.12 * rect.height(), -0.28 * rect.width(),
                                      -0.12 * rect.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(bodyColour());
    painter.drawEllipse(body);
    // Closed eyes and camouflage both leave the plain oval.
    if (figure.eyesClosed || figure.state == VozeruzoState::camouflage) return;
    painter.setBrush(eyeColour());
    // 28 points below the body's top, the eyes' lower edge; 12 points apart.
    const double top = body.top() + 28 - 6;
    painter.drawEllipse(QRectF(body.center().x() - 8, top, 6, 6));
    painter.drawEllipse(QRectF(body.center().x() + 4, top, 6, 6));
}

// MARK: Sprites

const std::vector<std::string>& SoftVozeruzoRenderer::poseNames() {
    // firstPoseCanvas receives this list in this order, so when idle has no size the earliest pose
    // that has one decides the canvas.
    static const std::vector<std::string> names{
        "vozeruzo-idle",         "vozeruzo-idle-blink",        "vozeruzo-grabbed-hand",   "vozeruzo-flying",
        "vozeruzo-landing",      "vozeruzo-edge-chill",        edgeChillSheetStem,        "vozeruzo-camouflage-still",
        "vozeruzo-lawn-chair",   "vozeruzo-lawn-chair-lounge", "vozeruzo-lawn-chair-away", pokeSheetStem,
        walkSheetStem,           drinkSheetStem};
    return names;
}

void SoftVozeruzoRenderer::prepareArt() {
    // The lambda runs once, under C++'s thread-safe initialisation of local statics.
    static const bool prepared = [] {
        const Stems& s = stems();
        const std::string sheets[] = {s.walkSheet, s.pokeSheet, s.drinkSheet, s.edgeChillSheet,
                                      s.peek.of(WindowPeekPose::top), s.peek.of(WindowPeekPose::bottomHang),
                                      s.peek.of(WindowPeekPose::side)};
        // The bottom peek is a still, so only the top, hang and side peek sheets join the four
        // pose sheets here.
        PixelArt::requireMeasuredCells(sheets);
        return true;
    }();
    (void)prepared;
}

QSizeF SoftVozeruzoRenderer::sharedPoseCanvas() {
    // Computed once and then frozen: the idle's size when it decodes to a non-empty image,
    // otherwise the first pose canvas found.
    static const QSizeF canvas = [] {
        if (const PixelArtImageRef idle = PixelArt::image(idleStem); idle && idle->width() > 0 && idle->height() > 0) {
            return QSizeF(idle->width(), idle->height());
        }
        return PixelArt::firstPoseCanvas(poseNames(), std::nullopt);
    }();
    return canvas;
}

PixelArtImageRef SoftVozeruzoRenderer::poseImage(const VozeruzoFigure& figure) {
    // prepareArt runs before the first lookup, so the sheets are marked measured-before-ready
    // before any of them is queued.
    prepareArt();
    return chainFor(figure).firstReady();
}

double SoftVozeruzoRenderer::standingBodyHeight(const PixelArtImage& image) {
    return OffDutyArt::standingBodyHeight(cachedIdleScaleLock(), &decodedIdle, image, bodyMinimumAlpha);
}

DesktopSize SoftVozeruzoRenderer::panelSize(const PixelArtImage& image, VozeruzoState state, DesktopSize base) {
    // Walking and the edge chill keep the base panel whatever their image, so the panel does not
    // resize while those cells change.
    if (state == S::walking || state == S::edgeChill) return base;
    return OffDutyArt::grownPanelSize(image, standingBodyHeight(image), base, bodyMinimumAlpha);
}

bool SoftVozeruzoRenderer::hasSharedLayout(VozeruzoState state) {
    SheetLayout* layout = layoutFor(state);
    // A state without a sheet has no layout and reports false.
    return layout && layout->get().has_value();
}

std::optional<QRectF> SoftVozeruzoRenderer::poseRect(const PixelArtImage& image, VozeruzoState state,
                                                     const QRectF& rect) {
    const DesktopSize canvas = sizeOf(image);
    // The Qt rectangle becomes a DesktopRect for GlimmetPoseLayout, and downward turns the result
    // back.
    const DesktopRect target = upward(rect);
    SheetLayout* sheet = layoutFor(state);
    // The shared layout applies only when the state has a sheet and every one of its cells is
    // ready.
    if (const auto layout = sheet ? sheet->get() : std::nullopt) {
        if (state == S::edgeChill) {
            auto anchor = edgeChillAnchor();
            // Until the first cell is ready, the current image's own body extent serves as the
            // anchor.
            if (!anchor) anchor = PixelArt::bodyExtent(image, bodyMinimumAlpha);
            // With no body in either image, the shared layout is skipped and the image is laid out
            // from its own pixels below.
            if (anchor) {
                return downward(GlimmetPoseLayout::feetPinnedBodyRect(canvas, layout->bodyHeight, layout->soleGap,
                                                                      target, anchor->minX,
                                                                      static_cast<double>(anchor->maxX),
                                                                      Align::leading, std::nullopt));
            }
        } else {
            // A poke centres on the sole's x in this image; the walk and drink centre the body.
            const std::optional<double> sole =
                state == S::poking ? PixelArt::soleCenterX(image, bodyMinimumAlpha) : std::nullopt;
            return downward(GlimmetPoseLayout::feetPinnedBodyRect(canvas, layout->bodyHeight, layout->soleGap, target,
                                                                  0, std::nullopt, Align::center, sole));
        }
    }
    // Laid out from its own pixels: a still, or a sheet whose cells are not all ready.
    return OffDutyArt::ownBodyRect(image, standingBodyHeight(image), rect,
                                   state == S::edgeChill ? Align::leading : Align::center, state == S::idle,
                                   bodyMinimumAlpha);
}

void SoftVozeruzoRenderer::draw(QPainter& painter, const VozeruzoFigure& figure, const QRectF& rect) const {
    // An inactive painter passes no image, which skips the lookup entirely.
    OffDutyArt::drawPoseOr(
        painter, painter.isActive() ? poseImage(figure) : nullptr, figure.facing, rect,
        [&](const PixelArtImage& image) { return poseRect(image, figure.state, rect); }, &sharedPoseCanvas,
        [&] { fallback_.draw(painter, figure, rect); });
}

// MARK: Peek art

namespace VozeruzoWindowPeekArt {

const std::string& stem(WindowPeekPose pose, bool playingHangSheet) {
    // The hang uses its still except while its sheet is playing.
    if (pose == WindowPeekPose::bottomHang && !playingHangSheet) return stems().hangStill;
    return stems().peek.of(pose);
}

PixelArtImageRef image(WindowPeekPose pose, int hangFrame, bool playingHangSheet) {
    // prepareArt runs before any peek lookup, since a view might ask for peek art before any pose
    // art.
    SoftVozeruzoRenderer::prepareArt();
    const std::string& art = stem(pose, playingHangSheet);
    switch (pose) {
    case WindowPeekPose::top:
        // The hang frame drives the top sheet too: frame 0 or below shows the rest cell, and
        // frames past the end show the last cell.
        return PixelArt::readyCellImage(art, T::windowPeekTopColumns, T::windowPeekTopRows,
                                        sheetCell(hangFrame, T::windowPeekTopFrameCount));
    case WindowPeekPose::bottom: return PixelArt::readyImage(art);
    case WindowPeekPose::bottomHang:
        if (!playingHangSheet) return PixelArt::readyImage(art);
        return PixelArt::readyCellImage(art, T::windowPeekHangColumns, T::windowPeekHangRows,
                                        sheetCell(hangFrame, T::windowPeekHangFrameCount));
    case WindowPeekPose::side:
        // The side sheet is stepped by the same frame number, clamped to its own cell count.
        return PixelArt::readyCellImage(art, T::windowPeekSideColumns, T::windowPeekSideRows,
                                        sheetCell(hangFrame, T::windowPeekSideFrameCount));
    }
    // Reached only for a pose value outside the enum.
    return nullptr;
}

}  // namespace VozeruzoWindowPeekArt

}  // namespace glimmets
