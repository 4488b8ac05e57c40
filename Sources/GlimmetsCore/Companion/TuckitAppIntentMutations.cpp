/*
 * Works out, without writing anything, the state that each of the three system actions leaves.
 * apply() puts the system clock in place of a null one and dispatches. Feed runs the care model's
 * decay and feed, then builds a fresh snapshot from the result. Show and put away build a snapshot
 * from the stored care state if there is one, else from the normalized stored snapshot, else
 * return only the visibility. The persist flags in Outcome tell the caller which parts to store.
 */
#include "TuckitAppIntentMutations.h"

#include "Companion/TuckitCareModel.h"
#include "Companion/TuckitSystemSnapshotValidator.h"

#include <cmath>
#include <string>

namespace glimmets::TuckitAppIntentMutations {

namespace {

// Every snapshot built here carries this default species id, whatever the stored snapshot named.
const std::string defaultSpecies(TuckitSystemSnapshotValidator::defaultSpeciesId);

// Decays before feeding so the time since the last tick counts, then marks both the care state and
// the new snapshot for persisting.
Outcome feed(const Context& context, const TuckitCareTuning& tuning, const std::shared_ptr<TuckitClock>& clock) {
    TuckitCareModel model(context.care, tuning, clock);
    model.applyElapsedTime();
    model.feed();
    const TuckitCareState care = model.snapshot();
    // The stored snapshot is not consulted: its species and flags do not carry over.
    TuckitSystemSnapshot snapshot =
        TuckitSystemSnapshot::fromCare(care, tuning, clock, context.isGlimmetVisible, false, defaultSpecies);
    return Outcome{care, true, context.isGlimmetVisible, std::move(snapshot), true};
}

Outcome setVisibility(bool visible, const Context& context, const TuckitCareTuning& tuning,
                      const std::shared_ptr<TuckitClock>& clock, bool endSession) {
    // A temporary model decays only to report current meters; no care is returned and
    // shouldPersistCare is false.
    if (context.care) {
        TuckitCareModel model(context.care, tuning, clock);
        model.applyElapsedTime();
        TuckitSystemSnapshot snapshot;
        snapshot.speciesId = defaultSpecies;
        snapshot.hunger = model.hunger();
        snapshot.energy = model.energy();
        snapshot.happiness = model.happiness();
        snapshot.isHungry = model.isHungry();
        snapshot.isTired = model.isTired();
        snapshot.isSad = model.isSad();
        snapshot.unlockedStickerDazovov = model.unlockedStickerDazovov();
        snapshot.isGlimmetVisible = visible;
        // Showing marks the session active; putting away always ends it.
        snapshot.isSessionActive = visible && !endSession;
        snapshot.capturedAt = clock->now();
        // The stored care state stays as it was, undecayed.
        return Outcome{std::nullopt, false, visible, std::move(snapshot), true};
    }
    if (context.snapshot) {
        TuckitSystemSnapshot snapshot = TuckitSystemSnapshotValidator::normalize(*context.snapshot, clock->now());
        snapshot.isGlimmetVisible = visible;
        // Showing never makes a stored snapshot active.
        if (!visible || endSession) snapshot.isSessionActive = false;
        // A non-finite clock reading keeps whatever captured time normalize left.
        if (const double now = clock->now(); std::isfinite(now)) snapshot.capturedAt = now;
        return Outcome{std::nullopt, false, visible, std::move(snapshot), true};
    }
    // With neither care nor snapshot stored, only the visibility flag comes back and nothing is
    // marked for persisting.
    return Outcome{std::nullopt, false, visible, std::nullopt, false};
}

}  // namespace

std::string_view rawValue(Action action) {
    switch (action) {
        case Action::feed: return "feed";
        case Action::showGlimmet: return "showGlimmet";
        case Action::putAwayGlimmet: return "putAwayGlimmet";
    }
    // Reached only by a value outside the three enumerators.
    return "feed";
}

std::optional<Action> actionFromRawValue(std::string_view raw) {
    for (const Action action : allActions) {
        if (rawValue(action) == raw) return action;
    }
    return std::nullopt;
}

Outcome apply(Action action, const Context& context, const TuckitCareTuning& tuning, std::shared_ptr<TuckitClock> clock) {
    if (!clock) clock = std::make_shared<SystemTuckitClock>();
    switch (action) {
        case Action::feed: return feed(context, tuning, clock);
        case Action::showGlimmet: return setVisibility(true, context, tuning, clock, false);
        case Action::putAwayGlimmet: return setVisibility(false, context, tuning, clock, true);
    }
    // An out-of-range action value is treated as putting the Glimmet away.
    return setVisibility(false, context, tuning, clock, true);
}

}  // namespace glimmets::TuckitAppIntentMutations
