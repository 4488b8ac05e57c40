#pragma once

#include "Characters/Circus/ClownPresentation.h"
#include "Interactions/Circus/CircusActPanels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>

namespace glimmets {

class ClownBalloonReleaseHost;
class ClownModel;

// The clown's balloon: the balloon a clown lets go is shown at his hand once per release, however often
// his view is synced, and the Balloon dropped back on a clown's hand is taken back and put away. Not a
// roster coordinator: the clown's view sync and the release capture call it. Main thread only.
class ClownBalloonCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;
    using HostLookup = std::function<std::shared_ptr<ClownBalloonReleaseHost>()>;

    static constexpr DesktopSize balloonDesignSize{104, 80};
    static constexpr DesktopSize clownFallbackSize{104, 80};
    static constexpr double releaseDrop = 8;

    // `host` is asked before every release check; empty panels take the application's.
    explicit ClownBalloonCoordinator(HostLookup host, std::shared_ptr<CircusActPanels> panels = {});

    // The release check of one creature whose view was synced; nothing for anything but a clown.
    void process(Participant& clown);
    // The user let go of the Balloon; true when a clown took it back (it is then not thrown).
    bool tryReturnOnUserRelease(Participant& balloon, std::span<Participant* const> participants);
    // The clown is gone or unavailable: its next release counts afresh.
    void forget(const Participant& clown) { releaseHandled_.erase(clown.participantId()); }

    // Where the released balloon's panel starts: centred on the hand, 8 points below it.
    static DesktopPoint balloonOrigin(const DesktopRect& clownPanelFrame, std::optional<DesktopSize> clownContentSize,
                                      const ClownHandAnchor& hand, double pixelScale);

    bool isReleaseHandled(const Participant& clown) const { return releaseHandled_.contains(clown.participantId()); }

private:
    HostLookup host_;
    std::shared_ptr<CircusActPanels> panels_;
    std::set<std::uint64_t> releaseHandled_;  // participant ids
};

}  // namespace glimmets
