/*
 * Tests how a content pack bundle is probed for a species' listed resources, how the cache-forcing
 * environment variable is read, and when a species counts as ready to spawn. The probe fixture
 * fills a temporary directory with a few files, and each case builds a listing around a list of
 * paths and asks providesResources whether the bundle carries them. The availability fixture
 * combines a file cache store rooted at a temporary packs folder with a bare bundle and a carrying
 * bundle, and writes pack meta files to mark a pack as installed.
 */
#include "Features/ContentPacks/GlimmetContentPackBundleProbe.h"
#include "Features/ContentPacks/GlimmetContentPackContentAvailability.h"

#include "Runtime/Rendering/GlimmetContentPackCachePolicy.h"
#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glimmets {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// Creates the parent folders first so nested paths can be written; the single byte only makes the
// file exist.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // probe runs.
    std::ofstream(path) << "x";
}

// Builds a downloadable listing whose pack id is the species id after "content.species.", so
// "duve" gives "content.species.duve".
GlimmetContentPackListing listingWith(std::vector<std::string> paths, std::string speciesId = "probe-species") {
    return {speciesId, "content.species." + speciesId, GlimmetContentDeliveryClass::downloadable, std::move(paths)};
}

class GlimmetContentPackBundleProbeTest : public ::testing::Test {
protected:
    TemporaryDirectory temp;
    // Both flags are false: frames are not looked for in subfolders, and unlike the module bundle
    // in a later test, the answer is not kept between calls.
    GlimmetContentPackBundle bundle{temp.path(), false, false};

    // Each file backs rows of the table below: a nested folder, a hyphenated name, a dotted name,
    // a prefixed file inside its folder and a name with no extension.
    void SetUp() override {
        touch(temp / "zuzoro-rozav/duve/idle.png");
        touch(temp / "hero-idle.png");
        touch(temp / "villain.json");
        touch(temp / "circus/circus-clown-01.png");
        touch(temp / "plain");
    }
};

// A listing is carried when any of its paths matches, and an empty list is always carried. In
// these rows a path matches by its whole relative path, by its last component found at the root
// ("elsewhere/plain" finds "plain"), or by that component followed by a hyphen or dot ("hero"
// finds "hero-idle.png"), but not by a shorter start ("her"). A trailing "*" makes the last
// component a prefix, found in its folder or at the root.
TEST_F(GlimmetContentPackBundleProbeTest, MatchesPathsPrefixesAndLastComponents) {
    const struct {
        const char* name;
        std::vector<std::string> paths;
        bool carried;
    } cases[] = {
        {"empty list", {}, true},
        {"exact folder", {"zuzoro-rozav/duve"}, true},
        {"exact file", {"zuzoro-rozav/duve/idle.png"}, true},
        {"last component beside", {"elsewhere/plain"}, true},
        {"name followed by a hyphen", {"sprites/hero"}, true},
        {"name followed by a dot", {"villain"}, true},
        {"name only begins so", {"her"}, false},
        {"prefix in its folder", {"circus/circus-clown-*"}, true},
        {"prefix beside", {"nowhere/hero-*"}, true},
        {"prefix missing", {"circus/circus-cannon-*"}, false},
        {"nothing", {"absent/thing"}, false},
        {"first miss then match", {"absent/thing", "circus/circus-clown-*"}, true},
    };
    // The streamed name tells which row failed.
    for (const auto& testCase : cases) {
        EXPECT_EQ(GlimmetContentPackBundleProbe::providesResources(listingWith(testCase.paths), bundle), testCase.carried)
            << testCase.name;
    }
}

TEST_F(GlimmetContentPackBundleProbeTest, ABundleWithoutResourcesCarriesOnlyAnEmptyList) {
    // A default-built bundle has no resources folder, so only the empty list is carried.
    const GlimmetContentPackBundle none;
    EXPECT_TRUE(GlimmetContentPackBundleProbe::providesResources(listingWith({}), none));
    EXPECT_FALSE(GlimmetContentPackBundleProbe::providesResources(listingWith({"zuzoro-rozav/duve"}), none));
}

// With frames in subfolders, a folder under the root named like a path's last component counts,
// and so does a prefix match on the files inside such folders. Turning the flag off loses the
// prefix match. hasFrameFolder answers true only for a folder that exists.
TEST_F(GlimmetContentPackBundleProbeTest, FramesInSubfoldersCountAsNamesOfTheResourcesFolder) {
    touch(temp / "frames/duve/duve-400-idle-pixel.png");
    GlimmetContentPackBundle frames{temp / "frames", true, false};
    EXPECT_TRUE(GlimmetContentPackBundleProbe::providesResources(listingWith({"zuzoro-rozav/duve"}), frames));
    EXPECT_TRUE(GlimmetContentPackBundleProbe::providesResources(listingWith({"pack/duve-400-*"}), frames));
    EXPECT_FALSE(GlimmetContentPackBundleProbe::providesResources(listingWith({"zuzoro-rozav/zira"}), frames));
    frames.framesInSubfolders = false;
    EXPECT_FALSE(GlimmetContentPackBundleProbe::providesResources(listingWith({"pack/duve-400-*"}), frames));
    EXPECT_TRUE(GlimmetContentPackBundleProbe::hasFrameFolder("duve", GlimmetContentPackBundle{temp / "frames", true, false}));
    EXPECT_FALSE(GlimmetContentPackBundleProbe::hasFrameFolder("zira", GlimmetContentPackBundle{temp / "frames", true, false}));
}

// The module bundle keeps its first answer: after the file appears it still says no, while the
// ordinary bundle over the same folder says yes.
TEST_F(GlimmetContentPackBundleProbeTest, KeepsTheModuleBundlesAnswerForTheProcess) {
    const GlimmetContentPackBundle module{temp.path(), false, true};
    const auto listing = listingWith({"late/arrival"}, "probe-kept-answer");
    EXPECT_FALSE(GlimmetContentPackBundleProbe::providesResources(listing, module));
    touch(temp / "late/arrival");
    EXPECT_FALSE(GlimmetContentPackBundleProbe::providesResources(listing, module));
    EXPECT_TRUE(GlimmetContentPackBundleProbe::providesResources(listing, bundle));
}

// Only the exact string "1" turns cache-only mode on; other true-looking words, "0", the empty
// string and an unset variable leave it off.
TEST(GlimmetContentPackCachePolicy, OnlyTheValueOneForcesTheCache) {
    const struct {
        std::optional<std::string> value;
        bool on;
    } cases[] = {{"1", true}, {"true", false}, {"yes", false}, {"0", false}, {"", false}, {std::nullopt, false}};
    for (const auto& testCase : cases) {
        const ScopedEnvironmentVariable variable("GLIMMETS_FORCE_CONTENT_PACK_CACHE", testCase.value);
        // value_or("unset") labels the row whose variable is absent.
        EXPECT_EQ(GlimmetContentPackCachePolicy::forceCacheOnly(), testCase.on) << testCase.value.value_or("unset");
    }
}

class GlimmetContentPackContentAvailabilityTest : public ::testing::Test {
protected:
    TemporaryDirectory temp;
    // The store finds its root through a callback, the packs folder that installMeta writes under.
    GlimmetContentPackFileCacheStore cache{{[this] { return temp / "packs"; }}};
    // A bundle without the species' files, and one that has them.
    GlimmetContentPackBundle bare{temp / "bare", false, false};
    GlimmetContentPackBundle carrying{temp / "carrying", false, false};

    // The bare bundle gets an existing but empty folder; the carrying one holds a file under the
    // folder the probe tests use for duve.
    void SetUp() override {
        fs::create_directories(temp / "bare");
        touch(temp / "carrying/zuzoro-rozav/duve/idle.png");
    }
    // A pack counts as installed when its active folder holds a meta file that decodes; touch
    // makes the folders, and the second stream overwrites its byte with valid JSON.
    void installMeta(const std::string& id) {
        touch(temp / "packs" / id / "active/.pack-meta.json");
        std::ofstream(temp / "packs" / id / "active/.pack-meta.json")
            << R"({"contentPackId": "x", "version": "1", "sha256": "ab", "installedAt": 0})";
    }
    bool ready(std::string_view id, bool forceCacheOnly, const GlimmetContentPackBundle& bundle) const {
        return GlimmetContentPackContentAvailability::isSpawnContentReady(id, cache, forceCacheOnly, bundle);
    }
};

// Cache-only mode ignores the bundle, so the carrying bundle alone is not enough there, though it
// is otherwise. Once the pack is installed, both modes are ready even with the bare bundle.
TEST_F(GlimmetContentPackContentAvailabilityTest, AListedDownloadableSpeciesNeedsItsPackOrTheBundlesCopy) {
    EXPECT_FALSE(ready("duve", true, carrying));
    EXPECT_TRUE(ready("duve", false, carrying));
    EXPECT_FALSE(ready("duve", false, bare));
    installMeta("content.species.duve");
    EXPECT_TRUE(ready("duve", true, bare));
    EXPECT_TRUE(ready("duve", false, bare));
}

// A frames bundle with no folder for duve still leaves duve ready outside cache-only mode;
// cache-only mode without a pack is not ready.
TEST_F(GlimmetContentPackContentAvailabilityTest, ASpeciesWithoutFramesInTheBundleIsDrawnByItsStandIn) {
    touch(temp / "frames/vav/vav-idle.png");
    const GlimmetContentPackBundle frames{temp / "frames", true, false};
    EXPECT_TRUE(ready("duve", false, frames));
    EXPECT_FALSE(ready("duve", true, frames));
}

// The cat's pack path ends in "marmalade" while her frames are "pets-marmalade-…" in her own folder.
TEST_F(GlimmetContentPackContentAvailabilityTest, ASpeciesWithItsOwnFrameFolderIsCarriedWhateverItsPackPathsName) {
    touch(temp / "frames/pets-marmalade/pets-marmalade-idle-00.png");
    const GlimmetContentPackBundle frames{temp / "frames", true, false};
    EXPECT_TRUE(ready("pets-marmalade", false, frames));
    EXPECT_FALSE(ready("pets-marmalade", true, frames)) << "the cache alone still needs the pack";
    const GlimmetContentPackBundle flat{temp / "frames", false, false};
    EXPECT_FALSE(ready("pets-marmalade", false, flat)) << "a flat bundle is searched by the pack's paths";
}

// Built-in art needs neither a pack nor bundle files in either mode.
TEST_F(GlimmetContentPackContentAvailabilityTest, BuiltInArtIsReadyEvenFromTheCacheOnly) {
    EXPECT_TRUE(ready("ball", true, bare));
    EXPECT_TRUE(ready("ball", false, bare));
}

// An unlisted species is ready outside cache-only mode even with the bare bundle; in cache-only
// mode it needs an installed pack, whatever the bundle carries.
TEST_F(GlimmetContentPackContentAvailabilityTest, AnUnlistedSpeciesNeedsItsPackOnlyFromTheCacheOnly) {
    EXPECT_TRUE(ready("not-in-the-catalogue", false, bare));
    EXPECT_FALSE(ready("not-in-the-catalogue", true, carrying));
    installMeta("content.species.not-in-the-catalogue");
    EXPECT_TRUE(ready("not-in-the-catalogue", true, bare));
    // A pack whose meta does not decode is not installed.
    std::ofstream(temp / "packs/content.species.not-in-the-catalogue/active/.pack-meta.json") << "{";
    EXPECT_FALSE(ready("not-in-the-catalogue", true, bare));
}

}  // namespace
}  // namespace glimmets
