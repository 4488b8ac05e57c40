#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"

#include "AtomicFile.h"
#include "Runtime/Rendering/GlimmetContentPackCacheMeta.h"
#include "Sha256.h"
#include "TemporaryDataHome.h"
#include "ZipArchiveBuilder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace glimmets {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using Error = GlimmetContentPackCacheError;
using Kind = ZipEntry::Kind;

constexpr const char* duve = "content.species.duve";
// 2026-05-01T10:00:00.5Z.
const auto installMoment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1777629600500));

std::optional<Error> failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const GlimmetContentPackCacheFailure& failure) {
        return failure.error();
    }
    return std::nullopt;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string readFile(const fs::path& path) { return AtomicFile::read(path).contents; }

class GlimmetContentPackCacheStoreTest : public ::testing::Test {
protected:
    TemporaryDirectory temp;
    fs::path root = temp / "data/ContentPacks";
    GlimmetContentPackFileCacheStore store{{[this] { return root; }, nullptr, [] { return installMoment; }}};

    void install(const std::string& archive, const std::string& id = duve, const std::string& version = "1") {
        store.installVerifiedArchive(archive, id, version, Sha256::hexDigest(archive));
    }
    fs::path active(const std::string& id = duve) const { return root / id / "active"; }
};

TEST_F(GlimmetContentPackCacheStoreTest, InstallsAVerifiedArchiveWithItsMetaAndLeavesNoWorkBehind) {
    const std::string archive = makeZip({{"sheets/", "", Kind::folder},
                                         {"sheets/idle/duve-idle.png", "png bytes"},
                                         {"readme.txt", "hello"}});
    std::string upper = Sha256::hexDigest(archive);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const auto generation = store.indexGeneration();

    store.installVerifiedArchive(archive, duve, "7", upper);

    EXPECT_EQ(readFile(active() / "sheets/idle/duve-idle.png"), "png bytes");
    EXPECT_EQ(readFile(active() / "readme.txt"), "hello");
    const auto meta = GlimmetContentPackCacheMeta::fromJson(readFile(active() / ".pack-meta.json"));
    ASSERT_TRUE(meta);
    EXPECT_EQ(*meta, (GlimmetContentPackCacheMeta{duve, "7", Sha256::hexDigest(archive), 799322400.5}));
    const auto json = nlohmann::json::parse(readFile(active() / ".pack-meta.json"));
    EXPECT_EQ(json.size(), 4u);
    EXPECT_TRUE(json["installedAt"].is_number());
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{".staging", duve}));
    EXPECT_TRUE(namesIn(root / ".staging").empty());
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
    EXPECT_TRUE(store.isActivePackInstalled(duve));
    EXPECT_GT(store.indexGeneration(), generation);
    EXPECT_EQ(store.url("duve-idle"), active() / "sheets/idle/duve-idle.png");
}

TEST_F(GlimmetContentPackCacheStoreTest, ADigestMismatchTouchesNothingOnDisk) {
    const std::string archive = makeZip({{"a.png", "x"}});
    for (const std::string& expected : {std::string(64, '0'), std::string(), Sha256::hexDigest(archive + "!")}) {
        EXPECT_EQ(failureOf([&] { store.installVerifiedArchive(archive, duve, "1", expected); }), Error::hashMismatch);
    }
    EXPECT_FALSE(fs::exists(temp / "data"));
}

TEST_F(GlimmetContentPackCacheStoreTest, ArchivesThatReachOutsideTheirFolderFailAndKeepTheInstalledVersion) {
    install(makeZip({{"duve-idle.png", "version one"}}));
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
    };
    const Case cases[] = {
        {"parent folder", {{"ok.png", "x"}, {"../escape.png", "evil"}}},
        {"parent inside", {{"a/../../escape.png", "evil"}}},
        {"absolute path", {{(temp / "escape.png").string(), "evil"}}},
        {"link out", {{"out", "", Kind::symlink, temp.path().string()}, {"out/escape.png", "evil"}}},
        {"relative link out", {{"up", "", Kind::symlink, "../../../.."}}},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(failureOf([&] { install(makeZip(testCase.entries)); }), Error::unzipFailed) << testCase.name;
        EXPECT_FALSE(fs::exists(temp / "escape.png")) << testCase.name;
        EXPECT_FALSE(fs::exists(temp / "data/escape.png")) << testCase.name;
        EXPECT_TRUE(namesIn(root / ".staging").empty()) << testCase.name;
        EXPECT_EQ(readFile(active() / "duve-idle.png"), "version one") << testCase.name;
        EXPECT_TRUE(store.isActivePackInstalled(duve)) << testCase.name;
    }
    // A zip cannot carry a hard link: such an entry is refused or arrives as an empty plain file, never
    // as the file it named.
    if (!failureOf([&] { install(makeZip({{"hard.png", "", Kind::hardlink, "/etc/passwd"}})); })) {
        EXPECT_EQ(readFile(active() / "hard.png"), "");
        EXPECT_FALSE(fs::is_symlink(active() / "hard.png"));
    }
    EXPECT_EQ(failureOf([&] { install("not a zip at all"); }), Error::unzipFailed);
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
}

TEST_F(GlimmetContentPackCacheStoreTest, AReinstallReplacesTheActiveVersionAndTheIndex) {
    install(makeZip({{"duve-old.png", "old"}}), duve, "1");
    ASSERT_TRUE(store.url("duve-old"));
    const auto generation = store.indexGeneration();

    install(makeZip({{"duve-new.png", "new"}}), duve, "2");

    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
    EXPECT_EQ(GlimmetContentPackCacheMeta::fromJson(readFile(active() / ".pack-meta.json"))->version, "2");
    EXPECT_GT(store.indexGeneration(), generation);
    EXPECT_FALSE(store.url("duve-old"));
    EXPECT_EQ(store.url("duve-new"), active() / "duve-new.png");
}

TEST_F(GlimmetContentPackCacheStoreTest, AReinstallThatFailsAfterTheSwapPutsThePreviousVersionBack) {
    install(makeZip({{"duve-idle.png", "version one"}}), duve, "1");
    ASSERT_TRUE(store.url("duve-idle"));
    const auto generation = store.indexGeneration();

    // A folder where the meta record goes: the record cannot be written.
    const auto failure = failureOf([&] { install(makeZip({{".pack-meta.json/", "", Kind::folder}, {"x.png", "2"}}), duve, "2"); });

    EXPECT_EQ(failure, Error::ioFailure);
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
    EXPECT_EQ(readFile(active() / "duve-idle.png"), "version one");
    EXPECT_EQ(GlimmetContentPackCacheMeta::fromJson(readFile(active() / ".pack-meta.json"))->version, "1");
    EXPECT_TRUE(store.isActivePackInstalled(duve));
    EXPECT_EQ(store.indexGeneration(), generation);
    EXPECT_TRUE(namesIn(root / ".staging").empty());
}

TEST_F(GlimmetContentPackCacheStoreTest, TheNextInstallOfAPackClearsWhatAKilledInstallOfItLeft) {
    writeFile(root / ".staging/AAAAAAAA-0000-4000-8000-000000000001/content-pack-id", duve);
    writeFile(root / ".staging/AAAAAAAA-0000-4000-8000-000000000001/pack.zip", "old bytes");
    writeFile(root / ".staging/BBBBBBBB-0000-4000-8000-000000000002/content-pack-id", "content.species.zira");
    writeFile(root / duve / "quarantine-CCCCCCCC-0000-4000-8000-000000000003/duve-idle.png", "aside");

    install(makeZip({{"duve-idle.png", "new"}}));

    EXPECT_EQ(namesIn(root / ".staging"), (std::vector<std::string>{"BBBBBBBB-0000-4000-8000-000000000002"}));
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
}

TEST_F(GlimmetContentPackCacheStoreTest, OnlyCatalogueFormedPackIdsNameAFolder) {
    const std::string archive = makeZip({{"a.png", "x"}});
    for (const std::string id : {"../content.species.duve", "content.species.", "content.species.Duve",
                                 "content.species.a--b", "content.species.-a", "content.species.a-", "content.species.a/b",
                                 "content.species.a.b", "content.species...", "species.duve", "/tmp/x", ""}) {
        EXPECT_EQ(failureOf([&] { install(archive, id); }), Error::invalidContentPackId) << id;
        EXPECT_EQ(failureOf([&] { store.removePack(id); }), Error::invalidContentPackId) << id;
        EXPECT_FALSE(store.isActivePackInstalled(id)) << id;
    }
    EXPECT_FALSE(fs::exists(root));
    for (const std::string id : {"content.species.duve", "content.species.sb-earl", "content.species.c130"}) {
        EXPECT_EQ(failureOf([&] { install(archive, id); }), std::nullopt) << id;
    }
}

TEST_F(GlimmetContentPackCacheStoreTest, APackIsInstalledOnlyWithAMetaThatDecodes) {
    const struct {
        const char* name;
        std::optional<std::string> meta;
        bool installed;
    } cases[] = {
        {"whole", R"({"installedAt": 1.5, "sha256": "ab", "version": "1", "contentPackId": "other"})", true},
        {"no meta", std::nullopt, false},
        {"not JSON", "{", false},
        {"no date", R"({"contentPackId": "x", "version": "1", "sha256": "ab"})", false},
        {"date as text", R"({"contentPackId": "x", "version": "1", "sha256": "ab", "installedAt": "2026"})", false},
    };
    for (const auto& testCase : cases) {
        fs::remove_all(root);
        writeFile(active() / "duve-idle.png", "png");
        if (testCase.meta) writeFile(active() / ".pack-meta.json", *testCase.meta);
        EXPECT_EQ(store.isActivePackInstalled(duve), testCase.installed) << testCase.name;
    }
    // Only the meta's presence counts for the index.
    store.removePack("content.species.zira");
    writeFile(active() / ".pack-meta.json", "{");
    EXPECT_EQ(store.url("duve-idle"), active() / "duve-idle.png");
}

TEST_F(GlimmetContentPackCacheStoreTest, RemovingAPackDropsItFromTheIndex) {
    install(makeZip({{"duve-idle.png", "x"}}));
    ASSERT_TRUE(store.url("duve-idle"));
    const auto generation = store.indexGeneration();

    store.removePack(duve);

    EXPECT_FALSE(fs::exists(root / duve));
    EXPECT_FALSE(store.isActivePackInstalled(duve));
    EXPECT_FALSE(store.url("duve-idle"));
    EXPECT_GT(store.indexGeneration(), generation);
    EXPECT_EQ(failureOf([&] { store.removePack(duve); }), std::nullopt);
}

TEST_F(GlimmetContentPackCacheStoreTest, TheStemIndexFindsExactStemsOfActivePacksOnly) {
    writeFile(active() / ".pack-meta.json", "{}");
    writeFile(active() / "sheets/idle/hero.png", "png");
    writeFile(active() / "hero.jpg", "jpg");
    writeFile(active() / "Villain.PNG", "png");
    writeFile(active() / "photo.jpeg", "jpeg");
    writeFile(active() / "notes.txt", "text");
    writeFile(active() / ".hidden/secret.png", "png");
    writeFile(active() / ".dot.png", "png");
    writeFile(active("content.species.zira") / "zira-idle.png", "no meta");
    writeFile(root / ".staging/X/unpacked/staged.png", "png");
    // The same stem in another pack: a PNG beats a JPEG in whichever order the packs are listed.
    writeFile(active("content.species.vav") / ".pack-meta.json", "{}");
    writeFile(active("content.species.vav") / "photo.png", "png");
    writeFile(active("content.species.vav") / "hero.jpg", "jpg");

    const struct {
        const char* stem;
        std::optional<fs::path> expected;
    } cases[] = {
        {"hero", active() / "sheets/idle/hero.png"},
        {"Villain", active() / "Villain.PNG"},
        {"villain", std::nullopt},
        {"Hero", std::nullopt},
        {"hero.png", std::nullopt},
        {"photo", active("content.species.vav") / "photo.png"},
        {"notes", std::nullopt},
        {"secret", std::nullopt},
        {".dot", std::nullopt},
        {"zira-idle", std::nullopt},
        {"staged", std::nullopt},
    };
    for (const auto& testCase : cases) EXPECT_EQ(store.url(testCase.stem), testCase.expected) << testCase.stem;

    // The index is built once: files that arrive behind the store's back wait for the next change.
    writeFile(active() / "late.png", "png");
    EXPECT_FALSE(store.url("late"));
}

TEST_F(GlimmetContentPackCacheStoreTest, AMissingRootReadsAsAnEmptyCache) {
    GlimmetContentPackFileCacheStore rootless(
        {.rootProvider = []() -> fs::path { throw std::runtime_error("no data folder"); }, .extractor = {}, .now = {}});
    EXPECT_FALSE(rootless.isActivePackInstalled(duve));
    EXPECT_FALSE(rootless.url("hero"));
    const std::string archive = makeZip({{"a.png", "x"}});
    EXPECT_EQ(failureOf([&] { rootless.installVerifiedArchive(archive, duve, "1", Sha256::hexDigest(archive)); }),
              Error::ioFailure);
    EXPECT_EQ(failureOf([&] { rootless.removePack(duve); }), Error::ioFailure);
}

TEST(GlimmetContentPackCacheStoreRoot, LiesUnderTheDataFolder) {
    const TemporaryDataHome home;
    EXPECT_EQ(GlimmetContentPackFileCacheStore::defaultRoot(), home.path() / "com.zentrova.DesktopGlimmets/ContentPacks");
}

}  // namespace
}  // namespace glimmets
