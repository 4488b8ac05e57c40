#pragma once

#include "Characters/Paratrooper/ParatrooperState.h"
#include "Foundation/DesktopGeometry.h"

#include <QRectF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Paratrooper for one presented state into a view's bounds. Drawing is pixel-exact and
// never waits for art; an absent or inactive painter draws nothing.
class ParatrooperRenderer {
public:
    virtual ~ParatrooperRenderer() = default;
    // `landingProgress` runs from 0 to 1 through a landing; `bounds` are the view's bounds in its own
    // (Qt, y-down) coordinates. The figure stands on the bottom edge.
    virtual void draw(QPainter* painter, ParatrooperState state, double landingProgress,
                      const QRectF& bounds) const = 0;

    // Whether every named frame exists (nothing is decoded).
    using HasImages = std::function<bool(const std::vector<std::string>& stems)>;
    // The renderer a new view keeps for its whole life: the pixel-art one when both the idle frame and
    // the canopy exist, else the placeholder. Without a check the pixel-art loader's is used.
    static std::unique_ptr<ParatrooperRenderer> makeForNewView(const HasImages& hasImages = {});
};

}  // namespace glimmets

namespace glimmets {

namespace ParatrooperDrawing {

// A rectangle given from the bottom-left corner of `bounds` with y up, scaled by `scale`, in the
// bounds' y-down coordinates.
QRectF fromBottomLeft(const DesktopRect& rect, const QRectF& bounds, double scale = 1);

// Saves the painter's state and switches antialiasing and smooth image scaling off for the lifetime
// of the guard; restores the state at the end.
class PixelExactScope {
public:
    explicit PixelExactScope(QPainter& painter);
    ~PixelExactScope();
    PixelExactScope(const PixelExactScope&) = delete;
    PixelExactScope& operator=(const PixelExactScope&) = delete;

private:
    QPainter& painter_;
};

// Whether a painter can be drawn with at all.
bool canDraw(const QPainter* painter);

}  // namespace ParatrooperDrawing

}  // namespace glimmets
