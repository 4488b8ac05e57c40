#pragma once

#include "Characters/Monkey/MonkeyAnimationPresenter.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Monkey's presentation into a view's bounds (Qt coordinates, y down), standing on the bottom
// edge and mirrored about the middle when it faces left. Never waits for art; an inactive painter draws
// nothing.
class MonkeyRenderer {
public:
    using Presentation = MonkeyAnimationPresenter::Presentation;
    virtual ~MonkeyRenderer() = default;
    virtual void draw(QPainter& painter, const Presentation& presentation, double facing, double landingProgress,
                      const QRectF& bounds) const = 0;

    static QColor body() { return QColor(162, 132, 94); }
    static QColor banana() { return QColor(255, 204, 0); }
    // The brown oval that stands in for the Monkey: the bounds inset by 24 by 18 points.
    static void drawBodyOval(QPainter& painter, const QRectF& bounds);
};

// The Monkey from simple shapes, for the whole life of a view made without its key frames: a brown oval,
// and a yellow one over it for the overlay forms.
class PlaceholderMonkeyRenderer final : public MonkeyRenderer {
public:
    void draw(QPainter& painter, const Presentation& presentation, double facing, double landingProgress,
              const QRectF& bounds) const override;
};

// The Monkey's frames, looked up without blocking; a frame not decoded yet is the brown oval for that
// pass. Each frame is fitted into the bounds keeping its proportions, centred on the bottom edge;
// "monkey-landing" is squashed to 90 % of its height as the settle begins and grows back.
class PixelArtMonkeyRenderer final : public MonkeyRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* landingStem = "monkey-landing";
    // The enlarged panel's share filled by the figure (not reached at the 104 × 80 design size).
    static constexpr double enlargedOccupancy = 70.0 / 97.0;

    // The frames whose presence picks this renderer.
    static const std::vector<std::string>& keyStems();
    // Every frame the Monkey's view can ask for: the presenter's stills and clip frames and the bananas.
    static const std::vector<std::string>& allStems();
    // Where a frame of this pixel size goes in the bounds (y down): fitted inside `box`, on its bottom edge.
    static QRectF fittedRect(QSizeF frame, const QRectF& box);

    // Without a lookup the frames come from the pixel-art loader.
    explicit PixelArtMonkeyRenderer(ReadyImage readyImage = {});
    void draw(QPainter& painter, const Presentation& presentation, double facing, double landingProgress,
              const QRectF& bounds) const override;

private:
    ReadyImage readyImage_;
};

// The banana knocked out of the eating Monkey's hand, drawn over the Monkey: "banana-falling", else
// "banana-held"; with neither ready nothing. It starts 35 % of its height above the banana's place and
// drops 55 % of the view's height over the fall, drifting 12 % of the view's width.
namespace MonkeyFallingBanana {

using ReadyImage = PixelArtMonkeyRenderer::ReadyImage;
inline constexpr const char* fallingStem = "banana-falling";
inline constexpr const char* heldStem = "banana-held";

// The box the banana is fitted into at this progress (y down; in the mirrored space for a left-facing
// Monkey).
QRectF box(const QRectF& bounds, double facing, double progress);
void draw(QPainter& painter, const ReadyImage& readyImage, double facing, double progress, const QRectF& bounds);

}  // namespace MonkeyFallingBanana

// The renderer a new Monkey view keeps: the pixel-art one when all of its key frames exist.
std::unique_ptr<MonkeyRenderer> makeMonkeyRenderer();

}  // namespace glimmets
