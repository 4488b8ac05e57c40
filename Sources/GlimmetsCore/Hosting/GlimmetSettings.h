#pragma once

#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"

#include <optional>
#include <string_view>

namespace glimmets {

// The user's settings that creature hosts read, over the standard preferences suite. Values are read
// from the suite at every use, never cached.
class GlimmetSettings {
public:
    // Posted on the default notification centre, with the settings object, after a setting changed.
    static constexpr std::string_view didChange = "GrommleSettings.didChange";

    // Suffixes under the canonical "desktopglimmets." and the legacy "macgrommles." prefixes.
    static constexpr std::string_view pixelScaleKey = "settings.pixelScale";
    static constexpr std::string_view groundGravityEnabledKey = "settings.groundGravityEnabled";
    static constexpr std::string_view freePlaceEnabledKey = "settings.freePlaceEnabled";
    static constexpr std::string_view alwaysOnTopKey = "settings.alwaysOnTop";
    static constexpr std::string_view photoModeEnabledKey = "settings.photoModeEnabled";
    static constexpr std::string_view windowInteractionsEnabledKey = "settings.windowInteractionsEnabled";

    explicit GlimmetSettings(PreferencesSuite& defaults) : defaults_(defaults) {}

    PreferencesSuite& defaults() const { return defaults_; }

    // 1 or 2, read with the legacy fallback.
    double pixelScale() const;
    // Canonical and legacy keys; absent is false.
    bool groundGravityEnabled() const;
    // Absent in both places is true.
    bool alwaysOnTop() const;
    // Plain reads of the canonical key; absent is false.
    bool freePlaceEnabled() const;
    bool photoModeEnabled() const;
    bool windowInteractionsEnabled() const;

    // A stored number of 1.5 or more is 2; anything else, or nothing, is 1.
    static double clampedScale(const std::optional<PreferenceValue>& stored);

    // Posts `didChange` (writers of the keys above call it after writing).
    void notifyChanged() const;

private:
    PreferencesSuite& defaults_;
};

}  // namespace glimmets
