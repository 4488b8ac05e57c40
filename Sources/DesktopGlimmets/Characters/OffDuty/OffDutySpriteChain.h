#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QRectF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace glimmets {

// One link of a lounger's pose chain: a whole image, or a cell of a sheet (columns > 0).
struct OffDutySpriteLink {
    const std::string* stem = nullptr;
    int columns = 0;
    int rows = 0;
    int cell = 0;
};

// The images a pose may show, best first; the renderers draw the first one that is ready. The stems
// are borrowed from tables made once, so that building a chain on the frame path allocates nothing.
struct OffDutySpriteChain {
    static constexpr int capacity = 6;
    std::array<OffDutySpriteLink, capacity> links;
    int count = 0;

    void add(const std::string& stem);
    void addCell(const std::string& stem, int columns, int rows, int cell);
    // Non-blocking: a missing image or cell is queued for decoding and skipped.
    PixelArtImageRef firstReady() const;
};

// A lounger's peek stems: "<species>-window-peek-top-sheet", "-bottom-one-flipper",
// "-bottom-hang-sheet" and "-right-sheet" (the side), made once.
class OffDutyPeekStems {
public:
    explicit OffDutyPeekStems(std::string_view speciesID);
    const std::string& of(WindowPeekPose pose) const;

private:
    std::string top_, bottom_, hang_, side_;
};

namespace OffDutyArt {

// `stems[frame]`, the frame clamped to the table.
const std::string& clampedStem(const std::vector<std::string>& stems, int frame);
// Pose layout works in y-up rectangles; these turn a Qt rectangle over and back (y negated).
DesktopRect upward(const QRectF& rect);
QRectF downward(const DesktopRect& rect);
// Mirrors the painter about the rectangle's middle for a left-facing lounger.
void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
// Draws a pose image with hard pixel edges, mirrored for a left-facing lounger: into `placed` when the
// pose has a place, else at the height the shared canvas gives it (from `canvas`, asked only then),
// standing centred on the rectangle's bottom.
void drawPose(QPainter& painter, const PixelArtImage& image, double facing, const QRectF& rect,
              const std::optional<QRectF>& placed, QSizeF (*canvas)());
// The same for a pose image that may be missing: without one (or without a painter to draw on), `fallback`.
void drawPoseOr(QPainter& painter, const PixelArtImageRef& image, double facing, const QRectF& rect,
                const std::function<std::optional<QRectF>(const PixelArtImage&)>& place, QSizeF (*canvas)(),
                const std::function<void()>& fallback);

// The placeholder figure's frame on an active painter (Vizud's and Zavo's): the painter's state saved
// (restored when this goes), mirrored for a left-facing lounger, shapes filled without a pen, laid out
// upward from the rect's bottom at the scale `k` of an 80-point-high rect (never below 0.25).
class PlaceholderFigure {
public:
    PlaceholderFigure(QPainter& painter, double facing, const QRectF& rect);

    // x from the left, `yUp` above the rect's bottom; points.
    QRectF box(double x, double yUp, double width, double height) const;
    // The standing body, `width`·k wide and 44k high, 8k above the bottom and centred, inside a 1.5k outline.
    QRectF body(double width, const QColor& outline, const QColor& fill);
    // The two bars of closed eyes, `barWidth`·k wide and 1.5k high at `yUp`, from `left`·k and `right`·k
    // beside the centre.
    void closedEyes(double yUp, double left, double right, double barWidth, const QColor& colour);

    QPainter& painter;
    double k = 1;
    double cx = 0;

private:
    FacingMirror::FigureFrame frame_;
    double bottom_ = 0;
};

// The rows a body spans.
inline double bodyRows(const PixelArt::BodyExtent& extent) { return extent.maxY - extent.minY + 1; }

// A lounger's standing scale: the idle image's height and its body's rows, kept once the idle has a body.
struct StandingScale {
    double canvasHeight = 0;
    double bodyHeight = 0;
};
// The standing body's height in the pixels of `image`: from the lock (filled from `idle()` the first time
// it gives an image with a body), else the image's own body rows, else its height.
double standingBodyHeight(std::optional<StandingScale>& lock, PixelArtImageRef (*idle)(), const PixelArtImage& image,
                          std::uint8_t minimumAlpha);
// The panel for a pose image whose standing body is `standing` pixels high: the base grown by how much
// taller or wider than the standing pose its body is, never smaller; the base without a body.
DesktopSize grownPanelSize(const PixelArtImage& image, double standing, DesktopSize base, std::uint8_t minimumAlpha);
// Where the whole image goes so that its own body stands on the rectangle's bottom at the standing
// scale; none without a body.
std::optional<QRectF> ownBodyRect(const PixelArtImage& image, double standing, const QRectF& rect,
                                  GlimmetPoseLayout::HorizontalBodyAlign align, bool anchorAtSole,
                                  std::uint8_t minimumAlpha);

}  // namespace OffDutyArt

}  // namespace glimmets
