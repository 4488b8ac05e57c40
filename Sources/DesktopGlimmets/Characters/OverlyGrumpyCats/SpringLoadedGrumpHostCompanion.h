#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetAccessibilitySettings;
class SpringLoadedGrumpModel;

// The system's reduce-motion setting as the grumps' hosts read it every frame: sampled from the shared
// accessibility reader at most once a second, so that no frame waits on the desktop's settings.
class SpringLoadedGrumpReducedMotion {
public:
    static constexpr double refreshInterval = 1.0;

    // `settings` is read when the cached value is older than the refresh interval on `clock` (seconds).
    SpringLoadedGrumpReducedMotion(std::function<std::shared_ptr<const GlimmetAccessibilitySettings>()> settings,
                                   std::function<double()> clock);

    bool reduceMotion();

    // The app's sampler, over GlimmetAccessibilitySettings::shared() and the monotonic clock.
    static SpringLoadedGrumpReducedMotion& shared();

private:
    std::function<std::shared_ptr<const GlimmetAccessibilitySettings>()> settings_;
    std::function<double()> clock_;
    std::optional<double> sampledAt_;
    bool value_ = false;
};

// Per frame, before the model steps: the reduce-motion setting and the per-species switches from the
// standard preferences go into the grump's model. When the panel is placed: limits that let the empty room
// beside and above the rig leave the screen while the rig itself stays on it above the floor.
class SpringLoadedGrumpHostCompanion final : public GlimmetHostCompanion {
public:
    explicit SpringLoadedGrumpHostCompanion(SpringLoadedGrumpReducedMotion& reducedMotion);

    void pushSettings(GlimmetWindowController& host) override;
    std::optional<GlimmetPlayfieldLimits> playfieldLimits(const GlimmetWindowController& host, DesktopSize size,
                                                          const DesktopRect& visible, double floorY) const override;

private:
    // The preference keys of one species, made once.
    struct Keys {
        std::string speciesID;
        std::array<std::string, 13> values;
    };
    const Keys& keysFor(SpringLoadedGrumpIdentity identity);

    SpringLoadedGrumpReducedMotion& reducedMotion_;
    std::optional<Keys> keys_;
};

}  // namespace glimmets
