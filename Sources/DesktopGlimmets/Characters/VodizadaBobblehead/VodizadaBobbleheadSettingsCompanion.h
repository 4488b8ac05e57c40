#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "VodizadaBobbleheadPreferences.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace glimmets {

class BobbleheadTypingActivityHub;

// Pushes a bobblehead's settings into its model every shown frame, in this order: the desktop's
// reduced motion, the ambient bobble, the screen-pointer bobble, the click track, the reactions to
// typing and to nearby windows and the idle surprise, each read from the standard preferences under the
// species' keys (read again only after a change to the preferences); then it registers the model with
// the typing hub while typing is on and the panel shows, and takes it off otherwise (also when the toy
// is put away, hidden or leaves the clock). The model ignores unchanged values, so a steady frame
// changes nothing.
class VodizadaBobbleheadSettingsCompanion final : public GlimmetHostCompanion {
public:
    using ReducedMotion = std::function<bool()>;

    // `reducedMotion` answers the stored desktop setting (the shared snapshot by default); `typingHub`
    // is the application's hub when none is given.
    explicit VodizadaBobbleheadSettingsCompanion(std::string_view speciesID, ReducedMotion reducedMotion = nullptr,
                                                 BobbleheadTypingActivityHub* typingHub = nullptr);

    void pushSettings(GlimmetWindowController& host) override;
    void hostDidPutAway(GlimmetWindowController& host) override { untrack(host); }
    void hostDidSuppress(GlimmetWindowController& host) override { untrack(host); }
    void hostWillLeaveClock(GlimmetWindowController& host) override { untrack(host); }

    const VodizadaBobbleheadPreferenceKeys& keys() const { return keys_; }
    BobbleheadTypingActivityHub& typingHub() const;

private:
    void untrack(GlimmetWindowController& host);

    // The six settings as last read, and the suite and its change count they were read at.
    struct Read {
        const PreferencesSuite* suite = nullptr;
        std::uint64_t changeCount = 0;
        bool ambientBobble = false, screenPointerBobble = false, clickTrack = false, reactToTyping = false,
             reactToNearbyWindows = false, idleSurprise = false;
    };

    VodizadaBobbleheadPreferenceKeys keys_;
    ReducedMotion reducedMotion_;
    BobbleheadTypingActivityHub* typingHub_;
    std::optional<Read> read_;
};

}  // namespace glimmets
