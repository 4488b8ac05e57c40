/*
 * Builds the Guitar's two built-in profiles as function-local statics, so each cue list is
 * generated and sorted once on first use and the returned references stay valid. The intro repeats
 * a ten-slot table for three bars, with a fret, light, strumming and short strong accent cue per
 * slot, then adds loop-wide and recovery cues. The foundation is a literal list in four stages.
 * Both lists pass through sorted with cueOrder, so the order they are written in does not matter.
 */
#include "Characters/Guitar/GuitarProfiles.h"

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

using Section = VisualPerformanceSectionID;
using Intensity = VisualPerformanceIntensity;
using Strumming = VisualPerformanceStrumming;
using Accent = VisualPerformanceAccent;
using Fret = VisualPerformanceFretPosition;
using Light = VisualPerformanceStringLight;
using Phase = VisualPerformancePhase;

// stable_sort keeps cues with the same start and lane in the order they were pushed.
std::vector<VisualPerformanceCue> sorted(std::vector<VisualPerformanceCue> cues) {
    std::stable_sort(cues.begin(), cues.end(), GuitarProfileCueOrder::cueOrder);
    return cues;
}

struct Slot {
    double start;
    double end;
    Fret fret;
    Light light;
};

// Ten 0.45 s slots that exactly fill one 4.5 s bar.
constexpr std::array<Slot, 10> introSlots{{
    {0.0, 0.45, Fret::lowNeck, Light::green},
    {0.45, 0.9, Fret::midNeck, Light::red},
    {0.9, 1.35, Fret::highNeck, Light::yellow},
    {1.35, 1.8, Fret::midNeck, Light::green},
    {1.8, 2.25, Fret::lowNeck, Light::red},
    {2.25, 2.7, Fret::highNeck, Light::yellow},
    {2.7, 3.15, Fret::midNeck, Light::green},
    {3.15, 3.6, Fret::lowNeck, Light::yellow},
    {3.6, 4.05, Fret::highNeck, Light::red},
    {4.05, 4.5, Fret::midNeck, Light::green},
}};
constexpr int introBars = 3;
constexpr double introBarLength = 4.5;
constexpr double accentLength = 0.12;

std::vector<VisualPerformanceCue> introCues() {
    std::vector<VisualPerformanceCue> cues{
        {0.0, 0.4, Phase::start},
        {0.0, 14.5, Section{"intro-loop"}},
        {0.0, 14.5, Intensity::high},
        {14.5, 16.0, Section{"intro-recover"}},
        {14.5, 16.0, Intensity::low},
        {14.5, 16.0, Strumming::rest},
        {14.5, 16.0, Fret::neutral},
        {14.5, 16.0, Light::neutral},
        {14.5, 16.0, Phase::recover},
    };
    // Four cues for each slot in each bar: 3 × 10 × 4 = 120 on top of the nine fixed ones.
    cues.reserve(cues.size() + introBars * introSlots.size() * 4);
    for (int bar = 0; bar < introBars; ++bar) {
        // The third bar starts at 9.0 and its last slot ends at 13.5, so 13.5 to 14.5 carries only
        // the loop section and intensity, with no fret, light or strum cue.
        const double offset = introBarLength * bar;
        for (const Slot& slot : introSlots) {
            const double start = slot.start + offset;
            const double end = slot.end + offset;
            cues.push_back({start, end, slot.fret});
            cues.push_back({start, end, slot.light});
            cues.push_back({start, end, Strumming::highEnergyAttack});
            // Slots are longer than accentLength, so every accent lasts 0.12 s; the second bar's
            // first slot gives 4.5 to 4.62.
            cues.push_back({start, std::min(end, start + accentLength), Accent::strong});
        }
    }
    return sorted(std::move(cues));
}

std::vector<VisualPerformanceCue> foundationCues() {
    return sorted({
        {0.0, 2.0, Fret::lowNeck},
        {0.0, 2.0, Intensity::low},
        {0.0, 0.35, Phase::start},
        {0.0, 2.0, Section{"guitar-foundation-warm"}},
        {0.0, 2.0, Light::green},
        {0.0, 2.0, Strumming::sustained},
        {2.0, 4.5, Fret::midNeck},
        {2.0, 4.5, Intensity::medium},
        {2.0, 4.5, Section{"guitar-foundation-build"}},
        {2.0, 4.5, Light::yellow},
        {2.0, 4.5, Strumming::moderateAttack},
        {4.5, 6.5, Fret::highNeck},
        {4.5, 6.5, Intensity::high},
        {4.5, 6.5, Section{"guitar-foundation-peak"}},
        {4.5, 6.5, Light::red},
        {4.5, 6.5, Strumming::highEnergyAttack},
        {6.5, 8.0, Fret::neutral},
        {6.5, 8.0, Intensity::low},
        {6.5, 8.0, Phase::recover},
        {6.5, 8.0, Section{"guitar-foundation-recover"}},
        {6.5, 8.0, Light::neutral},
        {6.5, 8.0, Strumming::rest},
    });
}

}  // namespace

bool GuitarProfileCueOrder::cueOrder(const VisualPerformanceCue& a, const VisualPerformanceCue& b) {
    if (a.startTime != b.startTime) return a.startTime < b.startTime;
    // Equal starts are ordered by the lane's string name, which gives the profiles a fixed order
    // independent of how the lists are written.
    return toString(a.lane()) < toString(b.lane());
}

const VisualPerformanceProfile& GuitarIntroVisualProfile::profile() {
    // The 16.0 after the title matches the end of the recovery cues, the last cues in the list.
    static const VisualPerformanceProfile intro{
        VisualPerformanceProfileID{"guitar-intro-visual-1"},
        1,
        1,
        "Guitar Intro Visual Loop (provisional)",
        16.0,
        std::nullopt,
        VisualPerformanceProvenance{
            "Provisional timing written by hand; carries no audio and transcribes no song.",
            "Not final: the loop's timing and colours are still to be reviewed."},
        introCues(),
    };
    return intro;
}

const VisualPerformanceProfile& GuitarFoundationProfile::profile() {
    // The 8.0 after the title matches where the recovery cues end.
    static const VisualPerformanceProfile foundation{
        VisualPerformanceProfileID{"guitar-foundation-synthetic"},
        1,
        1,
        "Guitar Foundation Synthetic Proof",
        8.0,
        std::nullopt,
        VisualPerformanceProvenance{
            "Synthetic fixture written by hand; taken from no recording.",
            "Serves only to prove the architecture and the light and pick overlays."},
        foundationCues(),
    };
    return foundation;
}

}  // namespace glimmets
