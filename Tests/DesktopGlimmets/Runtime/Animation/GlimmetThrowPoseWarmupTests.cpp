/*
 * Tests the throw-pose warm-up rules against a recording target. It covers how stems are ranked by
 * pose, and that a show queues every frame progressively with throw poses first. It also checks
 * that a drag queues one urgent batch of only the uncached throw poses, and how species with
 * sheets or prepared clips are handled. The target logs each call as a string and each batch of
 * names, so both the order and the priority of requests can be compared directly.
 */
#include "Runtime/Animation/GlimmetThrowPoseWarmup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using Names = std::vector<std::string>;

// Records what the warm-up queues.
class RecordingTarget final : public GlimmetThrowPoseWarmupTarget {
public:
    // operator[] gives an empty list for an unknown species.
    Names preloadResourceNames(const std::string& speciesID) override { return stems[speciesID]; }
    // Logs every lookup; a stem needs decoding unless it is listed as cached or missing.
    bool needsDecode(const std::string& stem) override {
        cacheChecks.push_back(stem);
        return cachedOrMissing.count(stem) == 0;
    }
    void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent) override {
        calls.push_back("cells " + stem + " " + std::to_string(columns) + "x" + std::to_string(rows) +
                        (urgent ? " urgent" : " bulk"));
    }
    void preloadInBackground(const Names& names, bool urgent) override {
        calls.push_back(urgent ? "urgent" : "bulk");
        batches.push_back(names);
    }
    void preloadProgressively(const Names& names) override {
        calls.push_back("progressive");
        batches.push_back(names);
    }
    // Only species listed in preparedClipSpecies claim prepared clips and leave a log entry.
    bool warmPreparedClips(const std::string& speciesID) override {
        if (!preparedClipSpecies.count(speciesID)) return false;
        calls.push_back("clips " + speciesID);
        return true;
    }

    std::map<std::string, Names> stems;
    std::set<std::string> cachedOrMissing;
    std::set<std::string> preparedClipSpecies;
    std::vector<std::string> calls;
    std::vector<Names> batches;
    Names cacheChecks;
};

TEST(GlimmetThrowPoseWarmup, PrioritiesAndOrder) {
    RecordingTarget target;
    target.stems["pet"] = {"pet-walk-00", "pet-idle", "pet-grabbed", "pet-landing", "pet-flying-01", "pet-airborne"};
    // Throw poses come first, airborne, flying, landing and grabbed, then idle, then walk.
    EXPECT_EQ(GlimmetThrowPoseWarmup::prioritizedResourceNames("pet", target),
              (Names{"pet-airborne", "pet-flying-01", "pet-landing", "pet-grabbed", "pet-idle", "pet-walk-00"}));

    // Expected ranks, lower first: airborne and flying 0, landing 1, grabbed 2, idle 3, anything
    // else 4. The list also pins edge cases such as pet-airborne-00 ranking 4 while pet-landing-02
    // ranks 1, and a bare species name ranking 4.
    const std::pair<const char*, int> priorities[] = {
        {"pet-airborne", 0}, {"pet-airborne-00", 4}, {"pet-flying", 0},   {"pet-landing-02", 1},
        {"pet-grabbed", 2},  {"pet-idle-blink", 3},  {"pet-flying-idle", 0}, {"pet", 4},
    };
    for (const auto& [stem, expected] : priorities) EXPECT_EQ(GlimmetThrowPoseWarmup::priority(stem), expected) << stem;

    // Equal ranks fall back to plain string order, where uppercase B sorts before lowercase a.
    target.stems["tie"] = {"b-idle", "a-idle", "B-idle"};
    EXPECT_EQ(GlimmetThrowPoseWarmup::prioritizedResourceNames("tie", target), (Names{"B-idle", "a-idle", "b-idle"}));
}

TEST(GlimmetThrowPoseWarmup, AfterShowEveryFrameIsQueuedThrowPosesFirst) {
    RecordingTarget target;
    target.stems["pet"] = {"pet-walk-00", "pet-idle", "pet-landing", "pet-airborne"};
    // A show hands the whole ranked list to a single progressive request and checks no cache.
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("pet", target);
    EXPECT_EQ(target.calls, Names{"progressive"});
    EXPECT_EQ(target.batches, (std::vector<Names>{{"pet-airborne", "pet-landing", "pet-idle", "pet-walk-00"}}));
    EXPECT_TRUE(target.cacheChecks.empty());

    // A species with no stems leads to no request at all.
    RecordingTarget empty;
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("nobody", empty);
    EXPECT_TRUE(empty.calls.empty());
}

TEST(GlimmetThrowPoseWarmup, VozeruzoSheetsAreCutFirst) {
    RecordingTarget target;
    // The vozeruzo sheets are cut into 4x4 cells, the poke sheet urgently and the walk sheet in
    // bulk; this target lists no stems for it, so no progressive request follows.
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("vozeruzo", target);
    EXPECT_EQ(target.calls, (Names{"cells vozeruzo-poke-sheet 4x4 urgent", "cells vozeruzo-walk-sheet 4x4 bulk"}));
}

TEST(GlimmetThrowPoseWarmup, PreparedClipSheetsAreLeftToTheClipsAndRetriedOnEveryShow) {
    RecordingTarget target;
    target.preparedClipSpecies = {"sb-earl"};
    target.stems["sb-earl"] = {"sb-earl-walk", "sb-earl-faint", "sb-earl-faint-01", "sb-earl-idle", "sb-earl-walker"};
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("sb-earl", target);
    // Showing twice asks for the clips both times, each before the progressive request.
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("sb-earl", target);
    EXPECT_EQ(target.calls, (Names{"clips sb-earl", "progressive", "clips sb-earl", "progressive"}));
    // With clips claimed, the bare sheets sb-earl-walk and sb-earl-faint are left out. Numbered
    // frames and the look-alike sb-earl-walker stay in the batch.
    EXPECT_EQ(target.batches.at(0), (Names{"sb-earl-idle", "sb-earl-faint-01", "sb-earl-walker"}));
}

TEST(GlimmetThrowPoseWarmup, DragStartQueuesOneUrgentBatchOfUncachedThrowPoses) {
    RecordingTarget target;
    target.stems["pet"] = {"pet-walk-00", "pet-idle", "pet-grabbed", "pet-landing", "pet-flying-01", "pet-airborne"};
    // landing and idle count as cached or missing.
    target.cachedOrMissing = {"pet-landing", "pet-idle"};
    GlimmetThrowPoseWarmup::warmForImminentThrow("pet", target);
    EXPECT_EQ(target.calls, Names{"urgent"});
    // The batch holds only the uncached throw poses, in rank order.
    EXPECT_EQ(target.batches, (std::vector<Names>{{"pet-airborne", "pet-flying-01", "pet-grabbed"}}));
    // Only throw poses are looked up, one at a time.
    EXPECT_EQ(target.cacheChecks, (Names{"pet-airborne", "pet-flying-01", "pet-landing", "pet-grabbed"}));

    target.calls.clear();
    // When every throw pose is ready, nothing is requested, not even an empty batch.
    target.cachedOrMissing = {"pet-airborne", "pet-flying-01", "pet-landing", "pet-grabbed"};
    GlimmetThrowPoseWarmup::warmForImminentThrow("pet", target);
    EXPECT_TRUE(target.calls.empty());
}

}  // namespace
}  // namespace glimmets
