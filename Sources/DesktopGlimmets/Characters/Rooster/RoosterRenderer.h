#pragma once

#include "Characters/Rooster/RoosterModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What a rooster view draws, copied from the model after every step.
struct RoosterPresentation {
    RoosterState state = RoosterState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    int runFrame = 0;  // the run cycle's sheet index
    double runCyclePhase = 0;
    RoosterDawnProtocolPhase dawnProtocolPhase = RoosterDawnProtocolPhase::alert;
    RoosterFeedBucketPhase feedBucketPhase = RoosterFeedBucketPhase::setup;

    bool operator==(const RoosterPresentation&) const = default;
};

// Draws the Rooster into a view's bounds (Qt coordinates, y down), mirrored about the middle when it faces
// left. Never waits for art; an inactive painter draws nothing.
class RoosterRenderer {
public:
    virtual ~RoosterRenderer() = default;
    virtual void draw(QPainter& painter, const RoosterPresentation& shown, const QRectF& rect) const = 0;
};

// The Rooster's poses on one shared canvas, every gag pose included, standing on the bottom edge; a pose
// not ready yet shows "rooster-idle", and without that the vector placeholder.
class PixelArtRoosterRenderer final : public RoosterRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "rooster-idle";

    // The pose a presentation asks for.
    static std::string poseName(const RoosterPresentation& shown);
    // Every pose its states ask for.
    static const std::vector<std::string>& allStems();
    // The poses whose size sets the shared canvas, best first.
    static const std::vector<std::string>& canvasStems();
    // The shared canvas: the size of the first canvas pose that resolves, else 104 × 80; measured once.
    static QSizeF sharedPoseCanvas();

    // Without arguments the process's art and canvas.
    explicit PixelArtRoosterRenderer(ReadyImage readyImage = {}, std::optional<QSizeF> canvas = {});
    void draw(QPainter& painter, const RoosterPresentation& shown, const QRectF& rect) const override;

    // The vector stand-in, in view coordinates from the bottom-left corner (y up): the body and head
    // ovals bob by 3 sin(2π phase) while running; a bucket in the feed-bucket gag, a beam in the blast.
    static void drawPlaceholder(QPainter& painter, const RoosterPresentation& shown, const QRectF& rect);

private:
    ReadyImage readyImage_;
    std::optional<QSizeF> canvas_;
};

}  // namespace glimmets
