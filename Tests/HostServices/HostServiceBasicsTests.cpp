/*
 * Tests small host helpers: SHA-256 hex digests, XDG-based data paths, resource bundle lookup, the
 * mapping between Qt's top-down screen coordinates and a bottom-up desktop space, a system random
 * source and a constant-time string comparison. Tests that change environment variables put the
 * old values back before returning. The bundle tests build trees in temporary folders with
 * AtomicFile::write, which creates missing parent folders. They then check lookup by name and
 * extension, localized text with a fallback, and where an installed program and a build folder
 * keep their bundles.
 */
#include "AppPaths.h"
#include "AtomicFile.h"
#include "DesktopCoordinateSpace.h"
#include "ResourceBundle.h"
#include "SecureRandom.h"
#include "Sha256.h"
#include "TemporaryDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace glimmets;
namespace fs = std::filesystem;

TEST(Sha256, KnownDigests) {
    // The expected values are the fixed SHA-256 digests of the empty input and of "abc", written
    // as 64 lowercase hex characters.
    EXPECT_EQ(Sha256::hexDigest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hexDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AppPaths, FollowsXdgVariablesAndIgnoresRelativeOnes) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    std::string saved = oldData ? oldData : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    AppPaths paths("com.zentrova.DesktopGlimmets");
    // An absolute XDG_DATA_HOME is used as is, with the application identifier appended as a
    // folder.
    EXPECT_EQ(paths.dataDirectory(), fs::path("/xdg/data/com.zentrova.DesktopGlimmets"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // A relative XDG_DATA_HOME must not be used: the result neither starts with "relative" nor is
    // itself relative.
    EXPECT_NE(paths.dataDirectory().string().rfind("relative", 0), 0u);
    EXPECT_TRUE(paths.dataDirectory().is_absolute());
    // Restores the original value, or removes the variable if there was none, so later tests see
    // the environment unchanged.
    if (oldData) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

TEST(ResourceBundle, MissingBundleNamesEveryFolderTried) {
    // An unknown bundle name yields a LocateError instead of a bundle.
    auto result = ResourceBundle::locate("NoSuchBundle");
    ASSERT_TRUE(std::holds_alternative<ResourceBundle::LocateError>(result));
    const auto& message = std::get<ResourceBundle::LocateError>(result).message;
    EXPECT_NE(message.find("NoSuchBundle"), std::string::npos);
    // The error message must name every folder that searchFolders reports for the same bundle
    // name, so a failed lookup shows where it looked.
    for (const auto& folder : ResourceBundle::searchFolders("NoSuchBundle")) {
        EXPECT_NE(message.find(folder.string()), std::string::npos);
    }
}

TEST(ResourceBundle, FindsFilesAndLocalizedTextsAndStaysInsideItsFolder) {
    testsupport::TemporaryDirectory dir;
    ASSERT_TRUE(AtomicFile::write(dir / "Sprites/duve-idle.png", "png"));
    ASSERT_TRUE(AtomicFile::write(dir / "Localizable.json", R"({"menu.app.settings": "Settings…"})"));
    ResourceBundle bundle(dir.path());
    // Lookup finds a file one folder down by its base name and extension.
    EXPECT_EQ(bundle.path("duve-idle", "png"), dir / "Sprites/duve-idle.png");
    // A name that climbs out with "../" gets an empty result instead of a path outside the bundle
    // root.
    EXPECT_FALSE(bundle.path("../etc/passwd", ""));
    EXPECT_FALSE(bundle.path("missing", "png"));
    ASSERT_TRUE(AtomicFile::write(dir / "Sprites/ame/ame-idle.png", "png"));
    ASSERT_TRUE(AtomicFile::write(dir / "ame-idle.sprite", "text"));
    // The files added above are looked up through a bundle built after they were written. A copy
    // of that bundle must answer the same way.
    const ResourceBundle fresh(dir.path());
    const ResourceBundle copy = fresh;
    EXPECT_EQ(copy.path("ame-idle", "png"), dir / "Sprites/ame/ame-idle.png") << "two folders down";
    EXPECT_EQ(fresh.path("ame-idle", "sprite"), dir / "ame-idle.sprite") << "the top folder";
    EXPECT_EQ(fresh.path("duve-idle", "png"), dir / "Sprites/duve-idle.png");
    // An empty extension matches neither "ame-idle.png" nor "ame-idle.sprite", so the name has to
    // match including its extension.
    EXPECT_FALSE(fresh.path("ame-idle", "")) << "the extension is part of the name";
    // A key present in Localizable.json returns its translation; a missing key returns the default
    // passed in.
    EXPECT_EQ(bundle.localizedString("menu.app.settings", "Preferences"), "Settings…");
    EXPECT_EQ(bundle.localizedString("menu.app.quit", "Quit DesktopGlimmets"), "Quit DesktopGlimmets");
}

// The installed program finds its bundles where the install rules put them, and tells an installed
// tree from a build folder (which keeps the bundles beside the binary).
TEST(ResourceBundle, FindsTheBundlesOfAnInstalledTreeAndTellsItFromABuildFolder) {
    // The override variable is saved because it is unset below to test the default search. It is
    // set again at the end only if it was set before.
    const char* overrideDir = std::getenv("GLIMMETS_RESOURCE_DIR");
    const std::string savedOverride = overrideDir ? overrideDir : "";
    // std::filesystem's operator/ replaces the left side when the right side is absolute, so
    // absolute install folders could not be placed under a temporary prefix.
    if (fs::path(GLIMMETS_INSTALL_BINDIR).is_absolute() || fs::path(GLIMMETS_INSTALL_DATADIR).is_absolute()) {
        GTEST_SKIP() << "the install folders are absolute paths, outside any prefix";
    }
    ::unsetenv("GLIMMETS_RESOURCE_DIR");
    testsupport::TemporaryDirectory prefix;
    const fs::path bin = prefix / GLIMMETS_INSTALL_BINDIR;
    const fs::path data = prefix / GLIMMETS_INSTALL_DATADIR / "desktopglimmets";
    fs::create_directories(bin);
    // An empty bin folder with no bundles installed beside it does not count as an installed
    // program.
    EXPECT_FALSE(ResourceBundle::isInstalledProgram(bin));
    for (const char* name : {ResourceBundle::appBundleName, ResourceBundle::coreBundleName}) {
        // Each bundle is missing until its Localizable.json is written under
        // <prefix>/<datadir>/desktopglimmets/<name>. After that, locate started from bin finds it.
        EXPECT_TRUE(std::holds_alternative<ResourceBundle::LocateError>(ResourceBundle::locate(name, bin))) << name;
        ASSERT_TRUE(AtomicFile::write(data / name / "Localizable.json", "{}"));
        const auto located = ResourceBundle::locate(name, bin);
        ASSERT_TRUE(std::holds_alternative<ResourceBundle>(located)) << name;
        // fs::equivalent compares the folders on disk, not the spelling of the two paths.
        EXPECT_TRUE(fs::equivalent(std::get<ResourceBundle>(located).root(), data / name)) << name;
    }
    // With both bundles in place the same bin folder now counts as installed, and its binary as
    // packaged.
    EXPECT_TRUE(ResourceBundle::isInstalledProgram(bin));
    EXPECT_TRUE(ResourceBundle::isPackagedProgram(bin / "desktopglimmets"));

    // A build folder: the bundle beside the binary comes first, and the program is not installed.
    testsupport::TemporaryDirectory build;
    // In a build folder the bundle lives in Resources/<name> beside the binary, and locate returns
    // exactly that folder.
    ASSERT_TRUE(AtomicFile::write(build / "Resources" / ResourceBundle::appBundleName / "Localizable.json", "{}"));
    const auto beside = ResourceBundle::locate(ResourceBundle::appBundleName, build.path());
    ASSERT_TRUE(std::holds_alternative<ResourceBundle>(beside));
    EXPECT_EQ(std::get<ResourceBundle>(beside).root(), build / "Resources" / ResourceBundle::appBundleName);
    // A build folder is not installed, and a bare binary there is not packaged.
    EXPECT_FALSE(ResourceBundle::isInstalledProgram(build.path()));
    EXPECT_FALSE(ResourceBundle::isPackagedProgram(build / "DesktopGlimmets"));
    // A binary inside the macOS application bundle layout (.app/Contents/MacOS) counts as
    // packaged.
    EXPECT_TRUE(ResourceBundle::isPackagedProgram(build / "DesktopGlimmets.app" / "Contents" / "MacOS" / "DesktopGlimmets"));
    if (overrideDir) ::setenv("GLIMMETS_RESOURCE_DIR", savedOverride.c_str(), 1);
}

TEST(ResourceBundle, TheBuildShipsBothBundles) {
    // Relies on the build having placed both bundles where the default search of locate looks.
    EXPECT_TRUE(std::holds_alternative<ResourceBundle>(ResourceBundle::locate(ResourceBundle::appBundleName)));
    EXPECT_TRUE(std::holds_alternative<ResourceBundle>(ResourceBundle::locate(ResourceBundle::coreBundleName)));
}

TEST(DesktopCoordinateSpace, SingleScreenFlipsTheVerticalAxis) {
    // A single 1920x1080 screen at the origin, where desktop y = 1080 - Qt y. Qt (0,1080) becomes
    // desktop (0,0).
    DesktopCoordinateSpace space(QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(space.toDesktop(QPointF(0, 1080)), (DesktopPoint{0, 0}));
    EXPECT_EQ(space.toDesktop(QPointF(100, 0)), (DesktopPoint{100, 1080}));
    // A 100x50 window at the top-left corner in Qt space.
    EXPECT_EQ(space.toDesktop(QRectF(0, 0, 100, 50)), (DesktopRect{0, 1030, 100, 50}));
    EXPECT_EQ(space.toQt(DesktopRect{0, 1030, 100, 50}), QRectF(0, 0, 100, 50));
}

TEST(DesktopCoordinateSpace, SeveralScreensShareThePrimaryOrigin) {
    // Primary 1920x1080 at (0,0); a taller screen to its left whose top is 200 above the primary's.
    DesktopCoordinateSpace space(QRectF(0, 0, 1920, 1080));
    // The second screen's Qt bottom edge is -200 + 1600 = 1400, so its desktop y is 1080 - 1400 =
    // -320. Its x stays -1200.
    const auto screens = space.toDesktop(std::vector<QRectF>{QRectF(0, 0, 1920, 1080), QRectF(-1200, -200, 1200, 1600)});
    EXPECT_EQ(screens[0], (DesktopRect{0, 0, 1920, 1080}));
    EXPECT_EQ(screens[1], (DesktopRect{-1200, -320, 1200, 1600}));

    // A primary that is not at Qt's origin (the virtual desktop starts at the left screen).
    DesktopCoordinateSpace shifted(QRectF(1200, 200, 1920, 1080));
    // The primary's Qt bottom-left corner (1200, 200 + 1080) maps to the desktop origin.
    EXPECT_EQ(shifted.toDesktop(QPointF(1200, 1280)), (DesktopPoint{0, 0}));
    // Going back, Qt x = -1200 + 1200 = 0 and Qt y = 1280 - (-320) = 1600.
    EXPECT_EQ(shifted.toQt(DesktopPoint{-1200, -320}), QPointF(0, 1600));
    for (const DesktopPoint p : {DesktopPoint{5, 7}, DesktopPoint{-300, 2000}}) {
        // Mapping a desktop point to Qt and back must return the same point, including ones
        // outside the primary screen.
        EXPECT_EQ(shifted.toDesktop(shifted.toQt(p)), p);
    }
}

TEST(SecureRandom, SystemSourceDeliversFreshBytesOfTheAskedLength) {
    SystemSecureRandomSource random;
    const auto first = random.randomBytes(32);
    const auto second = random.randomBytes(32);
    // randomBytes returns an optional-like result. Both draws must succeed before their contents
    // are compared.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    // Two 32-byte draws in a row must differ.
    EXPECT_NE(*first, *second);
    // A zero-length request yields an empty string, not a failure.
    EXPECT_EQ(random.randomBytes(0), std::string());
}

TEST(SecureRandom, ConstantTimeEqualsComparesWholeTexts) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    const std::vector<Case> cases{{"", "", true},          {"state-1", "state-1", true}, {"state-1", "state-2", false},
                                  {"state-1", "state-", false}, {"", "x", false},        {std::string("a\0b", 3), "a", false}};
    for (const auto& c : cases) EXPECT_EQ(constantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
}
