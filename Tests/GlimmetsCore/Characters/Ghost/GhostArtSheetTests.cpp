// The Ghost's art names in both looks with their fallbacks, and the geometry of the flying sheet.

#include "Characters/Ghost/GhostArtSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace glimmets {
namespace {

using State = GhostState;
using Variant = GlimmetArtVariant;

// Answers whether a stem exists by looking it up in the given set, which the lambda takes by move.
std::function<bool(const std::string&)> existing(std::set<std::string> stems) {
    return [stems = std::move(stems)](const std::string& stem) { return stems.contains(stem); };
}

// Asks for the original, sheeted look with the given hover phase and progress.
std::string sheet(State state, const std::set<std::string>& stems, double hoverPhase = 0, double progress = 0) {
    return GhostArtSheet::displayAssetName(state, Variant::original, hoverPhase, progress, existing(stems));
}

// The felt look with a fixed phase and progress; the cases below each expect a single frame
// whatever these are.
std::string felt(State state, const std::set<std::string>& stems) {
    return GhostArtSheet::displayAssetName(state, Variant::alternate, 0.3, 0.7, existing(stems));
}

TEST(GhostArtSheet, TheSheetLookPicksSequenceFramesAndFallsBackWhereFramesAreMissing) {
    // Every original frame is present except grabbed, flying and landing, which the cases still
    // expect, so those names come back without any existence check.
    const std::set<std::string> every{
        "ghost-idle",           "ghost-hover-00",         "ghost-hover-01",           "ghost-idle-blink-00",
        "ghost-idle-blink-01",  "ghost-shiver-00",        "ghost-shiver-01",          "ghost-shiver-02",
        "ghost-boo-00",         "ghost-boo-01",           "ghost-reveal-start-00",    "ghost-reveal-start-01",
        "ghost-skeleton-revealed", "ghost-skeleton-stunned", "ghost-skeleton-rattle-00", "ghost-skeleton-rattle-01",
        "ghost-sheet-returning", "ghost-redraped",
    };
    struct Case {
        State state;
        double hoverPhase;
        double progress;
        const char* stem;
    };
    // The hover phase splits two frames at 0.5, while the progress picks the frame in blink,
    // shiver, boo, reveal and rattle; a progress of 1 picks the last shiver frame.
    const Case cases[] = {
        {State::sheetedIdle, 0.49, 0, "ghost-hover-00"},
        {State::sheetedIdle, 0.5, 0, "ghost-hover-01"},
        {State::sheetedBlink, 0, 0.9, "ghost-idle-blink-01"},
        {State::sheetedShiver, 0, 0.5, "ghost-shiver-01"},
        {State::sheetedShiver, 0, 1, "ghost-shiver-02"},
        {State::sheetedBoo, 0.9, 0.1, "ghost-boo-00"},
        {State::revealStarting, 0, 0.6, "ghost-reveal-start-01"},
        {State::sheetLifting, 0, 0.5, "ghost-skeleton-revealed"},
        {State::skeletonRevealed, 0, 0.5, "ghost-skeleton-revealed"},
        {State::skeletonStunned, 0, 0.5, "ghost-skeleton-stunned"},
        {State::skeletonRattle, 0, 0.7, "ghost-skeleton-rattle-01"},
        {State::sheetReturning, 0, 0.5, "ghost-sheet-returning"},
        {State::redraping, 0, 0.5, "ghost-redraped"},
        {State::grabbed, 0, 0, "ghost-grabbed"},
        {State::flying, 0, 0, "ghost-flying"},
        {State::landing, 0, 0.5, "ghost-landing"},
    };
    for (const Case& c : cases) EXPECT_EQ(sheet(c.state, every, c.hoverPhase, c.progress), c.stem) << c.stem;

    // Only "-00" of a sequence is no sequence; the optional single frames stand in with their fallbacks.
    const std::set<std::string> sparse{"ghost-idle", "ghost-hover-00", "ghost-skeleton-rattle-00"};
    // Missing frames fall back: the rattle to the stunned skeleton, the sheet's return to the
    // revealed skeleton and every other sheeted state to the idle frame.
    const std::pair<State, const char*> fallbacks[] = {
        {State::sheetedIdle, "ghost-idle"},          {State::sheetedBlink, "ghost-idle"},
        {State::sheetedShiver, "ghost-idle"},        {State::sheetedBoo, "ghost-idle"},
        {State::revealStarting, "ghost-idle"},       {State::skeletonRattle, "ghost-skeleton-stunned"},
        {State::sheetReturning, "ghost-skeleton-revealed"}, {State::redraping, "ghost-idle"},
    };
    for (const auto& [state, stem] : fallbacks) EXPECT_EQ(sheet(state, sparse, 0.7, 0.7), stem) << stem;
}

TEST(GhostArtSheet, TheFeltLookHasFiveFramesNoSkeletonAndFallsBackToItsIdleFrame) {
    const std::set<std::string> every{"felt-ghost-idle", "felt-ghost-idle-blink", "felt-ghost-grabbed",
                                      "felt-ghost-flying", "felt-ghost-landing"};
    const std::pair<State, const char*> cases[] = {
        {State::sheetedIdle, "felt-ghost-idle"},     {State::sheetedBlink, "felt-ghost-idle-blink"},
        {State::sheetedBoo, "felt-ghost-idle"},      {State::revealStarting, "felt-ghost-idle"},
        {State::skeletonRattle, "felt-ghost-idle"},  {State::sheetReturning, "felt-ghost-idle"},
        {State::grabbed, "felt-ghost-grabbed"},      {State::flying, "felt-ghost-flying"},
        {State::landing, "felt-ghost-landing"},
    };
    for (const auto& [state, stem] : cases) EXPECT_EQ(felt(state, every), stem) << stem;
    // The flying frame is missing but the idle frame exists, so the idle frame is chosen.
    EXPECT_EQ(felt(State::flying, {"felt-ghost-idle"}), "felt-ghost-idle");
    EXPECT_EQ(felt(State::flying, {}), "felt-ghost-flying") << "without the idle frame the candidate stands";
    // The idle frame is named even when no frame exists.
    EXPECT_EQ(felt(State::sheetedIdle, {}), "felt-ghost-idle");
}

TEST(GhostDetachedSheetLayout, TheSheetFliesUpAndRightAndTurnsWithClampedProgress) {
    namespace L = GhostDetachedSheetLayout;
    // The progress is clamped to 0 through 1: a negative or NaN progress gives no offset, 2 gives
    // the full 14 by 56, and 0.5 gives half of it.
    EXPECT_EQ(L::offset(-1), (DesktopPoint{0, 0}));
    EXPECT_EQ(L::offset(std::nan("")), (DesktopPoint{0, 0}));
    EXPECT_EQ(L::offset(2), (DesktopPoint{14, 56}));
    EXPECT_EQ(L::offset(0.5), (DesktopPoint{7, 28}));
    // The rotation is clamped the same way, up to 0.5 radians at most.
    EXPECT_EQ(L::rotationRadians(3), 0.5);
    EXPECT_EQ(L::rotationRadians(std::nan("")), 0);
    // The body keeps the lower 80 of the 128 height, y pointing up.
    EXPECT_EQ(L::bodyRect({10, 20, 104, 128}), (DesktopRect{10, 20, 104, 80})) << "the lower part, y up";
    EXPECT_EQ(L::panelDesign.height - L::extraHeight, 80);
    for (State state : {State::sheetLifting, State::skeletonRevealed, State::skeletonStunned, State::skeletonRattle,
                        State::sheetReturning}) {
        // In these five states the overlay shows only for a progress above 0.
        EXPECT_TRUE(L::overlayIsVisible(0.01, state));
        EXPECT_FALSE(L::overlayIsVisible(0, state));
    }
    for (State state : {State::sheetedIdle, State::revealStarting, State::redraping, State::flying}) {
        // In these states the overlay stays hidden even at full progress.
        EXPECT_FALSE(L::overlayIsVisible(1, state));
    }
}

}  // namespace
}  // namespace glimmets
