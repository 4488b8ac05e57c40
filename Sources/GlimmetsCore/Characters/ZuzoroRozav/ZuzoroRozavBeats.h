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
    // The beat reported before any beat ran, and the fallback of an empty ambient choice.
    int firstBeat = 0;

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

}  // namespace ZuzoroRozavBeats

}  // namespace glimmets
