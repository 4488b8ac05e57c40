#pragma once

#include "Characters/Mopson/MopsonTuning.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// The nine values Mopson's view copies from his model and draws.
struct MopsonPresentation {
    MopsonState state = MopsonState::idle;
    double facing = 1;
    bool eyesClosed = false;
    int walkFrame = 0;
    MopsonActionClip actionClip = MopsonActionClip::inspect;
    int actionClipFrame = 0;
    MopsonDuckGagPhase gagPhase = MopsonDuckGagPhase::notice;
    MopsonIncidentKind incidentKind = MopsonIncidentKind::dustBunny;
    MopsonIncidentPhase incidentPhase = MopsonIncidentPhase::notice;

    bool operator==(const MopsonPresentation&) const = default;
};

// Draws Mopson into a view's bounds (Qt coordinates, y down). An inactive painter draws nothing.
class MopsonRenderer {
public:
    virtual ~MopsonRenderer() = default;
    virtual void draw(QPainter& painter, const MopsonPresentation& shown, const QRectF& rect) const = 0;
};

// A blue rounded body that tilts with the walk and squashes in the air; a closed eye is a short line.
class PlaceholderMopsonRenderer final : public MopsonRenderer {
public:
    static constexpr double walkTilt = 0.03;  // radians
    static double squash(MopsonState state);
    void draw(QPainter& painter, const MopsonPresentation& shown, const QRectF& rect) const override;
};

// His frames, facing right, fitted whole into the bounds and standing on the bottom edge; a frame not
// ready yet shows "mopson-idle", and without that the placeholder.
class PixelArtMopsonRenderer final : public MopsonRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;
    static constexpr const char* idleStem = "mopson-idle";

    // The frame a presentation asks for first; empty for an idle Mopson with open eyes (the idle itself).
    static std::string frameStem(const MopsonPresentation& shown);
    static const char* duckGagStem(MopsonDuckGagPhase phase);
    // Every frame the states can ask for, the idle first.
    static const std::vector<std::string>& allStems();
    // The four frames whose presence picks this renderer.
    static const std::vector<std::string>& requiredStems();

    // Without a lookup the process's art.
    explicit PixelArtMopsonRenderer(ReadyImage readyImage = {});
    void draw(QPainter& painter, const MopsonPresentation& shown, const QRectF& rect) const override;

private:
    PixelArtImageRef duckGagImage(MopsonDuckGagPhase phase) const;

    ReadyImage readyImage_;
    PlaceholderMopsonRenderer fallback_;
};

}  // namespace glimmets
