#pragma once

#include "Characters/CrankyCrate/CrankyCrateModel.h"
#include "Foundation/DesktopGeometry.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// Where the crate's switch lies in a view of the given bounds, in the crate's own coordinates (origin at
// the bottom-left, y up): on the right of the picture with pixel art, on top of the drawn crate's right
// end without it.
namespace CrankyCrateLayout {
DesktopRect switchHitRect(DesktopRect bounds, bool usingPixelArt);
// The same rectangle in a Qt view of that size (origin at the top-left, y down).
QRectF switchHitRectInView(QSizeF viewSize, bool usingPixelArt);
}  // namespace CrankyCrateLayout

// Draws the crate into a view's bounds (Qt coordinates). An inactive painter draws nothing.
class CrankyCrateRenderer {
public:
    virtual ~CrankyCrateRenderer() = default;
    virtual void draw(QPainter& painter, CrankyCrateState state, CrankyCrateMood mood, double stateProgress,
                      bool isSwitchOn, const QRectF& rect) const = 0;
};

// Crate, switch and raccoon from shapes, the raccoon posed by state, mood and progress.
class PlaceholderCrankyCrateRenderer final : public CrankyCrateRenderer {
public:
    // What shapes the drawn raccoon; unset parameters are 0.
    struct Pose {
        double lidLift = 0;     // lid raised by 36 × it points
        double rise = 0;        // drawn above 0.04; head raised by 20 × it points
        double lookOffset = 0;  // head right by 10 × it points
        double reach = 0;       // arm toward the switch, 0 to 1
        double shake = 0;       // head right by 2.2 × it, tail by 6 × it points
        double slump = 0;       // head lowered by 10 × it points
        double eyesShut = 0;    // closed above 0.5
        double armLift = 0;     // paw raised by 10 × it points
        double fist = 0;        // clenched above 0.5
        double slide = 0;       // head right by 14 × it points; arm hidden above 0.15
        bool operator==(const Pose&) const = default;
    };
    static Pose pose(CrankyCrateState state, CrankyCrateMood mood, double progress);

    void draw(QPainter& painter, CrankyCrateState state, CrankyCrateMood mood, double stateProgress, bool isSwitchOn,
              const QRectF& rect) const override;
};

// One whole picture per state and mood, jittered by the rough beats; the placeholder for a picture not
// yet decoded.
class PixelArtCrankyCrateRenderer final : public CrankyCrateRenderer {
public:
    // The first of the eleven pictures that loads, measured once for the program; 104 × 80 without one.
    static QSizeF sharedCanvas();
    // How far the picture moves for a beat at a progress (x right, y up, points).
    static QPointF jitter(CrankyCrateState state, double progress);

    void draw(QPainter& painter, CrankyCrateState state, CrankyCrateMood mood, double stateProgress, bool isSwitchOn,
              const QRectF& rect) const override;

private:
    PlaceholderCrankyCrateRenderer fallback_;
};

}  // namespace glimmets
