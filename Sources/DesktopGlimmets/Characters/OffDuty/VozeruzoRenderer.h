#pragma once

#include "Characters/OffDuty/VozeruzoTuning.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a renderer draws of Vozeruzo: the model's state, facing, blink and frame numbers
// (`edgeChillFrame` is -1 between sips).
struct VozeruzoFigure {
    VozeruzoState state = VozeruzoState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int pokeFrame = 0;
    int walkFrame = 0;
    int drinkFrame = 0;
    int edgeChillFrame = 0;

    bool operator==(const VozeruzoFigure&) const = default;
};

// Draws Vozeruzo's non-peek poses into a rectangle of the current painter (Qt coordinates, y down).
class VozeruzoRenderer {
public:
    virtual ~VozeruzoRenderer() = default;
    virtual void draw(QPainter& painter, const VozeruzoFigure& figure, const QRectF& rect) const = 0;
};

// Vozeruzo while his art is missing: a green oval with two bright green eyes (none while camouflaged
// or blinking). Symmetric, so the facing does not matter.
class PlaceholderVozeruzoRenderer final : public VozeruzoRenderer {
public:
    static QColor bodyColour();
    static QColor eyeColour();
    void draw(QPainter& painter, const VozeruzoFigure& figure, const QRectF& rect) const override;
};

// Vozeruzo's sprites: stills for the quiet poses, cells of sheets for the walk, poke, drink and the sip
// at the edge, each looked up without blocking along a chain that ends in "vozeruzo-idle". Feet stay on
// the panel's floor and the body keeps the standing scale; a sheet keeps one layout for all its cells
// once they are all cut and measured. Art faces right and is mirrored for a left-facing Vozeruzo.
class SoftVozeruzoRenderer final : public VozeruzoRenderer {
public:
    static constexpr const char* idleStem = "vozeruzo-idle";
    static constexpr const char* walkSheetStem = "vozeruzo-walk-sheet";
    static constexpr const char* pokeSheetStem = "vozeruzo-poke-sheet";
    static constexpr const char* drinkSheetStem = "vozeruzo-drink-sheet";
    static constexpr const char* edgeChillSheetStem = "vozeruzo-edge-chill-sheet";
    static constexpr std::uint8_t bodyMinimumAlpha = 250;

    // The 14 stems of his art, idle first.
    static const std::vector<std::string>& poseNames();
    // Marks his sheets (and the peek sheets) as measured-before-ready in the loader; once per process.
    static void prepareArt();
    // The idle image's size (decoded once, blocking), else the first pose that has one.
    static QSizeF sharedPoseCanvas();

    // The first ready image of the figure's chain; none while nothing is decoded yet. Never blocks.
    static PixelArtImageRef poseImage(const VozeruzoFigure& figure);
    // The standing body's height in the pixels of `image`: locked from the idle image once it has a
    // body (decoded once, blocking).
    static double standingBodyHeight(const PixelArtImage& image);
    // The panel for a pose image: walking and the edge chill keep `base`; a taller or wider body
    // than the standing one grows it, never shrinking it.
    static DesktopSize panelSize(const PixelArtImage& image, VozeruzoState state, DesktopSize base);
    // Where the whole image goes: feet on the rectangle's bottom at the standing scale; none without
    // a body.
    static std::optional<QRectF> poseRect(const PixelArtImage& image, VozeruzoState state, const QRectF& rect);
    // Whether a sheet's shared layout is known (all its cells cut and measured).
    static bool hasSharedLayout(VozeruzoState state);

    const PlaceholderVozeruzoRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const VozeruzoFigure& figure, const QRectF& rect) const override;

private:
    PlaceholderVozeruzoRenderer fallback_;
};

// His window-peek art by pose: the top sheet (3 × 3), the one-flipper bottom still, the hanging still or
// its 3 × 2 sheet while that plays, and the side sheet (4 × 2, facing right).
namespace VozeruzoWindowPeekArt {

const std::string& stem(WindowPeekPose pose, bool playingHangSheet);
// None while not decoded or cut (the sheet is then queued); the frame is clamped to the sheet, and
// below 1 it is 0.
PixelArtImageRef image(WindowPeekPose pose, int hangFrame, bool playingHangSheet);

}  // namespace VozeruzoWindowPeekArt

}  // namespace glimmets
