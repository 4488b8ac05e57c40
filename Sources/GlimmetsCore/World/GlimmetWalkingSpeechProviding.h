#pragma once

#include <optional>
#include <string>

namespace glimmets {

// A behaviour model that can speak while it walks; its context menu toggles the speech and its
// host shows the line in a bubble above the creature.
class GlimmetWalkingSpeechProviding {
public:
    virtual ~GlimmetWalkingSpeechProviding() = default;
    virtual bool isWalkingSpeechEnabled() const = 0;
    // The line to show now; no value hides the bubble.
    virtual std::optional<std::string> walkingSpeechText() const = 0;
    virtual void setWalkingSpeechEnabled(bool enabled) = 0;
};

}  // namespace glimmets
