#pragma once

#include "Characters/OffDuty/ZavoTuning.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a renderer draws of Zavo: the model's state, facing, blink and frame numbers.
struct ZavoFigure {
    ZavoState state = ZavoState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int pokeFrame = 0;
    int lawnChairDeployFrame = 0;
    int mountainMugFrame = 0;
    int lunchFrame = 0;
    int snowballImpactFrame = 0;
    int drinkFrame = 0;
    int edgeChillFrame = 0;

    bool operator==(const ZavoFigure&) const = default;
};

// Draws Zavo's non-peek poses into a rectangle of the current painter (Qt coordinates, y down).
class ZavoRenderer {
public:
    virtual ~ZavoRenderer() = default;
    virtual void draw(QPainter& painter, const ZavoFigure& figure, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's middle for a left-facing Zavo.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

// Zavo as simple shapes while his art is missing: a brown body with a green vest, a round brown head
// under an olive cap, and two dark bars for closed eyes (blinking or landing).
class PlaceholderZavoRenderer final : public ZavoRenderer {
public:
    struct Palette {
        QColor outline;
        QColor body;
        QColor vest;
        QColor cap;
    };
    static Palette palette();

    void draw(QPainter& painter, const ZavoFigure& figure, const QRectF& rect) const override;
};

// Zavo's sprites. Each pose looks its images up without blocking along a chain that ends in
// "zavo-idle"; the body of a pose is drawn at the standing pose's scale with its feet on the bottom
// (taller or wider poses get a larger panel, see panelSize), and nothing ready draws the placeholder.
class SoftZavoRenderer final : public ZavoRenderer {
public:
    static constexpr const char* idleStem = "zavo-idle";
    static constexpr const char* edgeChillSheetStem = "zavo-edge-chill-drink-sheet";
    static constexpr const char* snowballSheetStem = "zavo-snowball-impact-sheet";
    static constexpr const char* drinkSheetStem = "zavo-drink-sheet";
    static constexpr std::uint8_t bodyMinimumAlpha = 250;

    // The whole images of the poses, idle first.
    static const std::vector<std::string>& poseNames();
    // Every stem the renderer can ask for: the pose images and the three sheets.
    static std::vector<std::string> allStems();
    // The idle image's size (decoded once, blocking), else the first pose that has one.
    static QSizeF sharedPoseCanvas();

    // The first ready image of the figure's chain; none while nothing is decoded yet.
    static PixelArtImageRef readyImage(const ZavoFigure& figure);
    // The height of the standing body in the pixels of `image` (see the view's sizing rule).
    static double standingBodyHeight(const PixelArtImage& image);
    // The panel for a pose image: the base, grown by how much taller or wider than the standing pose
    // its body is; the edge chill keeps the base.
    static DesktopSize panelSize(const PixelArtImage& image, ZavoState state, DesktopSize base);
    // Where the whole image goes so that its body stands on the rectangle's bottom at the standing
    // pose's scale (body leading in the edge chill, centred otherwise); none without a body.
    static std::optional<QRectF> poseRect(const PixelArtImage& image, ZavoState state, const QRectF& rect);

    const PlaceholderZavoRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const ZavoFigure& figure, const QRectF& rect) const override;

private:
    PlaceholderZavoRenderer fallback_;
};

// The peek art: the one-flipper image under a bottom edge, else a cell of the pose's 8 × 1 sheet.
namespace ZavoWindowPeekArt {

const std::string& stem(WindowPeekPose pose);
bool isSheet(WindowPeekPose pose);
// None while not decoded (a sheet cell then queues its whole sheet); the frame is clamped to 0…7.
PixelArtImageRef image(WindowPeekPose pose, int hangFrame);

}  // namespace ZavoWindowPeekArt

}  // namespace glimmets
