#pragma once

#include "Interactions/MicroScenes/MicroScenePanels.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace glimmets {

class GlimmetDisplayClock;
class GlimmetDisplayClockClient;
class GlimmetPanel;
class MicroSceneCoordinator;

// What a scene shown in a panel of its own on the display clock is handed by whoever sets it up: the
// coordinator that drives it, its art, panel and canvas (a widget with the `commands` it paints).
template <class Art, class Canvas>
struct MicroSceneClockStage {
    std::weak_ptr<MicroSceneCoordinator> clockHost;
    std::optional<Art> art;
    std::unique_ptr<GlimmetPanel> panel;
    QPointer<Canvas> canvas;
    bool reducedMotion = false;

protected:
    // Off the clock, the panel opaque and out, the canvas empty, reduced motion off. Art, panel and canvas
    // stay.
    void takeDown(GlimmetDisplayClock& clock, GlimmetDisplayClockClient& scene) {
        MicroScenePanels::takeDown(clock, scene, panel.get());
        if (canvas) canvas->commands.clear();
        reducedMotion = false;
    }
};

}  // namespace glimmets
