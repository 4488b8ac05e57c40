#pragma once

#include "Companion/TuckitCareState.h"
#include "Companion/TuckitClock.h"
#include "Companion/TuckitSystemSnapshot.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

// What the companion app's three system actions (feed, show, put away) do to the stored state: given
// what is stored, the next values and which of them to write back. Writing is the caller's business.
namespace TuckitAppIntentMutations {

enum class Action { feed, showGlimmet, putAwayGlimmet };
inline constexpr std::array<Action, 3> allActions{Action::feed, Action::showGlimmet, Action::putAwayGlimmet};

std::string_view rawValue(Action action);
// Exactly "feed", "showGlimmet" or "putAwayGlimmet"; anything else (other capitals too) is none.
std::optional<Action> actionFromRawValue(std::string_view raw);

struct Context {
    std::optional<TuckitCareState> care;
    bool isGlimmetVisible = true;
    std::optional<TuckitSystemSnapshot> snapshot;

    bool operator==(const Context&) const = default;
};

struct Outcome {
    std::optional<TuckitCareState> care;
    bool shouldPersistCare = false;
    bool isGlimmetVisible = true;  // written with the snapshot's visibility; no flag of its own
    std::optional<TuckitSystemSnapshot> snapshot;
    bool shouldPersistSnapshot = false;

    bool operator==(const Outcome&) const = default;
};

// Feed: decay, feed, keep the care state and a fresh "paratrooper" snapshot, not active. Show and put
// away: a snapshot from the stored care state (which stays as stored), else the stored snapshot cleaned
// up, else only the flag. Reads the clock and the species catalogue, nothing else; a null clock reads
// the system clock.
Outcome apply(Action action, const Context& context, const TuckitCareTuning& tuning,
              std::shared_ptr<TuckitClock> clock);

}  // namespace TuckitAppIntentMutations

}  // namespace glimmets
