/*
 * Checks WindowCohortApproval, which turns species proposals into per-species profiles, deferred
 * traits and rejections, along with its fixed runtime trait set and the preset tunings. Without
 * approval, every non-empty proposal list collapses into one notApproved rejection. With approval,
 * unknown ids and repeats are rejected in proposal order, and the first proposal of a species
 * wins. Granted traits become profile flags with zero tuning, while squishing is only recorded as
 * deferred.
 */
#include "Sensing/WindowContact/WindowCohortApproval.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using T = WindowInteractionTraitID;
using Rejection = WindowCohortRejection;

// Gathers every trait id into one set, so that a single proposal can ask for all of them.
const WindowInteractionTraitSet everyTrait(allWindowInteractionTraitIDs.begin(), allWindowInteractionTraitIDs.end());

}  // namespace

TEST(WindowCohortApproval, WithoutApprovalNothingIsExaminedAndOneRejectionStandsForAll) {
    // An empty list without approval gives a fully empty result, with not even a notApproved
    // rejection.
    EXPECT_EQ(WindowCohortApproval::validate(false, {}), WindowCohortValidation{});

    const std::vector<WindowCohortProposal> proposals{
        {"vuzi", {T::standsOnWindowEdges}}, {"not-a-species", {}}, {"vuzi", {T::clingsToWindowEdges}}};
    // Each prefix of length 1 to 3 is tried. Whatever it holds, even an unknown id or a repeated
    // species, the result is exactly one notApproved rejection and no profiles.
    for (std::size_t count = 1; count <= proposals.size(); ++count) {
        SCOPED_TRACE(count);
        const auto result = WindowCohortApproval::validate(
            false, std::vector<WindowCohortProposal>(proposals.begin(), proposals.begin() + count));
        EXPECT_EQ(result, (WindowCohortValidation{{}, {}, {Rejection::notApproved()}}));
    }
}

TEST(WindowCohortApproval, RejectsUnknownAndRepeatedSpeciesInProposalOrder) {
    // Of five proposals, three are rejected: both ghost-species entries as unknown, and the second
    // vuzi as a duplicate. That leaves vuzi and veveru.
    const auto result = WindowCohortApproval::validate(true, {
                                                                 {"ghost-species", {T::standsOnWindowEdges}},
                                                                 {"vuzi", {T::standsOnWindowEdges}},
                                                                 {"ghost-species", {T::clingsToWindowEdges}},
                                                                 {"vuzi", {T::clingsToWindowEdges}},
                                                                 {"veveru", {}},
                                                             });
    // An unknown id never reaches the duplicate test, so it is unknown both times.
    EXPECT_EQ(result.rejections, (std::vector<Rejection>{Rejection::unknownSpecies("ghost-species"),
                                                         Rejection::unknownSpecies("ghost-species"),
                                                         Rejection::duplicateSpecies("vuzi")}));
    // The first proposal of a species wins.
    ASSERT_EQ(result.profiles.size(), 2u);
    // vuzi keeps only standsOnWindowEdges from its first proposal; clingsToWindowEdges from the
    // repeat is dropped.
    EXPECT_EQ(result.profiles.at("vuzi").enabledTraits(), WindowInteractionTraitSet{T::standsOnWindowEdges});
    // A known species with no traits is accepted and gets the disabled profile rather than a
    // rejection.
    EXPECT_EQ(result.profiles.at("veveru"), WindowInteractionProfile::disabled);
    EXPECT_FALSE(result.profiles.contains("ghost-species"));
    EXPECT_TRUE(result.deferred.empty());
}

TEST(WindowCohortApproval, GrantsRuntimeTraitsWithZeroTuningAndDefersSquishing) {
    // The runtime set has six traits, and squishing is not one of them.
    EXPECT_EQ(WindowCohortApproval::runtimeTraits().size(), 6u);
    EXPECT_FALSE(WindowCohortApproval::runtimeTraits().contains(T::squishesBetweenSurfaces));

    const auto all = WindowCohortApproval::validate(true, {{"vuzi", everyTrait}});
    // Asking for every trait sets all seven flags except the sixth, and the tuning stays zero.
    EXPECT_EQ(all.profiles.at("vuzi"),
              (WindowInteractionProfile{true, true, true, true, true, false, true, WindowInteractionTuning::zero}));
    EXPECT_EQ(all.deferred.at("vuzi"), WindowInteractionTraitSet{T::squishesBetweenSurfaces});
    EXPECT_TRUE(all.rejections.empty());

    // A species that asks only for squishing still gets an entry, a disabled profile, but its
    // trait is listed under deferred.
    const auto squishOnly = WindowCohortApproval::validate(true, {{"zeviriz", {T::squishesBetweenSurfaces}}});
    EXPECT_EQ(squishOnly.profiles.at("zeviriz"), WindowInteractionProfile::disabled);
    EXPECT_EQ(squishOnly.deferred.at("zeviriz"), WindowInteractionTraitSet{T::squishesBetweenSurfaces});

    // With nothing requested there is nothing to defer, so deferred holds no entry for the
    // species.
    const auto nothing = WindowCohortApproval::validate(true, {{"zeviriz", {}}});
    EXPECT_EQ(nothing.profiles.at("zeviriz"), WindowInteractionProfile::disabled);
    EXPECT_TRUE(nothing.deferred.empty());

    EXPECT_EQ(WindowCohortApproval::validate(true, {}), WindowCohortValidation{});
}

TEST(WindowCohortApproval, PresetTuningsHoldTheirValues) {
    struct Case {
        const char* name;
        WindowInteractionTuning preset;
        WindowInteractionTuning expected;
    };
    // Expected values are written in the tuning's field order. grounded and heavy leave the first
    // two and their last fields at zero, while sticky is the only preset with a non-zero first
    // pair.
    const Case cases[] = {
        {"grounded", WindowCohortTuning::grounded, {0, 0, 0.35, 0.2, 0, 0}},
        {"bouncy", WindowCohortTuning::bouncy, {0, 0, 0.15, 0.55, 0.45, 220}},
        {"sticky", WindowCohortTuning::sticky, {6, 3, 0.45, 0.1, 0.25, 90}},
        {"heavy", WindowCohortTuning::heavy, {0, 0, 0.65, 0.05, 0.1, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.preset, c.expected);
    }
}
