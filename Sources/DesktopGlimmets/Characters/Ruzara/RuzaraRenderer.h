#pragma once

#include "Characters/Ruzara/RuzaraModel.h"
#include "Runtime/Rendering/GlimmetInteractiveEyePixelBuilder.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What Ruzara's view hands its renderer for one frame.
struct RuzaraDrawContext {
    RuzaraState state = RuzaraState::idle;
    double facing = 1;  // below 0 faces left
    bool eyesClosed = false;
    int walkFrame = 0;
    RuzaraAction activeAction = RuzaraAction::powerCharge;
    GlimmetInteractiveEyeGaze gaze = GlimmetInteractiveEyeGaze::center;
    RuzaraConjurationPresentation conjuration;

    bool operator==(const RuzaraDrawContext&) const = default;
};

// Draws Ruzara into a view's bounds (Qt coordinates, y down), pixel-exact.
class RuzaraRenderer {
public:
    virtual ~RuzaraRenderer() = default;
    // Whether the renderer can draw the idle pose looking left, right, up and down.
    virtual bool supportsInteractiveEyeKit() const = 0;
    virtual void draw(QPainter& painter, const RuzaraDrawContext& context, const QRectF& rect) const = 0;
};

// A grey figure of ovals, squashed in the air; closed eyes are two short strokes.
class PlaceholderRuzaraRenderer final : public RuzaraRenderer {
public:
    static double squash(RuzaraState state);
    bool supportsInteractiveEyeKit() const override { return false; }
    void draw(QPainter& painter, const RuzaraDrawContext& context, const QRectF& rect) const override;
};

// Ruzara from his frames (facing right), with the conjured object and its effects in the gutter and
// the idle pose's gaze variants cut from "ruzara-idle". Frames are only ever taken ready; a missing
// one falls back to "ruzara-idle", and without that the placeholder draws.
class PixelArtRuzaraRenderer final : public RuzaraRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    using GazeImages = std::map<GlimmetInteractiveEyeGaze, PixelArtImageRef>;
    static constexpr const char* idleStem = "ruzara-idle";

    // Every stem the renderer may draw: the states' frames, the actions, reactions, effects, objects and
    // the banana frames.
    static const std::vector<std::string>& poseNames();
    // The frames whose presence picks this renderer.
    static const std::vector<std::string>& requiredStems();
    // The pixel size of the first pose that exists, else 104 × 80; computed once.
    static QSizeF sharedPoseCanvas();
    // The two eye sockets of the idle frame (x from the left, y from the bottom row).
    static const std::vector<GlimmetInteractiveEyeSocket>& eyeSockets();
    static std::string walkStem(int walkFrame);

    // Without a lookup the process's art (ready images only); the canvas then is `sharedPoseCanvas()`.
    explicit PixelArtRuzaraRenderer(ReadyImage readyImage = {}, std::optional<QSizeF> canvas = std::nullopt);

    bool supportsInteractiveEyeKit() const override;
    void draw(QPainter& painter, const RuzaraDrawContext& context, const QRectF& rect) const override;

    PixelArtImageRef actionImage(RuzaraAction action) const;
    PixelArtImageRef reactionImage(RuzaraConjurationReaction reaction) const;
    PixelArtImageRef effectImage(RuzaraConjurationFX effect) const;
    PixelArtImageRef objectImage(RuzaraConjurationObject object) const;
    // The gaze variants, once the idle frame is ready (left, right, up, down and center).
    const GazeImages& gazeImages() const;
    // The body image for a context after facing: a left-facing figure's left and right gazes swap,
    // since the frame is mirrored. Null when not even the idle frame is ready.
    PixelArtImageRef bodyImage(const RuzaraDrawContext& context) const;

    // Where the body, the object and the effect go in `rect` (Qt coordinates, before mirroring).
    static QRectF bodyRect(const RuzaraDrawContext& context, const QRectF& rect);
    static QRectF effectRegion(RuzaraConjurationFX effect, const QRectF& rect);
    static QRectF objectRegion(const QRectF& rect);

private:
    struct GazeKit {
        GazeImages images;
        bool resolved = false;
    };

    PixelArtImageRef image(std::string_view stem) const;
    PixelArtImageRef personalityImage(const RuzaraDrawContext& context) const;
    void drawConjurationOverlays(QPainter& painter, const RuzaraConjurationPresentation& conjuration,
                                 const QRectF& rect) const;

    ReadyImage readyImage_;
    std::optional<QSizeF> canvas_;
    std::shared_ptr<GazeKit> gazeKit_;
    PlaceholderRuzaraRenderer fallback_;
};

}  // namespace glimmets
