#pragma once

#include "Characters/Balloon/ClownBalloonReleaseHost.h"

#include <memory>
#include <string_view>

namespace glimmets {

class GlimmetCreatureStage;

// The released balloon on the application's creature stage: the Balloon creature, spawned when the
// table has none, rises from the origin unless it is out already. A model of another kind is left
// alone. Main thread only.
class ClownBalloonRelease final : public ClownBalloonReleaseHost {
public:
    static constexpr std::string_view balloonSpeciesId = "balloon";
    static constexpr DesktopSize fallbackSize{104, 80};
    static constexpr DesktopPoint releasedBalloonVelocity{0, 55};

    explicit ClownBalloonRelease(std::shared_ptr<GlimmetCreatureStage> stage) : stage_(std::move(stage)) {}
    // None without a stage.
    static std::shared_ptr<ClownBalloonReleaseHost> over(std::shared_ptr<GlimmetCreatureStage> stage);

    bool isBalloonOccupyingDesktop() override;
    void presentReleasedBalloon(DesktopPoint at) override;

private:
    std::shared_ptr<GlimmetCreatureStage> stage_;
};

}  // namespace glimmets
