#pragma once

#include "Characters/Parcel/ParcelModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What Parcel's view draws, copied from the model after every step.
struct ParcelPresentation {
    std::optional<ParcelExpression> pose;
    ParcelState state = ParcelState::idle;
    int walkFrame = 0;
    double facing = 1;
    bool isBlinking = false;

    bool operator==(const ParcelPresentation&) const = default;
};

// Parcel's art as the view and its renderers look it up; never waits for a picture.
namespace ParcelArt {

using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

inline constexpr const char* idleStem = "parcel-idle";
inline constexpr const char* walkSheetStem = "parcel-walk-sheet";
// The box the interaction images are designed in, in image units.
inline constexpr QSizeF interactionDesignBox{230, 204};
// One walk cell, and the height of it that a view shows; its feet line is this far above its bottom.
inline constexpr QSizeF walkCell{362, 724};
inline constexpr double walkViewHeight = 480;
inline constexpr double walkFeetLine = 144;

struct InteractionImage {
    const char* stem;
    QPointF anchor;  // from the image's left and top edges; stands on the view's bottom centre
};

// The interaction image a presentation shows, if any: idle with the eyes shut, grabbed, flying, landing.
std::optional<InteractionImage> interactionImage(const ParcelPresentation& shown);
// First, second and last choice of a pose; none has the idle alone.
std::vector<const char*> poseChoices(std::optional<ParcelExpression> pose);
// The five poses whose presence picks the pixel-art renderer (the first sets the shared canvas).
const std::vector<std::string>& requiredPoseStems();
// Every picture the view and its renderers can ask for.
const std::vector<std::string>& allStems();

// Where an interaction image of this size goes in the bounds (Qt coordinates, y down).
QRectF interactionRect(QSizeF image, QPointF anchor, const QRectF& bounds);
// Where a walk cell goes in the bounds (Qt coordinates, y down).
QRectF walkCellRect(const QRectF& bounds);

}  // namespace ParcelArt

// Draws one of Parcel's poses into a rectangle. An inactive painter draws nothing.
class ParcelRenderer {
public:
    virtual ~ParcelRenderer() = default;
    virtual void draw(QPainter& painter, std::optional<ParcelExpression> pose, const QRectF& rect) const = 0;
};

// A brown box with a black outline; the pose does not change it.
class PlaceholderParcelRenderer final : public ParcelRenderer {
public:
    void draw(QPainter& painter, std::optional<ParcelExpression> pose, const QRectF& rect) const override;
};

// The pose pictures, scaled to the rectangle's height on the shared canvas and standing on its bottom
// edge, never mirrored; a pose falls back to its second choice, then the idle, then the placeholder.
class PixelArtParcelRenderer final : public ParcelRenderer {
public:
    // The size of the first pose that decodes (blocking, once per process).
    static QSizeF sharedPoseCanvas();

    // Without arguments the process's art and canvas.
    explicit PixelArtParcelRenderer(ParcelArt::ReadyImage readyImage = {}, std::optional<QSizeF> canvas = {});
    void draw(QPainter& painter, std::optional<ParcelExpression> pose, const QRectF& rect) const override;

private:
    ParcelArt::ReadyImage readyImage_;
    std::optional<QSizeF> canvas_;
    PlaceholderParcelRenderer fallback_;
};

}  // namespace glimmets
