#pragma once

#include "Characters/StickFighter/StickFighterModel.h"
#include "Interactions/MicroScenes/LowBridgeMicroSceneTimeline.h"

#include <QImage>

namespace glimmets {

// The four stick-figure frames of one ink (64 × 80).
struct LowBridgeActorFrames {
    QImage walkA;
    QImage walkB;
    QImage duckA;
    QImage duckB;

    static LowBridgeActorFrames make(StickFighterInk ink);
    const QImage& frame(LowBridgeMicroScenePose pose) const;
};

// The low-bridge scene's art, drawn in code once when made: the figure in both inks, the back and the
// front of the footbridge (180 × 110) and two frames of the dust puff (64 × 40). Main thread only.
class LowBridgePlaceholderArt {
public:
    static constexpr QSize actorSize{64, 80};
    static constexpr QSize bridgeSize{180, 110};
    static constexpr QSize dustSize{64, 40};

    LowBridgePlaceholderArt();

    const LowBridgeActorFrames& actors(StickFighterInk ink) const { return ink == StickFighterInk::red ? redActors : blackActors; }

    // The recipes, drawn y-up.
    static QImage actorImage(bool ducking, bool alternate, StickFighterInk ink);
    static QImage bridgeBackImage();
    static QImage bridgeFrontImage();
    static QImage dustImage(bool alternate);

    LowBridgeActorFrames blackActors;
    LowBridgeActorFrames redActors;
    QImage bridgeBack;
    QImage bridgeFront;
    QImage dust0;
    QImage dust1;
};

}  // namespace glimmets
