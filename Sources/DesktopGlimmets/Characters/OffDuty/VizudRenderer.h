#pragma once

#include "Characters/OffDuty/VizudTuning.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a renderer draws of Vizud: the model's state, facing, blink and frame numbers.
struct VizudFigure {
    VizudState state = VizudState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int idleFrame = 0;
    int walkFrame = 0;
    int edgeChillFrame = 0;
    int pokeFrame = 0;
    int lawnChairDeployFrame = 0;
    int grabbedFrame = 0;
    int thermosDrinkFrame = 0;
    int snowTossFrame = 0;

    bool operator==(const VizudFigure&) const = default;
};

// Draws Vizud's non-peek poses into a rectangle of the current painter (Qt coordinates, y down).
class VizudRenderer {
public:
    virtual ~VizudRenderer() = default;
    virtual void draw(QPainter& painter, const VizudFigure& figure, const QRectF& rect) const = 0;
};

// Vizud as simple shapes while his art is missing: an off-white body with a brown belly, an oval
// head in blue goggles, and two dark bars for closed eyes (blinking or landing).
class PlaceholderVizudRenderer final : public VizudRenderer {
public:
    struct Palette {
        QColor outline;
        QColor body;
        QColor belly;
        QColor goggles;
    };
    static Palette palette();

    void draw(QPainter& painter, const VizudFigure& figure, const QRectF& rect) const override;
};

// Vizud's sprites. Each pose looks its images up without blocking along a chain that ends in
// "vizud-idle"; the bodies of a pose share one layout so that the whole pose stands on the bottom of
// the panel at one scale, and nothing ready draws the placeholder.
class SoftVizudRenderer final : public VizudRenderer {
public:
    static constexpr const char* idleStem = "vizud-idle";
    static constexpr const char* idleSheetStem = "vizud-idle-00-sheet";
    static constexpr const char* edgeChillSheetStem = "vizud-edge-chill-00-sheet";
    static constexpr const char* grabbedSheetStem = "vizud-grabbed-hand-sheet";
    static constexpr const char* thermosDrinkSheetStem = "vizud-thermos-drink-sheet";
    static constexpr const char* snowTossSheetStem = "vizud-snow-toss-sheet";
    static constexpr std::uint8_t bodyMinimumAlpha = 250;

    // The 29 stems the renderer can ask for, idle first.
    static const std::vector<std::string>& poseNames();

    // The shared layouts of the poses, once every frame of a pose is decoded (until then none, and the
    // missing frames are queued); kept for the life of the process.
    static std::optional<PixelArt::SharedBodyLayout> idleLayout();
    static std::optional<PixelArt::SharedBodyLayout> walkLayout();
    static std::optional<PixelArt::SharedBodyLayout> edgeChillLayout();
    static std::optional<PixelArt::SharedBodyLayout> grabbedLayout();
    static std::optional<PixelArt::SharedBodyLayout> thermosDrinkLayout();
    static std::optional<PixelArt::SharedBodyLayout> snowTossLayout();
    // Queues the background cutting of the sheets the shared layouts measure.
    static void prepareSheets();
    // Cell 0 of the idle sheet, else the idle image (decoded once, blocking), else the first pose.
    static QSizeF sharedPoseCanvas();

    // The first ready image of the figure's chain; none while nothing is decoded yet.
    static PixelArtImageRef readyImage(const VizudFigure& figure);
    // The ready chair image of a chair state (the panel follows it); none otherwise.
    static PixelArtImageRef readyChairImage(const VizudFigure& figure);
    // The panel for a chair image: taller in proportion when its body is taller than the idle body,
    // wide enough for the chair; the base without a body.
    static DesktopSize chairPanelSize(const PixelArtImage& image, DesktopSize base);
    // The panel that fits the thermos or snow-toss sheet at the idle scale; none until the pose's layout
    // and its first cell are ready, and for every other state.
    static std::optional<DesktopSize> sheetPanelSize(VizudState state, DesktopSize base);
    // Where the whole image goes so that its body stands on the rectangle's bottom and the pose's
    // shared body height fills the rectangle; none without a body.
    static std::optional<QRectF> poseRect(const PixelArtImage& image, VizudState state, const QRectF& rect);

    const PlaceholderVizudRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const VizudFigure& figure, const QRectF& rect) const override;

private:
    PlaceholderVizudRenderer fallback_;
};

// The peek art: a cell of the top sheet or the side sheet by expression, the one-flipper image under
// a bottom edge, and a cell of the hanging sheet.
namespace VizudWindowPeekArt {

const std::string& stem(WindowPeekPose pose);
// The top and side sheets' cell for an expression: rest 0, blink 1, bored 2, sleep 3, looking up 0.
int expressionCell(WindowPeekExpression expression);
// None while not decoded (a missing cell queues its whole sheet); the hang frame is clamped to 0…7.
PixelArtImageRef image(WindowPeekPose pose, WindowPeekExpression expression, int hangFrame);

}  // namespace VizudWindowPeekArt

}  // namespace glimmets
