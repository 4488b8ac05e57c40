#pragma once

#include "ZuzoroRozavPlaceholderRenderer.h"

#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

namespace glimmets {

// Draws a Zuzoro Rozav creature from its sprites: the large (400-pixel) art smoothly scaled when it is
// decoded, else the small pixel art crisp, else the placeholder shapes. Lookups never block.
class ZuzoroRozavPixelArtRenderer : public ZuzoroRozavRenderer {
public:
    // The sprite names of one species.
    struct Art {
        std::string speciesID;   // large core stems: "<species>-400-<pose>-pixel"
        std::string idleStem;    // the small base pose, e.g. "duve-idle"
        std::string blinkStem;   // small idle with closed eyes
        std::string grabbedStem;
        std::string flyingStem;
        std::string landingStem;
        std::function<std::string(int frame)> walkStem;
        std::function<std::string(int action, int frame)> actionStem;
        std::function<std::string(int frame)> largeWalkStem;
        // Empty when the species has no large beat art.
        std::function<std::string(int frame)> largeActionStem;
        // Every small pose, in order; the first one that decodes gives the shared canvas.
        std::vector<std::string> poseNames;
    };

    // Below this rectangle height the visible pixels are cropped and fitted; from it on every pose
    // keeps the scale of the shared canvas.
    static constexpr double sharedCanvasMinimumHeight = 168;

    ZuzoroRozavPixelArtRenderer(Art art, ZuzoroRozavPlaceholderRenderer fallback)
        : art_(std::move(art)), fallback_(std::move(fallback)) {}

    void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const override;

    const Art& art() const { return art_; }
    // Loads the first pose once (blocking), on first use.
    QSizeF sharedPoseCanvas() const;

    // The small stem the presentation asks for (before falling back to the base).
    std::string smallStem(const ZuzoroRozavPresentation& presentation) const;
    // The large stem the presentation asks for; none for a beat without large art.
    std::string largeStem(const ZuzoroRozavPresentation& presentation) const;

private:
    Art art_;
    ZuzoroRozavPlaceholderRenderer fallback_;
    mutable std::optional<QSizeF> sharedPoseCanvas_;
};

}  // namespace glimmets
