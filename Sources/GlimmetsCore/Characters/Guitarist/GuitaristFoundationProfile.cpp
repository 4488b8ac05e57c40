/*
 * Supplies the guitarist's eight-second synthetic profile, built once in a function-local static
 * from a hand-written cue list. It has four stages: intro 0 to 2 s, peak 2 to 5, finish 5 to 7.2
 * and recover 7.2 to 8. Each stage sets body, fret, guitar motion, head, intensity, section, light
 * and strumming, with short accents inside, and the hold phase spans both peak and finish. Unlike
 * the Guitar's profiles, this list is not sorted when it is built, so the order written here is
 * the order the profile receives.
 */
#include "GuitaristFoundationProfile.h"

namespace glimmets {

namespace {

using Section = VisualPerformanceSectionID;
using Intensity = VisualPerformanceIntensity;
using Strumming = VisualPerformanceStrumming;
using Accent = VisualPerformanceAccent;
using Fret = VisualPerformanceFretPosition;
using Head = VisualPerformanceHeadMotion;
using Body = VisualPerformanceBodyMotion;
using GuitarMotion = VisualPerformanceGuitarMotion;
using Light = VisualPerformanceStringLight;
using Phase = VisualPerformancePhase;

// Sorted by start time, then by the lane's raw name.
std::vector<VisualPerformanceCue> foundationCues() {
    // The head cues do not follow the stage bounds: the top headbang stops at 6.65 and neutral
    // runs from there to 8, so the head settles 0.55 s before the body recovers. Accents last 0.12
    // to 0.15 s.
    return {
        {0, 2, Body::neutral},
        {0, 2, Fret::lowNeck},
        {0, 2, GuitarMotion::neutral},
        {0, 2, Head::nod},
        {0, 2, Intensity::low},
        {0, 0.35, Phase::start},
        {0, 2, Section{"foundation-intro"}},
        {0, 2, Light::green},
        {0, 2, Strumming::sustained},
        {0.7, 0.82, Accent::light},
        {1.4, 1.54, Accent::medium},
        {2, 5, Body::lean},
        {2, 5, Fret::midNeck},
        {2, 5, GuitarMotion::accent},
        {2, 5, Head::moderateHeadbang},
        {2, 5, Intensity::high},
        {2, 7.2, Phase::hold},
        {2, 5, Section{"foundation-peak"}},
        {2, 5, Light::yellow},
        {2, 5, Strumming::highEnergyAttack},
        {2.2, 2.34, Accent::strong},
        {3.1, 3.24, Accent::medium},
        {4.1, 4.24, Accent::strong},
        {5, 7.2, Body::brace},
        {5, 7.2, Fret::highNeck},
        {5, 7.2, GuitarMotion::recoil},
        {5, 6.65, Head::highEnergyHeadbang},
        {5, 7.2, Intensity::peak},
        {5, 7.2, Section{"foundation-finish"}},
        {5, 7.2, Light::red},
        {5, 7.2, Strumming::moderateAttack},
        {5.35, 5.5, Accent::strong},
        {6.2, 6.35, Accent::strong},
        {6.65, 8, Head::neutral},
        {7.2, 8, Body::recover},
        {7.2, 8, Fret::neutral},
        {7.2, 8, GuitarMotion::neutral},
        {7.2, 8, Intensity::low},
        {7.2, 8, Phase::recover},
        {7.2, 8, Section{"foundation-recover"}},
        {7.2, 8, Light::neutral},
        {7.2, 8, Strumming::rest},
    };
}

}  // namespace

const VisualPerformanceProfile& GuitaristFoundationProfile::profile() {
    // The 8.0 after the title matches where the recovery cues end.
    static const VisualPerformanceProfile foundation{
        VisualPerformanceProfileID{"guitarist-foundation-synthetic"},
        1,
        1,
        "Guitarist Foundation Synthetic Proof",
        8.0,
        std::nullopt,
        VisualPerformanceProvenance{
            "Synthetic fixture written by hand; taken from no recorded audio.",
            "Serves only to prove the architecture, the performance lifecycle and the presentation."},
        foundationCues(),
    };
    return foundation;
}

}  // namespace glimmets
