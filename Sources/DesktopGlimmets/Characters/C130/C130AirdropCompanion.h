#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "World/GlimmetReleaseCaptureOutcome.h"

#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

class C130Flyby;
class GlimmetRoster;
class GlimmetWindowController;

// The airdrop of one parked C130: the Paratrooper let go over the plane is taken aboard, the plane takes
// off as a flyby in the direction it faces, the Paratrooper jumps on the way and the plane comes back to
// its spot when the flyby has left the screen. Putting the plane away or its host going ends the flyby.
// Main thread only.
class C130AirdropCompanion final : public GlimmetHostCompanion {
public:
    ~C130AirdropCompanion() override;

    static C130AirdropCompanion& attachTo(GlimmetWindowController& plane);
    // Fills the roster's airdrop release capture: a released Paratrooper whose panel overlaps a parked,
    // visible, free C130 without a flyby is taken aboard the first such plane.
    static void installIn(GlimmetRoster& roster);
    static GlimmetReleaseCaptureOutcome offerRelease(GlimmetWindowController& released,
                                                     const std::vector<GlimmetWindowController*>& live);

    // Hides both panels and starts the flyby from the parked origin over the main screen's visible frame
    // (else the plane's screen); false, and nothing happens, when a flyby runs, the plane is no C130 or
    // there is no screen.
    bool beginC130Airdrop(GlimmetWindowController& plane, GlimmetWindowController& paratrooper);
    // The Paratrooper jumps from the plane: his panel starts at the point, kept on screen, and shows.
    static void presentParatrooperAirdrop(GlimmetWindowController& paratrooper, DesktopPoint at);
    // The plane parks where it stood and shows again.
    void finishC130AirdropRestorePlane(GlimmetWindowController& plane);

    C130Flyby* flyby() const { return flyby_.get(); }
    std::optional<DesktopPoint> parkedOrigin() const { return parkedOrigin_; }

    // GlimmetHostCompanion
    void hostDidPutAway(GlimmetWindowController&) override;

private:
    void flybyFinished(const std::weak_ptr<GlimmetWindowController>& plane);

    std::unique_ptr<C130Flyby> flyby_;
    std::optional<DesktopPoint> parkedOrigin_;
    std::weak_ptr<GlimmetWindowController> paratrooper_;
    bool paratrooperJumped_ = false;
};

}  // namespace glimmets
