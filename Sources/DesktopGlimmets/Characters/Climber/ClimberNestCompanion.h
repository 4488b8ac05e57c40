#pragma once

#include "Characters/Climber/ClimberNest.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

class ClimberModel;

// The spider's web and brood beside its host: after every movement pass it tells the model which screen
// edges the spider touches and shows the web in the target corner while the spider spins or cocoons;
// every frame it is not dragged the brood trails it. A grab, put-away or the host going take both away.
class ClimberNestCompanion final : public GlimmetHostCompanion {
public:
    // Within this many points of a side of the visible frame the spider touches it.
    static constexpr double edgeSlop = 24;

    explicit ClimberNestCompanion(std::optional<QImage> webArt = std::nullopt);
    ~ClimberNestCompanion() override;

    static ClimberNestCompanion& attachTo(GlimmetWindowController& spider);

    const ClimberWeb& nestWeb() const { return web_; }
    const ClimberBrood& brood() const { return brood_; }

    // GlimmetHostCompanion
    void afterFramePass(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) override;
    void frameTail(GlimmetWindowController& host, double deltaTime, GlimmetFrameTailPhase phase) override;
    void hostDidGrab(GlimmetWindowController&) override { putAwayNest(); }
    void hostDidPutAway(GlimmetWindowController&) override { putAwayNest(); }

    // The edge report and the web, for the panel at the origin and size (what the movement pass wrote).
    void reportClimberEdges(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size);

private:
    void putAwayNest();

    ClimberWeb web_;
    ClimberBrood brood_;
};

}  // namespace glimmets
