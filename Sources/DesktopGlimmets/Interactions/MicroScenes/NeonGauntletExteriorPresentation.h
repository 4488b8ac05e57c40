#pragma once

#include "Interactions/MicroScenes/MicroSceneClockStage.h"
#include "Interactions/MicroScenes/NeonGauntletExteriorTimeline.h"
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

// Where a still sprite stands: the size to draw it at (scene units) and its feet from its top-left.
struct NeonGauntletExteriorSpriteAnchor {
    QSizeF size;
    double feetX = 0;
    double feetY = 0;
    bool operator==(const NeonGauntletExteriorSpriteAnchor&) const = default;
};

struct NeonGauntletSprite {
    QImage image;
    NeonGauntletExteriorSpriteAnchor anchor;
};

// One image to paint in the 256 × 256 scene space (x right, y down), at a size, maybe mirrored.
struct NeonGauntletDrawCommand {
    QImage image;
    QPointF topLeft;
    QSizeF destSize;
    bool mirrorHorizontally = false;
};

// The street scene's art as whoever sets it up brings it; both brawlers share theirs.
struct NeonGauntletExteriorArt {
    using Stills = std::map<std::string, NeonGauntletSprite, std::less<>>;

    QImage background;
    std::vector<QImage> impactFrames;
    std::vector<std::optional<QImage>> runnerWalk;
    Stills runnerStills;
    std::vector<std::optional<QImage>> brawlerWalk;
    Stills brawlerStills;

    // What to paint for the sample, back to front.
    std::vector<NeonGauntletDrawCommand> commands(const NeonGauntletExteriorSample& sample) const;
    void appendRunner(const NeonGauntletExteriorSample& sample, std::vector<NeonGauntletDrawCommand>& commands) const;
    // The still of the pose; "punchWindup" and "recover" fall back to "guard".
    const NeonGauntletSprite* runnerSprite(std::string_view pose) const;
    // The cycle's slot for the tick (which may be empty); none for an empty cycle.
    static const std::optional<QImage>* walkFrame(const std::vector<std::optional<QImage>>& cycle, int tick);
    // Frame 0 on the first tick of each impact pair, frame 1 on the second; none off them.
    const QImage* impactFrame(int tick) const;
};

// Paints the commands at 2 or 3 times the scene size with hard pixels; a canvas that is not 512 or 768
// points square paints nothing.
class NeonGauntletExteriorCanvas final : public QWidget {
public:
    NeonGauntletExteriorCanvas();

    std::vector<NeonGauntletDrawCommand> commands;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows the Neon Gauntlet street scene in a panel of its own; no creature takes part. Like the mech
// duel it hands each display-clock frame to the coordinator while the scene runs. Main thread only.
class NeonGauntletExteriorPresentation final
    : public GlimmetDisplayClockClient,
      public MicroSceneClockStage<NeonGauntletExteriorArt, NeonGauntletExteriorCanvas> {
public:
    explicit NeonGauntletExteriorPresentation(GlimmetDisplayClock& clock);
    ~NeonGauntletExteriorPresentation() override;

    // Nothing without art and canvas; a missing panel does not matter. `elapsed` is not used.
    void update(double progress, double elapsed);
    void dismiss();
    void displayClockTick(double deltaTime) override;

private:
    // Past the end (or not finite) the last tick with its full movement.
    NeonGauntletExteriorSample sample(double progress) const;

    GlimmetDisplayClock& clock_;
};

}  // namespace glimmets
