#pragma once

#include "Characters/PawsUp/PawsUpTuning.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a sticker's view copies from its model after every step, and all that its renderers draw.
struct PawsUpFigure {
    std::string speciesId = "marmalade";
    PawsUpState state = PawsUpState::idle;
    bool eyesClosed = false;
    std::optional<std::string> knockFrameID = std::nullopt;
    double knockJoltPixels = 0;
    std::optional<std::string> depthWalkFrameID = std::nullopt;
    double depthWalkScale = 1;
    std::optional<std::string> blinkFrameID = std::nullopt;
    PawsUpGrabLook grabLook = PawsUpGrabLook::center;

    bool operator==(const PawsUpFigure&) const = default;
};

// Draws a sticker into a view's bounds (Qt coordinates, y down). An inactive painter draws nothing.
class PawsUpRenderer {
public:
    virtual ~PawsUpRenderer() = default;
    virtual void draw(QPainter& painter, const PawsUpFigure& figure, const QRectF& rect) const = 0;

    // Never smaller than this in a depth walk, however far it goes.
    static constexpr double minimumDepthScale = 0.08;
    static double depthScale(const PawsUpFigure& figure);
};

// A cat-like sticker from ovals while a species' frames are missing: orange body with a stripe, muzzle,
// pink paws and a face by state, squashed by state, lifted off the glass between knocks and in a depth
// walk, seen from behind while walking away. The same figure for every species.
class PlaceholderPawsUpRenderer final : public PawsUpRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0.93f, 0.55f, 0.22f); }
    static QColor stripe() { return QColor::fromRgbF(0.72f, 0.32f, 0.10f); }
    static QColor muzzle() { return QColor::fromRgbF(0.98f, 0.90f, 0.78f); }
    static QColor outline() { return QColor::fromRgbF(0.12f, 0.12f, 0.12f); }
    static QColor paws() { return QColor::fromRgbF(0.92f, 0.62f, 0.55f); }

    static double squash(PawsUpState state);
    // How far the body rises off the glass: between knocks, and in a depth walk until the bump.
    static double lift(const PawsUpFigure& figure);

    void draw(QPainter& painter, const PawsUpFigure& figure, const QRectF& rect) const override;
};

// A species' frames by state (see stems()), fitted into the bounds standing on their bottom edge; in a
// view 168 points or taller every pose keeps the scale of the species' pose canvas. The frame moves down
// by the knock jolt, is mirrored while held looking left and shrinks about its feet in a depth walk.
// Frames are looked up without waiting; with not even the idle frame ready the placeholder draws.
class PixelArtPawsUpRenderer final : public PawsUpRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    // The species' pose canvas: the size of its first frame that exists (blocking), none while none does.
    using PoseCanvas = std::function<std::optional<QSizeF>(const std::string& speciesId)>;

    // The figure's frames, best first, ending in the species' idle frame.
    static std::vector<std::string> stems(const PawsUpFigure& figure);
    // Every frame a species' figure can ask for.
    static std::vector<std::string> allStems(const std::string& speciesId);
    // The shared canvas of each species, measured once its frames exist and then kept.
    static std::optional<QSizeF> measuredPoseCanvas(const std::string& speciesId);

    explicit PixelArtPawsUpRenderer(ReadyImage readyImage = {}, PoseCanvas poseCanvas = {});
    const PlaceholderPawsUpRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const PawsUpFigure& figure, const QRectF& rect) const override;

private:
    PlaceholderPawsUpRenderer fallback_;
    ReadyImage readyImage_;
    PoseCanvas poseCanvas_;
};

}  // namespace glimmets
