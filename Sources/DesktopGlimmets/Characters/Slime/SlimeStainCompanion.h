#pragma once

#include "Characters/Slime/SlimeStains.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <vector>

namespace glimmets {

class SlimeModel;

// The Slime's stains on its host: after every tick that moved the panel a due splat becomes a stain where
// the panel is, and the stain panels follow the model's list; a click pokes the model and the panels
// follow at once; put away, the panels close. It also answers for all Slimes on the desktop: the stains a
// washer may seek, and his wipes.
class SlimeStainCompanion final : public GlimmetHostCompanion {
public:
    // Attaches the stains to a Slime's host once.
    static SlimeStainCompanion& of(GlimmetWindowController& slimeHost);

    // The core frames of the stains of every shown Slime, in roster order.
    static std::vector<DesktopRect> stainFrames(const GlimmetWindowController& asking);
    // Wipes the stains every shown Slime has under the rectangle and syncs its panels.
    static void wipeStains(const GlimmetWindowController& asking, const DesktopRect& rect);

    // Matches the stain panels to the model now.
    void sync(GlimmetWindowController& host);
    // A click without a drag: the second in a row clears the stains.
    void poke(GlimmetWindowController& host);
    const SlimeStains& stains() const { return stains_; }

    void afterFramePass(GlimmetWindowController& host, DesktopPoint, DesktopSize) override;
    void hostDidPutAway(GlimmetWindowController&) override { stains_.dismiss(); }

    static SlimeModel* slimeOf(const GlimmetWindowController& host);

private:
    SlimeStains stains_;
};

}  // namespace glimmets
