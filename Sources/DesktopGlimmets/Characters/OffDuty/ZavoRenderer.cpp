/*
 * Maps Zavo's figure to pixel art and draws it. chainFor turns a figure into a chain of stems,
 * most specific first and always ending in the idle image, and readyImage takes the first one
 * already decoded, so a pose whose art is still loading shows a nearer pose instead. panelSize and
 * poseRect scale that image by the standing body height that OffDutyArt derives from the idle
 * image. draw hands both to OffDutyArt::drawPoseOr with the placeholder as its fallback. The peek
 * art sits apart, chosen by WindowPeekPose and a hang frame.
 */
#include "ZavoRenderer.h"

#include "OffDutySpriteChain.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = ZavoState;

using OffDutyArt::clampedStem;
using OffDutyArt::downward;
using OffDutyArt::upward;
using Chain = OffDutySpriteChain;

// The fixed stems and the numbered runs, made once so that lookups on the frame path build no strings.
struct FixedStems {
    // Each run holds frameCount stems numbered 0 through frameCount − 1. chainFor indexes these
    // vectors with the figure's frame numbers and poseNames appends them, so both read the same
    // names.
    std::vector<std::string> walk = numberedStems("zavo-walk", 0, ZavoTuning::walkFrameCount - 1);
    std::vector<std::string> poke = numberedStems("zavo-poke", 0, ZavoTuning::pokeFrameCount - 1);
    std::vector<std::string> mug = numberedStems("zavo-mountain-mug", 0, ZavoTuning::mountainMugFrameCount - 1);
    std::vector<std::string> lunch = numberedStems("zavo-lunch", 0, ZavoTuning::lunchFrameCount - 1);
    std::string idle = SoftZavoRenderer::idleStem;
    std::string blink = "zavo-idle-blink";
    std::string edgeChill = "zavo-edge-chill";
    std::string edgeChillSheet = SoftZavoRenderer::edgeChillSheetStem;
    std::string chairDeploy = "zavo-lawn-chair-deploy-00";
    std::string chairLounge = "zavo-lawn-chair-lounge";
    std::string chairAway = "zavo-lawn-chair-away";
    std::string grabbed = "zavo-grabbed-hand";
    std::string flying = "zavo-flying";
    std::string landing = "zavo-landing";
    std::string snowballSheet = SoftZavoRenderer::snowballSheetStem;
    std::string drinkSheet = SoftZavoRenderer::drinkSheetStem;
};

// Built on first use and kept for the process; every later call returns the same object, which
// keeps the frame path free of string building.
const FixedStems& fixed() {
    static const FixedStems stems;
    return stems;
}

// The chain's order is its fallback order: each state adds its own images first, and the idle
// image always comes last. An idle figure with open eyes therefore gets only the idle image, and a
// flying figure falls back to the grabbed hand, then to idle.
Chain chainFor(const ZavoFigure& f) {
    Chain chain;
    switch (f.state) {
    case S::idle:
        if (f.eyesClosed) chain.add(fixed().blink);
        break;
    case S::walking: chain.add(clampedStem(fixed().walk, f.walkFrame)); break;
    case S::edgeChill:
        // A negative edge-chill frame skips the sheet and falls back to the still image. A frame
        // past the end holds on the last cell: frame 12 with a count of 10 draws cell 9.
        if (f.edgeChillFrame >= 0) {
            chain.addCell(fixed().edgeChillSheet, ZavoTuning::edgeChillColumns, ZavoTuning::edgeChillRows,
                          std::min(f.edgeChillFrame, ZavoTuning::edgeChillFrameCount - 1));
        }
        chain.add(fixed().edgeChill);
        break;
    case S::poking: chain.add(clampedStem(fixed().poke, f.pokeFrame)); break;
    // Deploy and exit share the single deploy image and fall back to the lounge; the figure's
    // lawnChairDeployFrame is not read here.
    case S::lawnChairDeploy:
    case S::lawnChairExit:
        chain.add(fixed().chairDeploy);
        chain.add(fixed().chairLounge);
        break;
    case S::lawnChairLounge: chain.add(fixed().chairLounge); break;
    case S::lawnChairAway:
        chain.add(fixed().chairAway);
        chain.add(fixed().chairLounge);
        break;
    case S::mountainMug: chain.add(clampedStem(fixed().mug, f.mountainMugFrame)); break;
    case S::lunch: chain.add(clampedStem(fixed().lunch, f.lunchFrame)); break;
    case S::snowballImpact:
        // These sheets clamp at both ends, so unlike the edge chill a negative frame draws cell 0
        // rather than skipping the sheet.
        chain.addCell(fixed().snowballSheet, ZavoTuning::snowballImpactColumns,
                      ZavoTuning::snowballImpactRows,
                      std::clamp(f.snowballImpactFrame, 0, ZavoTuning::snowballImpactFrameCount - 1));
        break;
    case S::drink:
        chain.addCell(fixed().drinkSheet, ZavoTuning::drinkColumns, ZavoTuning::drinkRows,
                      std::clamp(f.drinkFrame, 0, ZavoTuning::drinkFrameCount - 1));
        break;
    case S::grabbed: chain.add(fixed().grabbed); break;
    case S::flying:
        chain.add(fixed().flying);
        chain.add(fixed().grabbed);
        break;
    case S::landing: chain.add(fixed().landing); break;
    }
    chain.add(fixed().idle);
    return chain;
}

// One slot for the whole process, shared by every call of standingBodyHeight. It is passed by
// reference, so OffDutyArt::standingBodyHeight can keep what it derives between calls.
std::optional<OffDutyArt::StandingScale>& cachedIdleScaleLock() {
    static std::optional<OffDutyArt::StandingScale> lock;
    return lock;
}

PixelArtImageRef readyIdle() { return PixelArt::readyImage(SoftZavoRenderer::idleStem); }

}  // namespace

void ZavoRenderer::mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    OffDutyArt::mirrorForFacing(painter, facing, rect);
}

// MARK: Placeholder

PlaceholderZavoRenderer::Palette PlaceholderZavoRenderer::palette() {
    return {QColor::fromRgbF(0.12f, 0.12f, 0.12f), QColor::fromRgbF(0.45f, 0.28f, 0.16f),
            QColor::fromRgbF(0.28f, 0.36f, 0.22f), QColor::fromRgbF(0.35f, 0.42f, 0.25f)};
}

void PlaceholderZavoRenderer::draw(QPainter& painter, const ZavoFigure& figure, const QRectF& rect) const {
    // Draws nothing on an inactive painter; otherwise body, vest, head and cap are painted in that
    // order, each later shape over the earlier ones.
    if (!painter.isActive()) return;
    const Palette colours = palette();
    OffDutyArt::PlaceholderFigure f(painter, figure.facing, rect);
    const double k = f.k;
    const QRectF body = f.body(34, colours.outline, colours.body);
    painter.setBrush(colours.vest);
    painter.drawRoundedRect(f.box(body.left() + 4 * k, 18 * k, 26 * k, 18 * k), 3 * k, 3 * k);
    const QRectF head = f.box(f.cx - 19 * k, 44 * k, 38 * k, 30 * k);
    painter.setBrush(colours.body);
    painter.drawEllipse(head);
    painter.setBrush(colours.cap);
    painter.drawEllipse(f.box(head.left() + 2 * k, 64 * k, 34 * k, 12 * k));
    if (figure.eyesClosed || figure.state == ZavoState::landing) f.closedEyes(61 * k, -10, 4, 6, colours.outline);
}

// MARK: Sprites

const std::vector<std::string>& SoftZavoRenderer::poseNames() {
    // Built once: idle first, then the other single images, then the four numbered runs taken from
    // fixed(). The snowball and drink sheets are left out; allStems adds them.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list{"zavo-idle",         "zavo-idle-blink",
                                      "zavo-grabbed-hand", "zavo-flying",
                                      "zavo-landing",      "zavo-edge-chill",
                                      edgeChillSheetStem,  "zavo-lawn-chair-lounge",
                                      "zavo-lawn-chair-away", "zavo-lawn-chair-deploy-00"};
        for (const auto* run : {&fixed().walk, &fixed().poke, &fixed().mug, &fixed().lunch}) {
            list.insert(list.end(), run->begin(), run->end());
        }
        return list;
    }();
    return names;
}

std::vector<std::string> SoftZavoRenderer::allStems() {
    std::vector<std::string> stems = poseNames();
    stems.emplace_back(snowballSheetStem);
    stems.emplace_back(drinkSheetStem);
    return stems;
}

QSizeF SoftZavoRenderer::sharedPoseCanvas() {
    // Computed on the first call and kept, so the canvas stays fixed even if the idle art becomes
    // available later. An idle image of zero width or height counts as missing, and
    // PixelArt::firstPoseCanvas then searches poseNames.
    static const QSizeF canvas = [] {
        if (const PixelArtImageRef idle = PixelArt::image(idleStem); idle && idle->width() > 0 && idle->height() > 0) {
            return QSizeF(idle->width(), idle->height());
        }
        return PixelArt::firstPoseCanvas(poseNames(), std::nullopt);
    }();
    return canvas;
}

PixelArtImageRef SoftZavoRenderer::readyImage(const ZavoFigure& figure) {
    return chainFor(figure).firstReady();
}

double SoftZavoRenderer::standingBodyHeight(const PixelArtImage& image) {
    return OffDutyArt::standingBodyHeight(cachedIdleScaleLock(), &readyIdle, image, bodyMinimumAlpha);
}

DesktopSize SoftZavoRenderer::panelSize(const PixelArtImage& image, ZavoState state, DesktopSize base) {
    // The edge chill never grows the panel, whatever its image's size.
    if (state == ZavoState::edgeChill) return base;
    return OffDutyArt::grownPanelSize(image, standingBodyHeight(image), base, bodyMinimumAlpha);
}

std::optional<QRectF> SoftZavoRenderer::poseRect(const PixelArtImage& image, ZavoState state, const QRectF& rect) {
    const auto align = state == ZavoState::edgeChill ? GlimmetPoseLayout::HorizontalBodyAlign::leading
                                                     : GlimmetPoseLayout::HorizontalBodyAlign::center;
    return OffDutyArt::ownBodyRect(image, standingBodyHeight(image), rect, align, false, bodyMinimumAlpha);
}

void SoftZavoRenderer::draw(QPainter& painter, const ZavoFigure& figure, const QRectF& rect) const {
    // With an inactive painter no image is looked up and null is passed as the image.
    OffDutyArt::drawPoseOr(
        painter, painter.isActive() ? readyImage(figure) : nullptr, figure.facing, rect,
        [&](const PixelArtImage& image) { return poseRect(image, figure.state, rect); }, &sharedPoseCanvas,
        [&] { fallback_.draw(painter, figure, rect); });
}

// MARK: Peek art

namespace ZavoWindowPeekArt {

const std::string& stem(WindowPeekPose pose) {
    static const OffDutyPeekStems stems("zavo");
    return stems.of(pose);
}

// Only the bottom pose is a single image; every other pose reads a cell of a one-row sheet.
bool isSheet(WindowPeekPose pose) { return pose != WindowPeekPose::bottom; }

PixelArtImageRef image(WindowPeekPose pose, int hangFrame) {
    if (!isSheet(pose)) return PixelArt::readyImage(stem(pose));
    // The hang frame is clamped into the sheet's columns: with a count of 8, hangFrame 9 reads
    // cell 7 and −1 reads cell 0.
    const int frame = std::clamp(hangFrame, 0, ZavoTuning::windowPeekHangFrameCount - 1);
    return PixelArt::readyCellImage(stem(pose), ZavoTuning::windowPeekHangFrameCount, 1, frame);
}

}  // namespace ZavoWindowPeekArt

}  // namespace glimmets
