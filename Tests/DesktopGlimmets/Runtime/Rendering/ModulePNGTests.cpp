/*
 * Tests stem lookup for art files. `ModulePNGIndex` maps each file stem to one path from one or
 * more folders, preferring a PNG over a JPEG. `ModulePNG` answers names and paths from the bundle
 * root and a content-pack store, and the `GLIMMETS_FORCE_CONTENT_PACK_CACHE` variable makes packs
 * win. The fixture clears that variable before and after each test so a set value never leaks into
 * the next test.
 */
#include "PixelArtTestSupport.h"

#include "Foundation/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

class ModulePNGTest : public testing::Test {
protected:
    void SetUp() override { ::unsetenv("GLIMMETS_FORCE_CONTENT_PACK_CACHE"); }
    void TearDown() override { ::unsetenv("GLIMMETS_FORCE_CONTENT_PACK_CACHE"); }

    // Writes a 2 × 2 red image at a path relative to the bundle and returns its full path, which
    // the tests compare with the index's answers.
    fs::path write(const std::string& relative) { return writeImage(bundle / relative, filledImage(2, 2, Qt::red)); }

    TemporaryDirectory bundle;
};

}  // namespace

// Within one root, PNG beats JPEG whichever subfolder each lies in. "walk" has its PNG in the
// first folder, and "idle" has its PNG in the second.
TEST_F(ModulePNGTest, PngWinsOverJpegWhicheverFolderHoldsIt) {
    const fs::path pngFirst = write("a/walk.png");
    write("b/walk.jpg");
    write("a/idle.jpeg");
    const fs::path pngLast = write("b/idle.png");

    const auto index = ModulePNGIndex::build(bundle.path());
    ASSERT_TRUE(index.find("walk"));
    EXPECT_EQ(*index.find("walk"), pngFirst);
    ASSERT_TRUE(index.find("idle"));
    EXPECT_EQ(*index.find("idle"), pngLast);
}

// Folders walked one after the other: a later PNG never replaces an earlier one, any later file
// replaces an earlier JPEG.
TEST_F(ModulePNGTest, LaterFoldersReplaceOnlyEarlierJpegs) {
    write("first/wave.jpg");
    const fs::path firstHop = write("first/hop.png");
    write("first/spin.jpeg");
    const fs::path laterWave = write("later/wave.png");
    write("later/hop.png");
    const fs::path laterSpin = write("later/spin.jpg");

    // Case by case: "wave" is a JPEG replaced by a later PNG, "hop" keeps its first PNG, and
    // "spin" is a JPEG replaced by a later JPEG.
    const auto index = ModulePNGIndex::build(std::vector<fs::path>{bundle / "first", bundle / "later"});
    EXPECT_EQ(index.find("wave"), laterWave);
    EXPECT_EQ(index.find("hop"), firstHop);
    EXPECT_EQ(index.find("spin"), laterSpin);
    EXPECT_EQ(index.size(), 3u);
    // The prefix search returns stems, not paths.
    EXPECT_EQ(index.stemsWithPrefix("s"), std::vector<std::string>{"spin"});
}

// Only the .PNG image is indexed. A hidden file, a file in a hidden folder and a text file are all
// left out.
TEST_F(ModulePNGTest, IndexMatchesStemsExactlyAndSkipsHiddenAndForeignFiles) {
    write("Sprites/Zira-Idle.PNG");
    write(".hidden.png");
    write(".cache/ghost.png");
    std::filesystem::create_directories(bundle / "notes");
    std::ofstream(bundle / "notes" / "readme.txt") << "not art";

    const auto index = ModulePNGIndex::build(bundle.path());
    EXPECT_TRUE(index.find("Zira-Idle")) << "upper-case extension is indexed";
    EXPECT_FALSE(index.find("zira-idle")) << "stems are case-sensitive";
    EXPECT_FALSE(index.find(".hidden"));
    EXPECT_FALSE(index.find("ghost")) << "hidden folders are not walked";
    EXPECT_FALSE(index.find("readme"));
    EXPECT_EQ(index.size(), 1u);
}

// The pack stem "duve-pack-only" is absent from the result, so `resourceNames` lists bundle stems
// only. Those come from subfolders too, include JPEG stems and are sorted.
TEST_F(ModulePNGTest, ResourceNamesAreSortedBundleStemsWithThePrefix) {
    write("duve-walk-01.png");
    write("x/duve-idle.png");
    write("duve-walk-00.jpg");
    write("dizu-walk.png");
    ModulePNG::useBundleRoot(bundle.path());
    TemporaryDirectory packFolder;
    auto pack = std::make_shared<FakeContentPackStore>();
    pack->install("duve-pack-only", writeImage(packFolder / "duve-pack-only.png", filledImage(2, 2, Qt::red)));
    ScopedContentPackStore scoped(pack);

    EXPECT_EQ(ModulePNG::resourceNames("duve-"),
              (std::vector<std::string>{"duve-idle", "duve-walk-00", "duve-walk-01"}));
    // An empty prefix returns nothing rather than every stem.
    EXPECT_TRUE(ModulePNG::resourceNames("").empty());
}

// Both the bundle and the pack hold "shared-stem", and only the pack holds "pack-only".
TEST_F(ModulePNGTest, BundleWinsOverPacksUnlessPacksAreForced) {
    const fs::path own = write("shared-stem.png");
    ModulePNG::useBundleRoot(bundle.path());
    TemporaryDirectory packFolder;
    const fs::path packShared = writeImage(packFolder / "shared-stem.png", filledImage(2, 2, Qt::blue));
    const fs::path packOnly = writeImage(packFolder / "pack-only.png", filledImage(2, 2, Qt::blue));
    auto pack = std::make_shared<FakeContentPackStore>();
    pack->install("shared-stem", packShared);
    pack->install("pack-only", packOnly);
    ScopedContentPackStore scoped(pack);

    struct Case {
        const char* force;
        fs::path sharedExpected;
    };
    // Unset and "0" both leave the bundle first, and only "1" forces the pack. "pack-only"
    // resolves to the pack every time, yet `bundleURL` never finds it.
    for (const Case& c : {Case{nullptr, own}, Case{"0", own}, Case{"1", packShared}}) {
        if (c.force) {
            ::setenv("GLIMMETS_FORCE_CONTENT_PACK_CACHE", c.force, 1);
        } else {
            ::unsetenv("GLIMMETS_FORCE_CONTENT_PACK_CACHE");
        }
        SCOPED_TRACE(c.force ? c.force : "unset");
        EXPECT_EQ(ModulePNG::url("shared-stem"), c.sharedExpected);
        EXPECT_EQ(ModulePNG::url("pack-only"), packOnly);
        EXPECT_TRUE(ModulePNG::hasResource("pack-only"));
        EXPECT_EQ(ModulePNG::bundleURL("pack-only"), std::nullopt);
        EXPECT_FALSE(ModulePNG::hasResource("nowhere"));
    }
}

TEST_F(ModulePNGTest, MissingBundleIsReportedByFolderAndGivesAnEmptyIndex) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view component, std::string_view message) {
        lines.push_back(std::string(component) + ": " + std::string(message));
    });
    // The bundle lookup failed, so building the index logs one line naming the bundle and where it
    // looked, and yields an empty index.
    const auto index = ModulePNGIndex::build(std::variant<ResourceBundle, ResourceBundle::LocateError>(
        ResourceBundle::LocateError{"looked in: /opt/nowhere/Resources/GlimmetsFamily_DesktopGlimmets"}));
    // The sink is reset before the checks, so a failing assertion cannot leave the test lambda
    // installed.
    setLogSink(nullptr);

    EXPECT_EQ(index.size(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unable to find bundle named GlimmetsFamily_DesktopGlimmets"), std::string::npos);
    EXPECT_NE(lines[0].find("/opt/nowhere/Resources/GlimmetsFamily_DesktopGlimmets"), std::string::npos);
    // A root folder that does not exist also gives an empty index.
    EXPECT_EQ(ModulePNGIndex::build(bundle / "absent").size(), 0u);
}
