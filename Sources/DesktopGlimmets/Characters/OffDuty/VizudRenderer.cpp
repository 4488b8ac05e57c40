/*
 * Turns a VizudFigure into pixels. SoftVizudRenderer::draw asks chainFor for the state's list of
 * stems, best first, and draws the first decoded one. poseRect then places that image so its body
 * stands on the rectangle's bottom, at a height taken from the pose's shared body layout. Each
 * layout is measured once, after every frame of its pose is decoded, and is then kept in a
 * function-local static for the life of the process. Chair and sheet poses also report the panel
 * size they need. With no image ready, or no active painter, the shape-drawn placeholder is drawn
 * instead.
 */
#include "VizudRenderer.h"

#include "OffDutySpriteChain.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

using S = VizudState;
using T = VizudTuning;
using Layout = PixelArt::SharedBodyLayout;
using OffDutyArt::clampedStem;
using OffDutyArt::downward;
using OffDutyArt::upward;

// The fixed stems and the numbered runs, made once so that lookups on the frame path build no strings.
struct FixedStems {
    // sharedLayout reads this run at indices 0 to walkFrameCount - 1, so the run must hold at
    // least that many stems. The poke and chair runs are looked up only through clampedStem.
    std::vector<std::string> walk = numberedStems("vizud-walk", 0, T::walkFrameCount - 1);
    std::vector<std::string> poke = numberedStems("vizud-poke", 0, T::pokeFrameCount - 1);
    std::vector<std::string> chair = numberedStems("vizud-lawn-chair-deploy", 0, T::lawnChairDeployFrameCount - 1);
    std::string idle = SoftVizudRenderer::idleStem;
    std::string idleSheet = SoftVizudRenderer::idleSheetStem;
    std::string blink = "vizud-idle-blink";
    std::string edgeChill = "vizud-edge-chill";
    std::string edgeChillSheet = SoftVizudRenderer::edgeChillSheetStem;
    std::string thermosSheet = SoftVizudRenderer::thermosDrinkSheetStem;
    std::string snowTossSheet = SoftVizudRenderer::snowTossSheetStem;
    std::string chairLounge = "vizud-lawn-chair-lounge";
    std::string chairAway = "vizud-lawn-chair-away";
    std::string grabbedSheet = SoftVizudRenderer::grabbedSheetStem;
    std::string grabbedHand = "vizud-grabbed-hand";
    std::string grabbed = "vizud-grabbed";
    std::string flying = "vizud-flying";
    std::string landing = "vizud-landing";
};

// Built once on first use. The chains and PoseFrames keep raw pointers into it, which stay valid
// because the object lives until the process ends.
const FixedStems& fixed() {
    static const FixedStems stems;
    return stems;
}

// The chair pose's own image first: an unfold or fold frame, the lounge or the away image.
void addChair(OffDutySpriteChain& chain, const VizudFigure& f) {
    // Deploy and pack-up share the unfold frames; clampedStem keeps an out-of-range frame on the
    // table. For any other state only the lounge image is added.
    switch (f.state) {
    case S::lawnChairDeploy:
    case S::lawnChairPackUp: chain.add(clampedStem(fixed().chair, f.lawnChairDeployFrame)); break;
    case S::lawnChairAway: chain.add(fixed().chairAway); break;
    default: break;
    }
    // The lounge image always follows as the chair fallback; in the lounge state it is the only
    // chair link.
    chain.add(fixed().chairLounge);
}

// For example, walking with walkFrame 9 gives the clamped walk stem, then idle cell 0 and the idle
// image, which is three links. The longest chain is edge chill with closed eyes, at five links,
// within capacity 6.
OffDutySpriteChain chainFor(const VizudFigure& f) {
    OffDutySpriteChain chain;
    const FixedStems& s = fixed();
    // States that clear this flag already end in the idle image, so the standing tail is not
    // appended twice.
    bool standingEnd = true;  // idle cell 0 and the idle image close the chain
    switch (f.state) {
    case S::idle:
        if (f.eyesClosed) chain.add(s.blink);
        // The clamp keeps the cell index inside the one-row idle sheet.
        chain.addCell(s.idleSheet, T::idleFrameCount, 1, std::clamp(f.idleFrame, 0, T::idleFrameCount - 1));
        standingEnd = false;
        chain.add(s.idle);
        break;
    case S::walking: chain.add(clampedStem(fixed().walk, f.walkFrame)); break;
    case S::edgeChill:
        if (f.eyesClosed) chain.add(s.blink);
        chain.addCell(s.edgeChillSheet, T::edgeChillFrameCount, 1, std::clamp(f.edgeChillFrame, 0, T::edgeChillFrameCount - 1));
        chain.add(s.edgeChill);
        break;
    case S::poking: chain.add(clampedStem(fixed().poke, f.pokeFrame)); break;
    case S::thermosDrink:
        // The frame count, not columns·rows, bounds the cell, so grid cells past the last frame
        // are never asked for.
        chain.addCell(s.thermosSheet, T::thermosDrinkColumns, T::thermosDrinkRows,
                      std::clamp(f.thermosDrinkFrame, 0, T::thermosDrinkFrameCount - 1));
        break;
    case S::snowToss:
        chain.addCell(s.snowTossSheet, T::snowTossColumns, T::snowTossRows,
                      std::clamp(f.snowTossFrame, 0, T::snowTossFrameCount - 1));
        break;
    case S::lawnChairDeploy:
    case S::lawnChairLounge:
    case S::lawnChairAway:
    case S::lawnChairPackUp: addChair(chain, f); break;
    // The grabbed fallbacks run from the animated sheet to the still hand image, then the plain
    // grabbed image, then idle.
    case S::grabbed:
        chain.addCell(s.grabbedSheet, T::grabbedFrameCount, 1, std::clamp(f.grabbedFrame, 0, T::grabbedFrameCount - 1));
        chain.add(s.grabbedHand);
        chain.add(s.grabbed);
        standingEnd = false;
        chain.add(s.idle);
        break;
    case S::flying:
        chain.add(s.flying);
        chain.add(s.grabbedHand);
        standingEnd = false;
        chain.add(s.idle);
        break;
    case S::landing:
        chain.add(s.landing);
        standingEnd = false;
        chain.add(s.idle);
        break;
    }
    // Reached by walking, edge chill, poking, thermos, snow toss and the chair states.
    if (standingEnd) {
        chain.addCell(s.idleSheet, T::idleFrameCount, 1, 0);
        chain.add(s.idle);
    }
    return chain;
}

// The frames one shared layout measures: a run of whole images, or the first cells of a sheet.
struct PoseFrames {
    const std::vector<std::string>* images = nullptr;
    const std::string* sheet = nullptr;
    int columns = 0;
    int rows = 0;
    int count = 0;
};

// Computed once every frame is decoded; each call before that queues the missing ones.
std::optional<Layout> sharedLayout(std::optional<Layout>& kept, const PoseFrames& pose) {
    if (kept) return kept;
    std::vector<PixelArtImageRef> frames;
    bool complete = true;
    // The loop does not stop at the first missing frame, so every frame still missing is requested
    // on the same call.
    for (int i = 0; i < pose.count; ++i) {
        // A non-null `images` takes priority. Otherwise `sheet` must be set, and cell i of a
        // columns×rows grid is read.
        PixelArtImageRef frame = pose.images ? PixelArt::readyImage((*pose.images)[static_cast<std::size_t>(i)])
                                             : PixelArt::readyCellImage(*pose.sheet, pose.columns, pose.rows, i);
        complete = complete && frame;
        frames.push_back(std::move(frame));
    }
    // If any frame is missing, `kept` stays empty and the next call tries again.
    if (complete) kept = PixelArt::sharedBodyLayout(frames, SoftVizudRenderer::bodyMinimumAlpha);
    return kept;
}

// Only these states have a shared layout here. Snow toss is handled separately in poseRect.
// Poking, flying, landing and the chair states measure the image itself.
std::optional<Layout> ownLayout(S state) {
    switch (state) {
    case S::idle: return SoftVizudRenderer::idleLayout();
    case S::walking: return SoftVizudRenderer::walkLayout();
    case S::edgeChill: return SoftVizudRenderer::edgeChillLayout();
    case S::thermosDrink: return SoftVizudRenderer::thermosDrinkLayout();
    case S::grabbed: return SoftVizudRenderer::grabbedLayout();
    default: return std::nullopt;
    }
}

// The rows are inclusive: minY 10 and maxY 49 give 40 rows.
double bodyHeight(const PixelArt::BodyExtent& extent) { return extent.maxY - extent.minY + 1; }
// This counts the transparent rows below the body. A 64-row image with maxY 49 has a gap of 14.
double soleGap(const PixelArtImage& image, const PixelArt::BodyExtent& extent) { return image.height() - extent.maxY - 1; }
DesktopSize sizeOf(const PixelArtImage& image) {
    return {static_cast<double>(image.width()), static_cast<double>(image.height())};
}

}  // namespace

// MARK: Placeholder

PlaceholderVizudRenderer::Palette PlaceholderVizudRenderer::palette() {
    // The colours are in the Palette's field order: outline, body, belly, goggles.
    return {QColor::fromRgbF(0.12f, 0.12f, 0.12f), QColor::fromRgbF(0.94f, 0.94f, 0.94f),
            QColor::fromRgbF(0.42f, 0.3f, 0.18f), QColor::fromRgbF(0.25f, 0.55f, 0.85f)};
}

void PlaceholderVizudRenderer::draw(QPainter& painter, const VizudFigure& figure, const QRectF& rect) const {
    // Nothing is drawn on an inactive painter, which is also why SoftVizudRenderer::draw can hand
    // such a painter here.
    if (!painter.isActive()) return;
    const Palette colours = palette();
    OffDutyArt::PlaceholderFigure f(painter, figure.facing, rect);
    const double k = f.k;
    const QRectF body = f.body(32, colours.outline, colours.body);
    painter.setBrush(colours.belly);
    // The belly is 24k wide inside the 32k body, leaving 4k on each side (4 + 24 + 4 = 32), and
    // reaches from 18k to 36k up.
    painter.drawRoundedRect(f.box(body.left() + 4 * k, 18 * k, 24 * k, 18 * k), 3 * k, 3 * k);
    // The head sits 8k into the body's top; its middle is 14k above its bottom.
    const double headBottom = 52 * k - 8 * k;
    painter.setBrush(colours.body);
    // The head is centred on cx, 36k wide and 28k tall; its bottom is at 44k, 8k below the body's
    // top at 52k.
    painter.drawEllipse(f.box(f.cx - 18 * k, headBottom, 36 * k, 28 * k));
    const double headMid = headBottom + 14 * k;
    painter.setBrush(colours.goggles);
    painter.drawRoundedRect(f.box(f.cx - 12 * k, headMid + 2 * k, 24 * k, 8 * k), 2 * k, 2 * k);
    // The eye bars also show while landing, not only while blinking.
    if (figure.eyesClosed || figure.state == VizudState::landing) f.closedEyes(headMid + 4 * k, -8, 3, 5, colours.outline);
}

// MARK: Sprites

const std::vector<std::string>& SoftVizudRenderer::poseNames() {
    // The runs come after the fixed stems, so idle stays first. This order decides which image
    // sharedPoseCanvas falls back to through firstPoseCanvas.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{idleStem,
                                      idleSheetStem,
                                      "vizud-idle-blink",
                                      grabbedSheetStem,
                                      "vizud-grabbed-hand",
                                      "vizud-grabbed",
                                      "vizud-flying",
                                      "vizud-landing",
                                      "vizud-edge-chill",
                                      edgeChillSheetStem,
                                      thermosDrinkSheetStem,
                                      snowTossSheetStem,
                                      "vizud-lawn-chair-lounge",
                                      "vizud-lawn-chair-away"};
        for (const auto* run : {&fixed().walk, &fixed().poke, &fixed().chair}) list.insert(list.end(), run->begin(), run->end());
        return list;
    }();
    return names;
}

std::optional<Layout> SoftVizudRenderer::idleLayout() {
    static std::optional<Layout> kept;
    // Each pose's function owns its own static, so each pose is measured once. Fields left out of
    // the designated initializer keep their defaults; here `images` stays null, so the sheet path
    // is used.
    return sharedLayout(kept, {.sheet = &fixed().idleSheet, .columns = T::idleFrameCount, .rows = 1, .count = T::idleFrameCount});
}

std::optional<Layout> SoftVizudRenderer::walkLayout() {
    static std::optional<Layout> kept;
    return sharedLayout(kept, {.images = &fixed().walk, .count = T::walkFrameCount});
}

std::optional<Layout> SoftVizudRenderer::edgeChillLayout() {
    static std::optional<Layout> kept;
    return sharedLayout(kept, {.sheet = &fixed().edgeChillSheet, .columns = T::edgeChillFrameCount, .rows = 1,
                               .count = T::edgeChillFrameCount});
}

std::optional<Layout> SoftVizudRenderer::grabbedLayout() {
    static std::optional<Layout> kept;
    return sharedLayout(kept, {.sheet = &fixed().grabbedSheet, .columns = T::grabbedFrameCount, .rows = 1,
                               .count = T::grabbedFrameCount});
}

std::optional<Layout> SoftVizudRenderer::thermosDrinkLayout() {
    static std::optional<Layout> kept;
    return sharedLayout(kept, {.sheet = &fixed().thermosSheet, .columns = T::thermosDrinkColumns,
                               .rows = T::thermosDrinkRows, .count = T::thermosDrinkFrameCount});
}

std::optional<Layout> SoftVizudRenderer::snowTossLayout() {
    static std::optional<Layout> kept;
    return sharedLayout(kept, {.sheet = &fixed().snowTossSheet, .columns = T::snowTossColumns, .rows = T::snowTossRows,
                               .count = T::snowTossFrameCount});
}

void SoftVizudRenderer::prepareSheets() {
    PixelArt::preloadCellsInBackground(idleSheetStem, T::idleFrameCount, 1, false);
    PixelArt::preloadCellsInBackground(thermosDrinkSheetStem, T::thermosDrinkColumns, T::thermosDrinkRows, false);
    PixelArt::preloadCellsInBackground(snowTossSheetStem, T::snowTossColumns, T::snowTossRows, false);
}

// The canvas is computed on the first call only. If neither idle image has a positive size then,
// the firstPoseCanvas result is kept for good.
QSizeF SoftVizudRenderer::sharedPoseCanvas() {
    static const QSizeF canvas = [] {
        for (const PixelArtImageRef& image : {PixelArt::cellImage(idleSheetStem, T::idleFrameCount, 1, 0), PixelArt::image(idleStem)}) {
            if (image && image->width() > 0 && image->height() > 0) return QSizeF(image->width(), image->height());
        }
        return PixelArt::firstPoseCanvas(poseNames(), std::nullopt);
    }();
    return canvas;
}

PixelArtImageRef SoftVizudRenderer::readyImage(const VizudFigure& figure) { return chainFor(figure).firstReady(); }

PixelArtImageRef SoftVizudRenderer::readyChairImage(const VizudFigure& figure) {
    // A null result for non-chair states lets callers skip the chair panel.
    if (!isVizudChairState(figure.state)) return nullptr;
    OffDutySpriteChain chain;
    addChair(chain, figure);
    return chain.firstReady();
}

DesktopSize SoftVizudRenderer::chairPanelSize(const PixelArtImage& image, DesktopSize base) {
    const double w = base.width;
    const double h = base.height;
    // The negated comparisons also reject NaN sizes.
    if (!(w > 0) || !(h > 0)) return base;
    const auto extent = PixelArt::bodyExtent(image, bodyMinimumAlpha);
    if (!extent) return base;
    // Despite its name, `k` here is the chair image's body rows.
    const double k = bodyHeight(*extent);
    const std::optional<Layout> idle = idleLayout();
    // Until the idle layout is ready, `i` equals `k`, so the ratio is 1 and the height stays at
    // the base.
    const double i = idle ? idle->bodyHeight : k;
    if (k < 1 || !(i > 0)) return base;
    const double width = GlimmetPoseLayout::panelWidth(sizeOf(image), extent->minX, extent->maxX, k, h * k / i, w, 1);
    // With base 80×100, an idle body of 40 rows and a chair body of 60 rows, the ratio is 1.5 and
    // the height is 150. A chair body of 30 rows keeps 100, because the height never shrinks.
    return {width, h * std::max(k / i, 1.0)};
}

std::optional<DesktopSize> SoftVizudRenderer::sheetPanelSize(VizudState state, DesktopSize base) {
    const double w = base.width;
    const double h = base.height;
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    std::optional<Layout> layout;
    PixelArtImageRef first;
    if (state == S::thermosDrink) {
        layout = thermosDrinkLayout();
        // The first cell is read only once the layout exists, which means every cell was already
        // decoded.
        if (layout) first = PixelArt::readyCellImage(fixed().thermosSheet, T::thermosDrinkColumns, T::thermosDrinkRows, 0);
    } else if (state == S::snowToss) {
        layout = snowTossLayout();
        if (layout) first = PixelArt::readyCellImage(fixed().snowTossSheet, T::snowTossColumns, T::snowTossRows, 0);
    }
    if (!layout || !first) return std::nullopt;
    const auto extent = PixelArt::bodyExtent(*first, bodyMinimumAlpha);
    if (!extent) return std::nullopt;
    const double b0 = bodyHeight(*extent);
    // The first cell's body fills the base height. With h 100, a 64-pixel-wide cell and a 40-row
    // body, the width is max(w, 160). A shared body of 50 rows gives a height of max(100, 125).
    return DesktopSize{std::max(w, h * first->width() / b0), std::max(h, h * layout->bodyHeight / b0)};
}

std::optional<QRectF> SoftVizudRenderer::poseRect(const PixelArtImage& image, VizudState state, const QRectF& rect) {
    using Align = GlimmetPoseLayout::HorizontalBodyAlign;
    const auto extent = PixelArt::bodyExtent(image, bodyMinimumAlpha);
    const DesktopRect full = upward(rect);
    // With no body found, the image is pinned from x 0 with no right edge.
    const auto pinned = [&](double body, double gap, Align align, const DesktopRect& in) {
        const double minX = extent ? extent->minX : 0;
        const std::optional<double> maxX = extent ? std::optional<double>(extent->maxX) : std::nullopt;
        return downward(GlimmetPoseLayout::feetPinnedBodyRect(sizeOf(image), body, gap, in, minX, maxX, align, std::nullopt));
    };
    if (state == S::snowToss) {
        // While the snow-toss layout is not ready, this falls through to the image's own body,
        // since ownLayout has no snow-toss case.
        if (const auto layout = snowTossLayout()) return pinned(layout->bodyHeight, layout->soleGap, Align::center, full);
    }
    const std::optional<Layout> idle = idleLayout();
    // Landing is drawn at the idle body height with its own sole gap, so it stays at the standing
    // scale.
    if (state == S::landing && idle && extent) return pinned(idle->bodyHeight, soleGap(image, *extent), Align::center, full);
    if (!extent) return std::nullopt;
    const std::optional<Layout> own = ownLayout(state);
    const double ownBody = bodyHeight(*extent);
    double body = own ? own->bodyHeight : ownBody;
    const double gap = own ? own->soleGap : soleGap(image, *extent);
    if (!(body > 0)) return std::nullopt;
    if (isVizudChairState(state) && idle && idle->bodyHeight > 0 && ownBody >= 1) {
        // The chair keeps his idle size unless it is taller.
        body = std::max(idle->bodyHeight, ownBody);
        return pinned(body, gap, Align::center, full);
    }
    // Edge chill keeps the full rectangle and is aligned to the leading side instead of being
    // shrunk to the width.
    if (state == S::edgeChill) return pinned(body, gap, Align::leading, full);
    // A wide pose shrinks to fit the width.
    const double height =
        GlimmetPoseLayout::visibleBodyHeight(sizeOf(image), extent->minX, extent->maxX, body, full, 3);
    // Only the target height changes here; x, y and the width keep the full rectangle's values.
    return pinned(body, gap, Align::center, {full.x, full.y, full.width, height});
}

void SoftVizudRenderer::draw(QPainter& painter, const VizudFigure& figure, const QRectF& rect) const {
    // Skipping the lookup on an inactive painter also avoids queuing decodes that could not be
    // drawn yet.
    const PixelArtImageRef image = painter.isActive() ? readyImage(figure) : nullptr;
    if (!image) {
        fallback_.draw(painter, figure, rect);
        return;
    }
    // When poseRect gives no rectangle, drawPose sizes the image by sharedPoseCanvas instead.
    OffDutyArt::drawPose(painter, *image, figure.facing, rect, poseRect(*image, figure.state, rect), &sharedPoseCanvas);
}

// MARK: Peek art

namespace VizudWindowPeekArt {

const std::string& stem(WindowPeekPose pose) {
    // The four peek stems are built once, on the first call.
    static const OffDutyPeekStems stems("vizud");
    return stems.of(pose);
}

int expressionCell(WindowPeekExpression expression) {
    switch (expression) {
    case WindowPeekExpression::blink: return 1;
    case WindowPeekExpression::bored: return 2;
    case WindowPeekExpression::sleep: return 3;
    case WindowPeekExpression::rest:
    case WindowPeekExpression::lookingUp: return 0;
    }
    // This covers values outside the listed enumerators.
    return 0;
}

PixelArtImageRef image(WindowPeekPose pose, WindowPeekExpression expression, int hangFrame) {
    switch (pose) {
    case WindowPeekPose::top: return PixelArt::readyCellImage(stem(pose), 4, 1, expressionCell(expression));
    case WindowPeekPose::side: return PixelArt::readyCellImage(stem(pose), 2, 2, expressionCell(expression));
    case WindowPeekPose::bottomHang:
        return PixelArt::readyCellImage(stem(pose), T::windowPeekHangFrameCount, 1,
                                        std::clamp(hangFrame, 0, T::windowPeekHangFrameCount - 1));
    // The bottom pose is one whole image, not a sheet, so the expression does not affect it.
    case WindowPeekPose::bottom: return PixelArt::readyImage(stem(pose));
    }
    // Reached only for a pose value outside the enumerators.
    return nullptr;
}

}  // namespace VizudWindowPeekArt

}  // namespace glimmets
