#pragma once

#include "Characters/SillyBillies/SillyBillyBaleEnsemble.h"
#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetInteractionParticipant;
class GlimmetRoster;
struct GlimmetHayBale;

// The hay-bale beat on the desktop: every world pass the live goats and bales go to the session as
// frames, and the step it answers is carried out on the goats (one faints, the others turn to look).
// Which goat, who looks and when are the session's. The goats' hook of the roster's world pass runs it
// right after the domino chain, before the roster's coordinators. Main thread only.
class SillyBillyBaleEnsembleCoordinator {
public:
    using ReducedMotion = std::function<bool()>;
    // The name of the screen holding the larger part of the frame, written into `name`; false when the
    // frame is on no screen.
    using ScreenName = std::function<bool(const DesktopRect& frame, std::string& name)>;

    static constexpr std::string_view fallbackDesktopID = "desktop";

    // Without readers, the desktop's reduce-motion setting and its screens.
    explicit SillyBillyBaleEnsembleCoordinator(ReducedMotion reducedMotion = {}, ScreenName screenName = {});

    // Fills the roster's goat hook, once per roster: every pass the domino chain (its step the uptime
    // since the last pass, clamped as a frame's), then the hay-bale beat.
    static void installIn(GlimmetRoster& roster);
    // The domino chain's step from two uptimes: 0 for the first pass, at most 0.05 s.
    static double frameStep(double previousUptime, double now);

    // `participants`: the live creatures not paused for a photo; `bales`: the live hay bales; `now`:
    // the system uptime in seconds.
    void tickFrame(std::span<GlimmetInteractionParticipant* const> participants,
                   const std::vector<GlimmetHayBale>& bales, double now);

    const SillyBillyBaleEnsembleSession& session() const { return session_; }
    // What the last pass told the session.
    const std::string& desktopID() const { return desktopID_; }
    const std::vector<SillyBillyBaleEnsemble::GoatFrame>& goatFrames() const { return goats_; }
    const std::vector<SillyBillyBaleEnsemble::BaleFrame>& baleFrames() const { return bales_; }

private:
    SillyBillyBaleEnsembleSession session_;
    ReducedMotion reducedMotion_;
    ScreenName screenName_;
    // Kept so that a warm pass does not allocate.
    std::vector<SillyBillyBaleEnsemble::GoatFrame> goats_;
    std::vector<SillyBillyBaleEnsemble::BaleFrame> bales_;
    std::string desktopID_;
};

}  // namespace glimmets
