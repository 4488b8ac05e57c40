#pragma once

#include "Foundation/PreferencesSuite.h"

#include <string>
#include <string_view>

namespace glimmets {

// A bobblehead's own switches in the standard preferences: "glimmet." + species id + "." + suffix,
// without the app's key prefix. The ambient bobble and the click track are off until they hold true;
// the screen-pointer bobble, the reactions to typing and to nearby windows and the idle surprise are on
// unless something else is stored.
struct VodizadaBobbleheadPreferenceKeys {
    static constexpr std::string_view ambientBobbleSuffix = "ambient-bobble";
    static constexpr std::string_view screenPointerBobbleSuffix = "screen-pointer-bobble";
    static constexpr std::string_view clickTrackSuffix = "click-track";
    static constexpr std::string_view reactToTypingSuffix = "react-to-typing";
    static constexpr std::string_view reactToNearbyWindowsSuffix = "react-to-nearby-windows";
    static constexpr std::string_view idleSurpriseSuffix = "idle-surprise";

    std::string ambientBobble;
    std::string screenPointerBobble;
    std::string clickTrack;
    std::string reactToTyping;
    std::string reactToNearbyWindows;
    std::string idleSurprise;

    static std::string key(std::string_view speciesID, std::string_view suffix);
    static VodizadaBobbleheadPreferenceKeys make(std::string_view speciesID);

    bool operator==(const VodizadaBobbleheadPreferenceKeys&) const = default;
};

namespace VodizadaBobbleheadPreferences {

// Absent means on; anything stored is read as a bool.
bool readOn(const PreferencesSuite& defaults, std::string_view key);
// The stored bool; absent means off.
bool readOff(const PreferencesSuite& defaults, std::string_view key);

}  // namespace VodizadaBobbleheadPreferences

// The reading of a species' screen-pointer switch in a preferences suite.
namespace BobbleheadScreenPointerStore {

bool isEnabled(std::string_view speciesID, const PreferencesSuite& defaults);

}  // namespace BobbleheadScreenPointerStore

}  // namespace glimmets
