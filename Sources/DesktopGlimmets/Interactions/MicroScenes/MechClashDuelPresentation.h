#pragma once

#include "Interactions/MicroScenes/MechClashDuelTimeline.h"
#include "Interactions/MicroScenes/MicroSceneClockStage.h"
#include "Runtime/Core/GlimmetDisplayClock.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetPanel;
class MicroSceneCoordinator;

// One frame of the duel's art; drawn at a scene point, its anchor (image pixels) lands on the point.
struct MechFrame {
    QImage image;
    QPointF anchor;
};

// One image to paint, in the 256 × 256 scene space (x right, y down); without a size it is drawn at its
// own pixel size.
struct MechClashDrawCommand {
    QImage image;
    QPointF topLeft;
    std::optional<QSizeF> destSize;
};

// The duel's art as whoever sets a duel up brings it: the arena, each mech's frames by pose name and the
// frames of the projectiles and effects.
struct MechClashDuelArt {
    using Frames = std::vector<MechFrame>;

    QImage arena;
    std::map<std::string, Frames, std::less<>> vanguard;
    std::map<std::string, Frames, std::less<>> bulwark;
    Frames pulse;
    Frames cannon;
    Frames impact;
    Frames bladeTrail;
    Frames sparkBurst;
    Frames muzzleFlash;
    Frames dashTrail;
    Frames dustPuff;
    Frames smokePuff;

    // What to paint for the sample, back to front.
    std::vector<MechClashDrawCommand> commands(const MechClashDuelSample& sample, bool showProjectile,
                                               bool reducedMotion) const;
    // The pose's frames (else the "idle" ones) at the pose tick; none for an empty list.
    const MechFrame* frame(const std::map<std::string, Frames, std::less<>>& mech, MechClashDuelPose pose, int tick) const;
    const MechFrame* projectileFrame(const MechClashDuelSample& sample) const;
    static QPointF projectilePoint(const MechClashDuelSample& sample);
    // How far the tick lies in the unbroken run of its phase, 0 … 1.
    static double phaseFraction(int tick, MechClashDuelPhase phase);
};

// Paints the commands scaled from the scene space to its width, with hard pixels.
class MechClashDuelCanvas final : public QWidget {
public:
    MechClashDuelCanvas();

    std::vector<MechClashDrawCommand> commands;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows the mech duel in a panel of its own; no creature takes part. While a duel runs it is a client
// of the display clock and hands each frame's step to the coordinator, which feeds the progress back.
// Art, panel and canvas come from whoever sets a duel up. Main thread only.
class MechClashDuelPresentation final : public GlimmetDisplayClockClient,
                                        public MicroSceneClockStage<MechClashDuelArt, MechClashDuelCanvas> {
public:
    explicit MechClashDuelPresentation(GlimmetDisplayClock& clock);
    ~MechClashDuelPresentation() override;

    // Nothing without art, canvas and panel. `elapsed` is not used.
    void update(double progress, double elapsed);
    // Off the clock, the panel opaque and out, the canvas empty, reduced motion off. Art, panel and
    // canvas stay.
    void dismiss();
    void displayClockTick(double deltaTime) override;

private:
    GlimmetDisplayClock& clock_;
};

}  // namespace glimmets
