/*
 * Tests the file-backed content pack cache: installing a zip whose SHA-256 matches, refusing bad
 * ids, bad digests and hostile or damaged archives, rolling back a failed swap, removing packs,
 * and finding art through a stem index. Every test uses a store whose root lies in a temporary
 * folder and whose clock is fixed, so paths and install times are predictable. Each install
 * unpacks through a .staging folder into <root>/<id>/active, next to a .pack-meta.json record. The
 * test then looks at the resulting folder tree, the meta record, isActivePackInstalled, url()
 * lookups and indexGeneration, which must rise after every successful change.
 */
#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"

#include "AtomicFile.h"
#include "Runtime/Rendering/GlimmetContentPackCacheMeta.h"
#include "Sha256.h"
#include "TemporaryDataHome.h"
#include "ZipArchiveBuilder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace glimmets {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;
using Error = GlimmetContentPackCacheError;
using Kind = ZipEntry::Kind;

// A pack id in the catalogue form the id checks accept; it is the default id for every install.
constexpr const char* duve = "content.species.duve";
// 2026-05-01T10:00:00.5Z.
const auto installMoment = std::chrono::system_clock::time_point(std::chrono::milliseconds(1777629600500));

// Returns the cache error code thrown by the operation, or nullopt if it completes; any other
// exception type propagates and fails the test.
std::optional<Error> failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const GlimmetContentPackCacheFailure& failure) {
        return failure.error();
    }
    return std::nullopt;
}

// Sorted file names directly inside a folder; a missing folder sets the error code, which ends the
// loop and yields an empty list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Creates any missing parent folders first, so tests can plant files deep inside a cache that does
// not exist yet.
void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string readFile(const fs::path& path) { return AtomicFile::read(path).contents; }

// The store is given a root provider pointing into the temporary folder, a null extractor and a
// clock fixed at installMoment.
class GlimmetContentPackCacheStoreTest : public ::testing::Test {
protected:
    TemporaryDirectory temp;
    fs::path root = temp / "data/ContentPacks";
    GlimmetContentPackFileCacheStore store{{[this] { return root; }, nullptr, [] { return installMoment; }}};

    // Supplies the archive's own digest, so only id, version or archive content can make the
    // install fail.
    void install(const std::string& archive, const std::string& id = duve, const std::string& version = "1") {
        store.installVerifiedArchive(archive, id, version, Sha256::hexDigest(archive));
    }
    fs::path active(const std::string& id = duve) const { return root / id / "active"; }
};

// The expected digest is passed in upper case, so digest comparison must ignore case; the meta
// record then holds hexDigest's own form of the digest.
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
    // The clock gives 1777629600500 ms, that is 1777629600.5 s after the Unix epoch, yet the
    // record holds 799322400.5, so installedAt counts seconds from an epoch 978307200 s later and
    // keeps the half second.
    EXPECT_EQ(*meta, (GlimmetContentPackCacheMeta{duve, "7", Sha256::hexDigest(archive), 799322400.5}));
    const auto json = nlohmann::json::parse(readFile(active() / ".pack-meta.json"));
    // The record has exactly four keys, and the date is written as a JSON number rather than text.
    EXPECT_EQ(json.size(), 4u);
    EXPECT_TRUE(json["installedAt"].is_number());
    // Only the staging folder and the pack folder remain at the root, and staging is empty, so no
    // work files survive a successful install.
    EXPECT_EQ(namesIn(root), (std::vector<std::string>{".staging", duve}));
    EXPECT_TRUE(namesIn(root / ".staging").empty());
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
    EXPECT_TRUE(store.isActivePackInstalled(duve));
    EXPECT_GT(store.indexGeneration(), generation);
    // url() takes a bare stem and finds the file in nested folders of the active pack.
    EXPECT_EQ(store.url("duve-idle"), active() / "sheets/idle/duve-idle.png");
}

// Whether the expected digest is empty, well formed but wrong, or the digest of slightly different
// bytes, the install fails before anything is written: not even the data folder gets created.
TEST_F(GlimmetContentPackCacheStoreTest, ADigestMismatchTouchesNothingOnDisk) {
    const std::string archive = makeZip({{"a.png", "x"}});
    for (const std::string& expected : {std::string(64, '0'), std::string(), Sha256::hexDigest(archive + "!")}) {
        EXPECT_EQ(failureOf([&] { store.installVerifiedArchive(archive, duve, "1", expected); }), Error::hashMismatch);
    }
    EXPECT_FALSE(fs::exists(temp / "data"));
}

// Version one is installed first, so every refused archive below must leave it active and
// unchanged.
TEST_F(GlimmetContentPackCacheStoreTest, HostileArchivesAreRefusedWithTheirReasonAndKeepTheInstalledVersion) {
    install(makeZip({{"duve-idle.png", "version one"}}));
    // Cut inside the entry's data: art does not shrink, so the cut comes before any size limit.
    const std::string truncated = [] {
        // A fixed seed keeps the noise, and therefore the truncated archive, the same on every
        // run.
        std::string noise(64 * 1024, '\0');
        std::mt19937 random(3);
        for (char& byte : noise) byte = static_cast<char>(random());
        std::string whole = makeZip({{"frames/duve-walk.png", noise}});
        whole.resize(whole.size() / 2);
        return whole;
    }();
    const std::string frame = "frame bytes of a walking duve";
    // reason is matched as a substring of the failure's reason; an empty expectedDigest means the
    // archive's own digest is used, so only the wrong-digest case fails on the hash.
    struct Case {
        const char* name;
        std::string archive;
        Error error;
        std::string reason;  // a part of the failure's reason
        std::string expectedDigest = {};  // default: the archive's own
    };
    const Case cases[] = {
        {"parent folder", makeZip({{"ok.png", "x"}, {"../escape.png", "evil"}}), Error::unzipFailed,
         "entry outside the folder: ../escape.png"},
        {"parent inside", makeZip({{"a/../../escape.png", "evil"}}), Error::unzipFailed, "entry outside the folder"},
        {"absolute path", makeZip({{(temp / "escape.png").string(), "evil"}}), Error::unzipFailed,
         "entry outside the folder: /"},
        {"link out", makeZip({{"out", "", Kind::symlink, temp.path().string()}, {"out/escape.png", "evil"}}),
         Error::unzipFailed, "entry is a symbolic link: out"},
        {"relative link out", makeZip({{"up", "", Kind::symlink, "../../../.."}}), Error::unzipFailed,
         "entry is a symbolic link: up"},
        {"bomb", makeZip({{"duve-bomb.png", std::string(4 * 1024 * 1024, '\0')}}), Error::unzipFailed,
         "unpacks past its size limit at entry: duve-bomb.png"},
        {"bad checksum", makeStoredZip({"duve-idle.png", frame, crc32Of(frame) ^ 1u, std::nullopt}), Error::unzipFailed,
         "damaged entry: duve-idle.png (ZIP bad CRC"},
        {"false size", makeStoredZip({"duve-idle.png", frame, std::nullopt, uint32_t(frame.size() + 100)}),
         Error::unzipFailed, "damaged entry: duve-idle.png (ZIP uncompressed data is wrong size"},
        {"false size of 4 GiB", makeStoredZip({"duve-idle.png", frame, std::nullopt, 0xFFFFFFF0u}), Error::unzipFailed,
         "unpacks past its size limit at entry: duve-idle.png"},
        {"truncated", truncated, Error::unzipFailed, "damaged entry: frames/duve-walk.png"},
        {"device file", makeStoredZip({"duve-idle.png", "", std::nullopt, std::nullopt, 020644}), Error::unzipFailed,
         "entry is neither a file nor a folder: duve-idle.png"},
        {"not a zip", "not a zip at all", Error::unzipFailed, "not a readable zip archive"},
        {"wrong digest", makeZip({{"duve-idle.png", "x"}}), Error::hashMismatch, "SHA-256",
         Sha256::hexDigest("other bytes")},
    };
    // Each case attempts to install version "2" over the installed version one.
    for (const Case& testCase : cases) {
        std::optional<GlimmetContentPackCacheFailure> failure;
        try {
            store.installVerifiedArchive(testCase.archive, duve, "2",
                                         testCase.expectedDigest.empty() ? Sha256::hexDigest(testCase.archive)
                                                                         : testCase.expectedDigest);
        } catch (const GlimmetContentPackCacheFailure& caught) {
            failure = caught;
        }
        ASSERT_TRUE(failure) << testCase.name << " was installed";
        EXPECT_EQ(failure->error(), testCase.error) << testCase.name;
        EXPECT_NE(failure->reason().find(testCase.reason), std::string::npos)
            << testCase.name << ": " << failure->reason();
        // what() must carry the reason text, so logs of the exception show why the archive was
        // refused.
        EXPECT_NE(std::string(failure->what()).find(failure->reason()), std::string::npos) << testCase.name;
        // Nothing outside the cache, nothing half-installed, the previous version still active.
        EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"data"})) << testCase.name;
        EXPECT_EQ(namesIn(temp / "data"), (std::vector<std::string>{"ContentPacks"})) << testCase.name;
        EXPECT_TRUE(namesIn(root / ".staging").empty()) << testCase.name;
        EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"})) << testCase.name;
        EXPECT_EQ(namesIn(active()), (std::vector<std::string>{".pack-meta.json", "duve-idle.png"})) << testCase.name;
        EXPECT_EQ(readFile(active() / "duve-idle.png"), "version one") << testCase.name;
        EXPECT_TRUE(store.isActivePackInstalled(duve)) << testCase.name;
    }
    // A zip cannot carry a hard link (an entry the library reports as one is refused): the one asked of the
    // writer arrives as an empty plain file, never as the file it named.
    if (!failureOf([&] { install(makeZip({{"hard.png", "", Kind::hardlink, "/etc/passwd"}})); })) {
        EXPECT_EQ(readFile(active() / "hard.png"), "");
        EXPECT_FALSE(fs::is_symlink(active() / "hard.png"));
        // A link count of 1 shows the file was created fresh rather than hard-linked to another
        // file.
        EXPECT_EQ(fs::hard_link_count(active() / "hard.png"), 1u);
    }
}

// unpackingLimits caps the total unpacked size at the declared size, or the archive size when none
// is declared, times unpackedBytesPerDeclaredByte, never above maxUnpackedBytes; the ratio limit
// stays the same for every input.
TEST_F(GlimmetContentPackCacheStoreTest, TheUnpackedSizeIsBoundByTheDeclaredSizeAndTheRatio) {
    using Store = GlimmetContentPackFileCacheStore;
    const struct {
        const char* name;
        std::uint64_t archiveBytes;
        std::int64_t declared;
        std::uint64_t maxTotal;
    } cases[] = {
        {"declared", 1000, 3000, 3000 * Store::unpackedBytesPerDeclaredByte},
        {"none declared: the archive's size", 1000, 0, 1000 * Store::unpackedBytesPerDeclaredByte},
        {"the fixed cap", 1000, std::int64_t(1) << 40, Store::maxUnpackedBytes},
        {"no overflow", 1000, INT64_MAX, Store::maxUnpackedBytes},
    };
    for (const auto& testCase : cases) {
        const auto limits = Store::unpackingLimits(testCase.archiveBytes, testCase.declared);
        EXPECT_EQ(limits.maxTotalBytes, testCase.maxTotal) << testCase.name;
        EXPECT_EQ(limits.maxRatio, Store::maxCompressionRatio) << testCase.name;
    }

    // Within the declared size's bound the ratio still holds: zeros shrink far more than art does.
    const std::string zeros = makeZip({{"duve-zeros.png", std::string(2 * 1024 * 1024, '\0')}});
    try {
        // The 64 MiB declared size leaves plenty of room for the 2 MiB of zeros, so only the
        // compression ratio limit can refuse this archive.
        store.installVerifiedArchive(zeros, duve, "1", Sha256::hexDigest(zeros), 64 * 1024 * 1024);
        ADD_FAILURE() << "a 1000:1 archive was installed";
    } catch (const GlimmetContentPackCacheFailure& failure) {
        EXPECT_EQ(failure.error(), Error::unzipFailed);
        EXPECT_EQ(failure.reason(), "unpacks past its compression ratio limit at entry: duve-zeros.png");
    }
    // Version one was never installed in this test, so a refused first install must not leave an
    // empty pack folder behind.
    EXPECT_FALSE(fs::exists(root / duve));

    // An archive of art that unpacks near its own size installs under a ticket that declares it.
    std::string noise(300 * 1024, '\0');
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    const std::string art = makeZip({{"duve-idle.png", noise}});
    // Random bytes barely compress, so declaring the archive's own size gives a total bound that
    // the 300 KiB entry fits within.
    store.installVerifiedArchive(art, duve, "1", Sha256::hexDigest(art), std::int64_t(art.size()));
    EXPECT_EQ(fs::file_size(active() / "duve-idle.png"), 300u * 1024u);
}

TEST_F(GlimmetContentPackCacheStoreTest, AReinstallReplacesTheActiveVersionAndTheIndex) {
    install(makeZip({{"duve-old.png", "old"}}), duve, "1");
    ASSERT_TRUE(store.url("duve-old"));
    const auto generation = store.indexGeneration();

    install(makeZip({{"duve-new.png", "new"}}), duve, "2");

    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
    EXPECT_EQ(GlimmetContentPackCacheMeta::fromJson(readFile(active() / ".pack-meta.json"))->version, "2");
    EXPECT_GT(store.indexGeneration(), generation);
    // The rebuilt index drops stems that only the replaced version had.
    EXPECT_FALSE(store.url("duve-old"));
    EXPECT_EQ(store.url("duve-new"), active() / "duve-new.png");
}

// Because the archive carries a folder named .pack-meta.json, the meta record cannot be written
// after the new version is unpacked and swapped in.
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
    // An unchanged generation shows that a failed install leaves the index as it was.
    EXPECT_EQ(store.indexGeneration(), generation);
    EXPECT_TRUE(namesIn(root / ".staging").empty());
}

// Planted leftovers: a staging folder tagged with this pack's id, one tagged with another pack's
// id, and a quarantine folder inside this pack's folder.
TEST_F(GlimmetContentPackCacheStoreTest, TheNextInstallOfAPackClearsWhatAKilledInstallOfItLeft) {
    writeFile(root / ".staging/AAAAAAAA-0000-4000-8000-000000000001/content-pack-id", duve);
    writeFile(root / ".staging/AAAAAAAA-0000-4000-8000-000000000001/pack.zip", "old bytes");
    writeFile(root / ".staging/BBBBBBBB-0000-4000-8000-000000000002/content-pack-id", "content.species.zira");
    writeFile(root / duve / "quarantine-CCCCCCCC-0000-4000-8000-000000000003/duve-idle.png", "aside");

    install(makeZip({{"duve-idle.png", "new"}}));

    // Only leftovers tagged with the pack being installed are cleared; the other pack's staging
    // folder stays until that pack is installed.
    EXPECT_EQ(namesIn(root / ".staging"), (std::vector<std::string>{"BBBBBBBB-0000-4000-8000-000000000002"}));
    EXPECT_EQ(namesIn(root / duve), (std::vector<std::string>{"active"}));
}

// Each malformed id is rejected by install and by removePack, and reads as not installed, before
// any folder is created, so the root never appears.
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
    // Accepted forms include an inner single hyphen and digits after letters.
    for (const std::string id : {"content.species.duve", "content.species.sb-earl", "content.species.c130"}) {
        EXPECT_EQ(failureOf([&] { install(archive, id); }), std::nullopt) << id;
    }
}

// isActivePackInstalled requires a meta record that decodes with a numeric installedAt; the
// contentPackId inside need not match the folder it sits in.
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
        // Clears the root so each case starts with only its own art file and meta.
        fs::remove_all(root);
        writeFile(active() / "duve-idle.png", "png");
        if (testCase.meta) writeFile(active() / ".pack-meta.json", *testCase.meta);
        EXPECT_EQ(store.isActivePackInstalled(duve), testCase.installed) << testCase.name;
    }
    // Only the meta's presence counts for the index.
    store.removePack("content.species.zira");
    writeFile(active() / ".pack-meta.json", "{");
    // url() still finds the art even though "{" does not decode, unlike isActivePackInstalled
    // above.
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

// Only .png, .jpg and .jpeg files of packs with a meta record are indexed, matched by exact,
// case-sensitive stem without extension; dot files, dot folders, packs without meta and staging
// are skipped.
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
    // "hero" exists as PNG and JPEG in this pack and in vav, and "photo" as JPEG here and PNG in
    // vav, so both lookups test the PNG preference across packs.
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
    // The file was written directly on disk, not through the store, so the index does not list it.
    EXPECT_FALSE(store.url("late"));
}

// The root provider throws, so reads must act as if the cache were empty while install and remove
// must report ioFailure.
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
    // TemporaryDataHome redirects the user data folder, so defaultRoot must be built beneath it.
    EXPECT_EQ(GlimmetContentPackFileCacheStore::defaultRoot(), home.path() / "com.zentrova.DesktopGlimmets/ContentPacks");
}

}  // namespace
}  // namespace glimmets
