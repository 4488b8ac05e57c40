#pragma once

#include <functional>
#include <optional>
#include <span>

namespace glimmets {

// A Zuzoro Rozav beat as the shared model sees it: the index of the species' action (its case
// order) and how long it plays.
struct ZuzoroRozavAmbientEntry {
    int beat = 0;
    int weight = 0;
};

// A long pose (a rest or a sleep): a timed way in, a hold of a drawn length, a timed way out. A
// species without a way in goes straight to the hold; without a way out, straight back to its feet.
struct ZuzoroRozavLongPose {
    // The beat that starts the pose instead of playing in the action state; none below 0.
    int beat = -1;
    // The way in, frame by frame (the pose shows these frames, then the hold's, then the way out's).
    std::span<const double> enterFrameDurations;
    double exitDuration = 0;

    double enterDuration() const;
};

// When an idle that follows a wander may turn into an ambient beat.
enum class ZuzoroRozavAmbientOffer {
    // Only once the cooldown has run out, and only when the activity policy offers a chance; nothing
    // is drawn otherwise.
    afterCooldown,
    // The policy is asked and one random number drawn at every such idle end, also during the cooldown.
    atEveryIdleEnd,
    // Personality poses: every idle end counts, and a beat is due on every n-th of them (the table's
    // `everyNthIdle` scaled by the activity policy) once the cooldown has run out. Stand-still neither
    // freezes the idle clock nor stops a beat, it only keeps the creature from walking; a walk has no
    // length of its own; every beat, manual ones too, restarts the cooldown and is remembered by the
    // no-repeat rule, and ends in idle.
    everyNthIdleEnd,
};

// The beats of one species, as static tables the species provides.
struct ZuzoroRozavBeatTable {
    // Seconds of playback, by beat index.
    std::span<const double> playbackDurations;
    // The beats offered in the context menu and accepted by a manual start.
    std::span<const int> manualRoster;
    // The weighted beats an idle may turn into, in roster order.
    std::span<const ZuzoroRozavAmbientEntry> ambientRoster;
    // The frame a beat shows `time` seconds into its playback.
    int (*frameAt)(int beat, double time) = nullptr;
    // The beat reported before any beat ran, and the fallback of an empty ambient choice unless
    // `ambientFallback` names another.
    int firstBeat = 0;
    ZuzoroRozavLongPose longPose = {};
    ZuzoroRozavAmbientOffer ambientOffer = ZuzoroRozavAmbientOffer::afterCooldown;
    // The authored stride of `everyNthIdleEnd`.
    int everyNthIdle = 1;
    // Frames of the walk cycle.
    int walkFrameCount = 6;
    std::optional<int> ambientFallback = std::nullopt;
    // The frame shown outside beats and long poses; none: the current beat's frame at its clock.
    std::optional<int> frameOutsideBeats = std::nullopt;
    // The beat a click plays; none: a click does nothing.
    std::optional<int> clickBeat = std::nullopt;
    // The frames a held creature dangles through, each shown for the tuning's grabbed frame duration.
    int grabbedFrameCount = 1;

    bool isManual(int beat) const;
    double playbackDuration(int beat) const;
};

namespace ZuzoroRozavBeats {

// A random unit as the models read it: non-finite counts as 0, the rest is clamped below 1.
double cleanedUnit(double unit);

// The weighted choice of the next ambient beat, never `excluding` (the last ambient beat).
int selectAmbient(std::span<const ZuzoroRozavAmbientEntry> roster, std::optional<int> excluding, double unit,
                  int fallback);

// The frame index of a sequence of frame durations at `time`: the first cumulative bound above the
// time, the last frame from the last bound on.
int sequenceFrame(std::span<const double> frameDurations, double time);

// The same walked by subtraction: the first frame whose duration is greater than what is left of the
// time, the last frame at or past the end. A negative or NaN time counts as 0.
int timedFrame(std::span<const double> frameDurations, double time);

// The durations added in order, starting from 0.
constexpr double summed(std::span<const double> durations) {
    double sum = 0;
    for (double duration : durations) sum += duration;
    return sum;
}

}  // namespace ZuzoroRozavBeats

}  // namespace glimmets
