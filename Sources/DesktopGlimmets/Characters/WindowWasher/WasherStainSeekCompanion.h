#pragma once

#include "Characters/WindowWasher/WasherSplash.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <optional>

namespace glimmets {

class WindowWasherModel;

// The Window Washer's stain seek on his host. While Slime stains are on the desktop his step is replaced:
// he floats straight toward the nearest stain at 96 pt/s, and once it is within his reach (or the screen's
// edge stops him) he stays still for the wipe, with a splash over the stain. At the wipe's end the stains
// under it and under his reach are gone, and a washer left above the floor drops to it. He is stepped
// every frame while he seeks or wipes.
class WasherStainSeekCompanion final : public GlimmetHostCompanion {
public:
    static constexpr double seekSpeed = 96;
    static constexpr double aimPadding = 28;
    static constexpr double coreWipePadding = 16;
    static constexpr double displayWipePadding = 8;
    static constexpr double bodyWipePadding = 48;

    // Attaches the seek to a washer's host once; without resources the splash asks the process's ledger.
    static WasherStainSeekCompanion& of(GlimmetWindowController& washerHost,
                                        GlimmetOverlayResources* splashResources = nullptr);

    explicit WasherStainSeekCompanion(GlimmetOverlayResources* splashResources = nullptr)
        : splash_(splashResources) {}

    const WasherSplash& splash() const { return splash_; }
    // The stain being wiped (its core frame), if any.
    const std::optional<DesktopRect>& pendingWipe() const { return pendingWipe_; }

    bool requiresRealtimeStep(const GlimmetWindowController& host) const override;
    std::optional<DesktopPoint> movementOverride(GlimmetWindowController& host, double deltaTime) override;
    void didStep(GlimmetWindowController&) override { splash_.tick(); }
    void hostDidGrab(GlimmetWindowController&) override { pendingWipe_.reset(); }
    void hostDidPutAway(GlimmetWindowController& host) override;

private:
    static WindowWasherModel* washerOf(const GlimmetWindowController& host);
    bool mayWipe(const GlimmetWindowController& host, const WindowWasherModel& washer) const;
    DesktopPoint startWipe(GlimmetWindowController& host, WindowWasherModel& washer, const DesktopRect& core,
                           const DesktopRect& display);
    void finishWipe(GlimmetWindowController& host, WindowWasherModel& washer);

    WasherSplash splash_;
    std::optional<DesktopRect> pendingWipe_;
    std::optional<DesktopRect> pendingDisplay_;
};

}  // namespace glimmets
