#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

class KeyboardDuckTypingReactionController;

// Tells the typing reactions when a desktop duck is put away, so that the last one takes the keyboard
// observer with it.
class KeyboardDuckHostCompanion final : public GlimmetHostCompanion {
public:
    explicit KeyboardDuckHostCompanion(KeyboardDuckTypingReactionController& reactions) : reactions_(reactions) {}

    void hostDidPutAway(GlimmetWindowController& host) override;

private:
    KeyboardDuckTypingReactionController& reactions_;
};

}  // namespace glimmets
