#pragma once

namespace glimmets {

// A behaviour model whose context menu offers a "Lounge" toggle: while it is on the creature stays in
// its lounging pose until the user turns it off.
class GlimmetLoungeToggling {
public:
    virtual ~GlimmetLoungeToggling() = default;
    virtual bool isLoungeToggleOn() const = 0;
    virtual void setLoungeEnabled(bool enabled) = 0;
};

}  // namespace glimmets
