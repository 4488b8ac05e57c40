#pragma once

namespace glimmets {

// A behaviour model with its own reaction to a click that did not start a drag (a blink, a faint,
// a poke, an action beat…).
class GlimmetClickReacting {
public:
    virtual ~GlimmetClickReacting() = default;
    // A guarded reaction is skipped while the creature is held by the magnet or dragged.
    virtual bool isClickReactionGuarded() const { return true; }
    // Plays the reaction; false when the model declined (busy, cooling down). The host re-applies the
    // model to the view after a reaction, and after every unguarded one whatever it answered.
    virtual bool reactToClick() = 0;
};

}  // namespace glimmets
