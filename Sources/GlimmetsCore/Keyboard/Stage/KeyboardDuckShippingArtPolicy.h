#pragma once

#include "KeyboardDuckActionLibrary.h"

#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

struct KeyboardDuckShippingArtResolution {
    KeyboardDuckActionID actionID = KeyboardDuckActionID::idleReady;
    std::string stem;
    bool usedFallback = false;

    bool operator==(const KeyboardDuckShippingArtResolution&) const = default;
};

// The sheet a shipped build draws an action with: its production art when that is there, else the
// always-present fallback, else the idle sheet. Candidate art is never used here.
namespace KeyboardDuckShippingArtPolicy {

// `productionAvailable` says whether art for a stem can be loaded; it is asked at most twice, about the
// production stem first.
KeyboardDuckShippingArtResolution resolve(KeyboardDuckActionID actionID,
                                          const std::function<bool(std::string_view)>& productionAvailable);

}  // namespace KeyboardDuckShippingArtPolicy

}  // namespace glimmets
