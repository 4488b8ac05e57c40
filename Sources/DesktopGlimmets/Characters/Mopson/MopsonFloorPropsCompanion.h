#pragma once

#include "Characters/Mopson/MopsonFloorProps.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

class MopsonModel;

// Mopson's floor props beside his host: before every step the model hears where his panel and its screen
// are, after every step (dragged and window-peeking too) the prop panels follow the model's list, and a
// click on the dust assist lets the model accept the help and shows the outcome at once. Put-away and
// the host going close the panels.
class MopsonFloorPropsCompanion final : public GlimmetHostCompanion {
public:
    explicit MopsonFloorPropsCompanion(GlimmetWindowController& host,
                                       MopsonFloorPropView::ReadyImage readyImage = {});
    static MopsonFloorPropsCompanion& attachTo(GlimmetWindowController& host);

    MopsonFloorProps& props() { return props_; }

    // Syncs the prop panels with the host's model now.
    void syncProps(GlimmetWindowController& host);

    // GlimmetHostCompanion
    void beforeStep(GlimmetWindowController& host, DesktopSize onscreenSize) override;
    void frameTail(GlimmetWindowController& host, double deltaTime, GlimmetFrameTailPhase phase) override;
    void hostDidPutAway(GlimmetWindowController&) override { props_.dismiss(); }

private:
    MopsonFloorProps props_;
};

}  // namespace glimmets
