/*
 * Tests the warm-up target that joins the throw-pose warm-up to a real pixel-art store. The target
 * lists a species' stems, skips stems that are already cached or known missing, and queues decodes
 * on the store's urgent or bulk lane. The fixture writes green 4x4 PNGs and one unreadable file
 * into a temporary bundle. Manual lanes let each test decide when the queued decodes run.
 */
#include "../Rendering/PixelArtTestSupport.h"
#include "Runtime/Animation/GlimmetPixelArtWarmupTarget.h"
#include "Runtime/Rendering/PixelArtDecode.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glimmets {
namespace {

using namespace testsupport;
using Lane = PixelArtDecodeLanes::Lane;
using Names = std::vector<std::string>;

// A creature's throw kit decoded through a real pixel-art store whose lanes the test runs.
class GlimmetPixelArtWarmupTargetTest : public testing::Test {
protected:
    // Only the kit, pet-walk-00 and the broken landing file exist on disk; the unreadable file
    // becomes missing once it is decoded.
    void SetUp() override {
        app = makeTestApplication();
        for (const auto& stem : kit) writeImage(bundle / (stem + ".png"), filledImage(4, 4, Qt::green));
        writeImage(bundle / "pet-walk-00.png", filledImage(4, 4, Qt::green));
        std::ofstream(bundle / "pet-landing-broken.png") << "not a picture";
        ModulePNG::useBundleRoot(bundle.path());
        PixelArtStore::Options options;
        options.decode = [](const std::string& stem) { return PixelArt::decodedBitmap(stem); };
        options.lanes = lanes;
        options.memoryPressureReport.reset();
        store = std::make_unique<PixelArtStore>(std::move(options));
        // The stem lister answers only for species pet and gives an empty list for any other
        // species.
        target = std::make_unique<GlimmetPixelArtWarmupTarget>(*store, [this](const std::string& speciesID) {
            return speciesID == "pet" ? stems : Names{};
        });
    }
    // Tear down in dependency order: the target holds a reference to the store, and both need the
    // application.
    void TearDown() override {
        target.reset();
        store.reset();
        app.reset();
    }

    // True only when every named stem already has a ready image in the store.
    bool allCached(const Names& names) {
        for (const auto& stem : names) {
            if (!store->readyImage(stem)) return false;
        }
        return true;
    }

    const Names kit{"pet-idle", "pet-grabbed", "pet-flying-00", "pet-landing", "pet-airborne"};
    Names stems{"pet-walk-00", "pet-idle", "pet-grabbed", "pet-flying-00", "pet-landing", "pet-airborne",
                "pet-landing-broken"};
    std::unique_ptr<QGuiApplication> app;
    TemporaryDirectory bundle;
    std::shared_ptr<ManualLanes> lanes = std::make_shared<ManualLanes>();
    std::unique_ptr<PixelArtStore> store;
    std::unique_ptr<GlimmetPixelArtWarmupTarget> target;
};

TEST_F(GlimmetPixelArtWarmupTargetTest, ShowWarmsTheWholeKitThrowPosesUrgently) {
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("pet", *target);
    EXPECT_EQ(lanes->queued(Lane::urgent), 5);  // airborne, flying, both landings, grabbed
    EXPECT_EQ(lanes->queued(Lane::bulk), 2);    // idle, walk
    // Running every queued decode caches the kit and marks the unreadable sheet missing.
    lanes->runAll();
    EXPECT_TRUE(allCached(kit));
    EXPECT_TRUE(store->isMissing("pet-landing-broken"));

    // A drag now finds every throw pose ready or known missing: nothing reaches a lane.
    GlimmetThrowPoseWarmup::warmForImminentThrow("pet", *target);
    EXPECT_TRUE(lanes->queue.empty());
}

TEST_F(GlimmetPixelArtWarmupTargetTest, DragBeforeAnyWarmingQueuesTheThrowPosesAtOnce) {
    GlimmetThrowPoseWarmup::warmForImminentThrow("pet", *target);
    EXPECT_EQ(lanes->queued(Lane::urgent), 5);  // the four poses and the broken landing sheet
    EXPECT_EQ(lanes->queued(Lane::bulk), 0);
    // A drag queues throw poses only, so idle is not being decoded.
    EXPECT_FALSE(store->isDecoding("pet-idle"));
    GlimmetThrowPoseWarmup::warmForImminentThrow("pet", *target);  // a second press while queued
    // The count stays at five, because stems that are already decoding are not queued again.
    EXPECT_EQ(lanes->queue.size(), 5u);
    lanes->runAll();
    EXPECT_TRUE(allCached({"pet-grabbed", "pet-flying-00", "pet-landing", "pet-airborne"}));
}

TEST_F(GlimmetPixelArtWarmupTargetTest, PreparedClipsAreAskedForOnlyThroughTheirWarmer) {
    // With no warmer set, the target reports that no prepared clips were warmed.
    EXPECT_FALSE(target->warmPreparedClips("pet"));
    Names warmed;
    target->setPreparedClipsWarmer([&](const std::string& speciesID) {
        warmed.push_back(speciesID);
        return speciesID == "pet";
    });
    // Adds a bare sheet stem of the kind that prepared clips take over, together with its file.
    stems.push_back("pet-walk");
    writeImage(bundle / "pet-walk.png", filledImage(4, 4, Qt::green));
    ModulePNG::useBundleRoot(bundle.path());
    GlimmetThrowPoseWarmup::warmProgressivelyAfterShow("pet", *target);
    // The warmer was called once for pet and claimed it, so the bare pet-walk sheet is left out
    // while ordinary frames such as pet-walk-00 still queue.
    EXPECT_EQ(warmed, Names{"pet"});
    EXPECT_FALSE(store->isDecoding("pet-walk"));
    EXPECT_TRUE(store->isDecoding("pet-walk-00"));
}

}  // namespace
}  // namespace glimmets
