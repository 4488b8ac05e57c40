#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "VodizadaBobbleheadPreferences.h"

#include <functional>
#include <string_view>

namespace glimmets {

// Pushes a bobblehead's settings into its model every shown frame, in this order: the desktop's
// reduced motion, the ambient bobble, the screen-pointer bobble and the click track, each read from
// the standard preferences under the species' keys. The model ignores unchanged values, so a steady
// frame changes nothing.
class VodizadaBobbleheadSettingsCompanion final : public GlimmetHostCompanion {
public:
    using ReducedMotion = std::function<bool()>;

    // `reducedMotion` answers the stored desktop setting (the shared snapshot by default).
    explicit VodizadaBobbleheadSettingsCompanion(std::string_view speciesID, ReducedMotion reducedMotion = nullptr);

    void pushSettings(GlimmetWindowController& host) override;

    const VodizadaBobbleheadPreferenceKeys& keys() const { return keys_; }

private:
    VodizadaBobbleheadPreferenceKeys keys_;
    ReducedMotion reducedMotion_;
};

}  // namespace glimmets
