#pragma once

#include "Characters/Octopus/OctopusModel.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Rendering/PixelArtStemChain.h"

#include <QColor>
#include <QRectF>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Octopus in one state into a view's bounds (Qt coordinates, y down), standing on the bottom
// edge and mirrored about the middle when it faces left. Never waits for art; an inactive painter draws
// nothing.
class OctopusRenderer {
public:
    // One filled rectangle, from the bounds' bottom-left corner (y up).
    struct Piece {
        QColor colour;
        DesktopRect rect;
    };

    virtual ~OctopusRenderer() = default;
    virtual void draw(QPainter& painter, OctopusState state, double facing, bool eyesClosed,
                      const QRectF& rect) const = 0;

    // The stolen map as drawn over the body in `bounds` (y up): its shadow, the paper and two ink marks.
    static std::vector<Piece> mapOverlay(const DesktopRect& bounds);
};

// The Octopus from filled rectangles while its art is missing: a teal head with two big eyes over six
// tentacles with suckers, the hat or the map it stole. Laid out in points from the bounds' bottom-left
// corner; blinking is not drawn.
class PlaceholderOctopusRenderer final : public OctopusRenderer {
public:
    static QColor outline() { return QColor::fromRgbF(0.04f, 0.12f, 0.20f); }
    static QColor dark() { return QColor::fromRgbF(0.05f, 0.29f, 0.34f); }
    static QColor body() { return QColor::fromRgbF(0.08f, 0.49f, 0.46f); }
    static QColor sheen() { return QColor::fromRgbF(0.30f, 0.74f, 0.69f); }

    // The head box: 94 × 78, 2 points higher while scooting.
    static DesktopRect headBox(OctopusState state, DesktopSize size);
    // The six tentacles' rectangles, left to right.
    static std::array<DesktopRect, 6> tentacles(OctopusState state, const DesktopRect& head);
    // Every piece in drawing order, before the landing squash or the grabbed stretch.
    static std::vector<Piece> pieces(OctopusState state, DesktopSize size);

    void draw(QPainter& painter, OctopusState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;
};

// The Octopus's sprites, cropped to their visible pixels and fitted into the grounded drawing bounds, the
// map overlay over the body while it holds the map; while no sprite is ready the placeholder draws.
class PixelArtOctopusRenderer final : public OctopusRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "octopus-idle";
    static constexpr int cropMinimumAlpha = 13;

    // A state's stems, best first.
    using StemChain = PixelArtStemChain<3>;
    static StemChain stems(OctopusState state, bool eyesClosed);
    // The six stems its states ask for.
    static const std::vector<std::string>& allStems();

    explicit PixelArtOctopusRenderer(ReadyImage readyImage = {});
    const PlaceholderOctopusRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, OctopusState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;

private:
    PlaceholderOctopusRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new Octopus view keeps: the pixel-art one when "octopus-idle" exists, else the placeholder.
std::unique_ptr<OctopusRenderer> makeOctopusRenderer();

}  // namespace glimmets
