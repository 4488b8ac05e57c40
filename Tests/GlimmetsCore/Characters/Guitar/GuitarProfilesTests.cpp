/*
 * Validates the two guitar visual performance profiles, the shared cue-ordering comparator, and
 * the exact cue contents authored into each profile. Helpers count cues per lane and check that
 * the cue list is sorted by GuitarProfileCueOrder::cueOrder with no start time repeated within one
 * lane. The intro is probed both through raw cue fields and through VisualPerformanceProfileIndex
 * snapshots at chosen times. A change to the tables or to the index therefore shows up here.
 */
#include "Characters/Guitar/GuitarProfiles.h"
#include "VisualPerformance/VisualPerformanceProfileIndex.h"
#include "VisualPerformance/VisualPerformanceProfileValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace glimmets {
namespace {

using Lane = VisualPerformanceLane;
using Fret = VisualPerformanceFretPosition;
using Light = VisualPerformanceStringLight;
using Strumming = VisualPerformanceStrumming;

std::map<Lane, int> laneCounts(const VisualPerformanceProfile& profile) {
    std::map<Lane, int> counts;
    for (const auto& cue : profile.cues) ++counts[cue.lane()];
    return counts;
}

// A set of (start, lane) pairs catches duplicates, because insert reports false for a pair already
// seen.
void expectSortedWithoutTies(const VisualPerformanceProfile& profile) {
    EXPECT_TRUE(std::is_sorted(profile.cues.begin(), profile.cues.end(), GuitarProfileCueOrder::cueOrder));
    std::set<std::pair<double, Lane>> seen;
    for (const auto& cue : profile.cues) {
        EXPECT_TRUE(seen.insert({cue.startTime, cue.lane()}).second)
            << "two cues at " << cue.startTime << " on " << toString(cue.lane());
    }
}

// Both profiles must pass the validator and share schema 1, revision 1, no default visual offset
// and a provenance carrying both notes.
TEST(GuitarProfiles, BothValidateAndKeepTheSharedCueOrder) {
    for (const VisualPerformanceProfile* profile : {&GuitarIntroVisualProfile::profile(), &GuitarFoundationProfile::profile()}) {
        SCOPED_TRACE(profile->id.rawValue);
        EXPECT_NO_THROW(VisualPerformanceProfileValidator::validate(*profile));
        EXPECT_EQ(profile->schemaVersion, 1);
        EXPECT_EQ(profile->revision, 1);
        EXPECT_FALSE(profile->defaultVisualOffset);
        ASSERT_TRUE(profile->provenance);
        EXPECT_TRUE(profile->provenance->authoringNote && profile->provenance->reviewNote);
        expectSortedWithoutTies(*profile);
    }
}

// Start time is compared first, so the earlier strum precedes a later accent; equal starts fall
// back to the lane, giving accent before fret before strum. Equal cues compare false, as a strict
// ordering requires.
TEST(GuitarProfiles, CueOrderBreaksTiesByTheLanesRawName) {
    const VisualPerformanceCue accent{1, 2, VisualPerformanceAccent::strong};
    const VisualPerformanceCue fret{1, 2, Fret::lowNeck};
    const VisualPerformanceCue strum{1, 2, Strumming::rest};
    const VisualPerformanceCue earlyStrum{0.5, 2, Strumming::rest};
    EXPECT_TRUE(GuitarProfileCueOrder::cueOrder(accent, fret));
    EXPECT_TRUE(GuitarProfileCueOrder::cueOrder(fret, strum));
    EXPECT_FALSE(GuitarProfileCueOrder::cueOrder(strum, fret));
    EXPECT_TRUE(GuitarProfileCueOrder::cueOrder(earlyStrum, accent));
    EXPECT_FALSE(GuitarProfileCueOrder::cueOrder(fret, fret));
}

// The intro has 129 cues: 31 each for fret, light and strum, 30 accents, and 2 each for section,
// intensity and phase.
TEST(GuitarProfiles, TheIntroIsSixteenSecondsOfThreeBarsAndARecovery) {
    const auto& intro = GuitarIntroVisualProfile::profile();
    EXPECT_EQ(intro.id.rawValue, "guitar-intro-visual-1");
    EXPECT_EQ(intro.workingTitle, "Guitar Intro Visual Loop (provisional)");
    EXPECT_EQ(intro.duration, 16.0);
    ASSERT_EQ(intro.cues.size(), 129u);
    const auto counts = laneCounts(intro);
    EXPECT_EQ(counts.at(Lane::fretPosition), 31);
    EXPECT_EQ(counts.at(Lane::stringLight), 31);
    EXPECT_EQ(counts.at(Lane::strumming), 31);
    EXPECT_EQ(counts.at(Lane::accent), 30);
    EXPECT_EQ(counts.at(Lane::section), 2);
    EXPECT_EQ(counts.at(Lane::intensity), 2);
    EXPECT_EQ(counts.at(Lane::phase), 2);
    // Bar times are summed in double precision, not rounded to the table's decimals.
    const double secondBarSlot2 = 0.45 + 4.5;
    // A fret cue ends at 13.5, the end of slot 10 in the third bar.
    const double thirdBarSlot10End = 4.5 + 9.0;
    bool sawSlot2 = false;
    bool sawLastEnd = false;
    for (const auto& cue : intro.cues) {
        if (cue.startTime == secondBarSlot2 && cue.lane() == Lane::stringLight) {
            sawSlot2 = true;
            EXPECT_EQ(*cue.payload.valueIf<Light>(), Light::red);
        }
        if (cue.lane() == Lane::accent) {
            // Every accent lasts exactly 0.12 s after its start.
            EXPECT_EQ(cue.endTime, cue.startTime + 0.12);
        }
        if (cue.endTime == thirdBarSlot10End && cue.lane() == Lane::fretPosition) sawLastEnd = true;
    }
    EXPECT_TRUE(sawSlot2);
    EXPECT_TRUE(sawLastEnd);
    EXPECT_EQ(intro.cues.front(), (VisualPerformanceCue{0.0, 0.12, VisualPerformanceAccent::strong}));
    EXPECT_EQ(intro.cues.back(), (VisualPerformanceCue{14.5, 16.0, Strumming::rest}));
}

// Each case reads the index snapshot at one moment and compares the active value in each lane. At
// 14.0 fret, light and strum are all empty, yet some section cue remains active.
TEST(GuitarProfiles, TheIntroShowsWhatItsTablesSayAtChosenMoments) {
    const VisualPerformanceProfileIndex index(GuitarIntroVisualProfile::profile());
    struct Case {
        double time;
        std::optional<Fret> fret;
        std::optional<Light> light;
        std::optional<Strumming> strumming;
        bool accent;
    };
    const Case cases[] = {
        {0.05, Fret::lowNeck, Light::green, Strumming::highEnergyAttack, true},
        {0.2, Fret::lowNeck, Light::green, Strumming::highEnergyAttack, false},
        {4.5 + 3.7, Fret::highNeck, Light::red, Strumming::highEnergyAttack, true},
        {9.0 + 1.2, Fret::highNeck, Light::yellow, Strumming::highEnergyAttack, false},
        {14.0, std::nullopt, std::nullopt, std::nullopt, false},
        {15.0, Fret::neutral, Light::neutral, Strumming::rest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const VisualPerformanceSnapshot snapshot = index.snapshot(c.time);
        // The null pointer only selects T, which could not be deduced from the lane alone. The
        // payload of the lane's cue is assumed to hold that type and is dereferenced directly.
        auto value = [&]<class T>(Lane lane, T*) -> std::optional<T> {
            const auto& cue = snapshot[lane];
            return cue ? std::optional<T>(*cue->payload.valueIf<T>()) : std::nullopt;
        };
        EXPECT_EQ(value(Lane::fretPosition, static_cast<Fret*>(nullptr)), c.fret);
        EXPECT_EQ(value(Lane::stringLight, static_cast<Light*>(nullptr)), c.light);
        EXPECT_EQ(value(Lane::strumming, static_cast<Strumming*>(nullptr)), c.strumming);
        EXPECT_EQ(snapshot[Lane::accent].has_value(), c.accent);
        EXPECT_TRUE(snapshot[Lane::section].has_value()) << "a section holds throughout";
    }
}

// The foundation is 22 cues over 8 s; the checked indices pin both values and their sorted order,
// with fret, phase and section cues all starting at 0.0.
TEST(GuitarProfiles, TheFoundationIsItsTwentyTwoCuesInOrder) {
    const auto& foundation = GuitarFoundationProfile::profile();
    EXPECT_EQ(foundation.id.rawValue, "guitar-foundation-synthetic");
    EXPECT_EQ(foundation.workingTitle, "Guitar Foundation Synthetic Proof");
    EXPECT_EQ(foundation.duration, 8.0);
    ASSERT_EQ(foundation.cues.size(), 22u);
    EXPECT_EQ(foundation.cues[0], (VisualPerformanceCue{0.0, 2.0, Fret::lowNeck}));
    EXPECT_EQ(foundation.cues[2], (VisualPerformanceCue{0.0, 0.35, VisualPerformancePhase::start}));
    EXPECT_EQ(foundation.cues[3], (VisualPerformanceCue{0.0, 2.0, VisualPerformanceSectionID{"guitar-foundation-warm"}}));
    EXPECT_EQ(foundation.cues[15], (VisualPerformanceCue{4.5, 6.5, Strumming::highEnergyAttack}));
    EXPECT_EQ(foundation.cues[18], (VisualPerformanceCue{6.5, 8.0, VisualPerformancePhase::recover}));
    EXPECT_EQ(foundation.cues[21], (VisualPerformanceCue{6.5, 8.0, Strumming::rest}));
}

}  // namespace
}  // namespace glimmets
