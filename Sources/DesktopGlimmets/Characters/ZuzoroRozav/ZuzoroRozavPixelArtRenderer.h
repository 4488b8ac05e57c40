#pragma once

#include "ZuzoroRozavPlaceholderRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QSizeF>
#include <functional>
#include <string>
#include <string_view>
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
        // The dangling frames while held, by the presentation's grabbed frame; `grabbedStem` stands in
        // for a frame that is not ready. None: the one grabbed pose.
        std::function<std::string(int frame)> grabbedFrameStem;
        std::string flyingStem;
        std::string landingStem;
        // An empty stem for a walk frame draws the base instead.
        std::function<std::string(int frame)> walkStem;
        // The frames of beats and of the long pose.
        std::function<std::string(int action, int frame)> actionStem;
        std::function<std::string(int frame)> largeWalkStem;
        // Empty when the species has no large beat art.
        std::function<std::string(int action, int frame)> largeActionStem;
        // A second stem for the large art, tried when the first is not ready and drawn the same
        // smooth way; an empty result (or none) tries nothing more.
        std::function<std::string(const ZuzoroRozavPresentation&)> largeFallbackStem;
        // Every small pose, in order; the first one that decodes gives the shared canvas.
        std::vector<std::string> poseNames;
        // Art drawn on one fixed canvas: every small frame at the canvas scale (the canvas fitted
        // into the rectangle), feet on its bottom edge; a beat frame of another size is cropped to
        // its visible pixels and drawn at the registration scale. None: the shared-canvas rule.
        std::optional<QSizeF> fixedCanvas;
        // How much the species' full-size drawings are scaled down to stand beside the others; read
        // on the first cropped beat frame.
        std::function<double()> registrationScale;
        // Decoded in the background, not urgently, from the renderer's first draw on (a view that is
        // made but never shown starts no decoding).
        std::vector<std::string> backgroundPreload;
    };

    // Below this rectangle height the visible pixels are cropped and fitted; from it on every pose
    // keeps the scale of the shared canvas.
    static constexpr double sharedCanvasMinimumHeight = 168;

    // The tolerance, in points, within which a beat frame counts as drawn on the fixed canvas.
    static constexpr double fixedCanvasTolerance = 0.5;

    // The sprite names of a species drawn the common way: "<species>-idle", "-idle-blink", "-grabbed",
    // "-flying", "-landing" and "-walk-00" to "-walk-05" (its pose names too, in that order), the
    // large core stems, the large walk, and one small and one large stem per beat (single poses).
    static Art singlePoseBeatArt(std::string speciesID, std::function<std::string(int frame)> largeWalkStem,
                                 std::function<std::string(int action)> beatStem,
                                 std::function<std::string(int action)> largeBeatStem);
    // The same for a species whose actions name their stems through `stem` and `largePixelStem`.
    template <class Action>
    static Art singlePoseBeatArt(std::string_view speciesID, std::function<std::string(int frame)> largeWalkStem) {
        return singlePoseBeatArt(
            std::string(speciesID), std::move(largeWalkStem),
            [](int action) { return std::string(stem(static_cast<Action>(action))); },
            [](int action) { return std::string(largePixelStem(static_cast<Action>(action))); });
    }
    // The four sprites whose presence picks the pixel art over the placeholder: "<species>-idle",
    // "-grabbed", "-flying", "-landing".
    static std::vector<std::string> coreStems(const std::string& speciesID);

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
    // Every stem the large art is looked for under, in order: the large stem, then the fallback.
    std::vector<std::string> largeStems(const ZuzoroRozavPresentation& presentation) const;

protected:
    // The small image of a beat or long-pose frame: by default the ready image of its stem.
    virtual PixelArtImageRef beatImage(const ZuzoroRozavPresentation& presentation) const;
    static bool showsBeat(const ZuzoroRozavPresentation& presentation);

private:
    void drawOnFixedCanvas(QPainter& painter, const PixelArtImageRef& image, bool isBeatFrame, const QRectF& rect) const;

    Art art_;
    ZuzoroRozavPlaceholderRenderer fallback_;
    mutable std::optional<QSizeF> sharedPoseCanvas_;
    mutable bool startedBackgroundPreload_ = false;
};

}  // namespace glimmets
