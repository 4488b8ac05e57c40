/*
 * Checks a source contract kept as data: approved observer types, the live-sync product paths,
 * forbidden text needles with reasons, forbidden privacy declaration keys and required forbidden
 * persist suffixes. The helpers read a file whole, collect every needle or privacy key found in
 * its text, and turn a listed entry into either that file or its ".h"/".cpp" pair. The last test
 * expands each listed path, scans every file found and reports one failure for each hit.
 */
#include "Keyboard/Stage/KeyboardDuckSEC2SourceContract.h"

#include "Keyboard/Stage/KeyboardDuckPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace glimmets;
namespace fs = std::filesystem;
namespace Contract = KeyboardDuckSEC2SourceContract;

namespace {

// `GLIMMETS_SOURCE_DIR` must be defined at build time. Every contract path is resolved against it.
const fs::path sourceRoot{GLIMMETS_SOURCE_DIR};

std::string contents(const fs::path& file) {
    // Opened in binary and copied through the stream buffer, so the text arrives byte for byte
    // with no newline translation.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every forbidden needle and privacy declaration in `text`, each with its reason.
std::vector<std::string> hitsIn(const std::string& text) {
    // This is a plain substring search, so a needle inside a comment or a longer identifier also
    // counts. Each needle or key is reported at most once, however often it occurs.
    std::vector<std::string> hits;
    for (const auto& forbidden : Contract::forbiddenProductLiveSyncNeedles) {
        if (text.find(forbidden.needle) != std::string::npos) {
            hits.push_back(std::string(forbidden.needle) + " (" + std::string(forbidden.reason) + ")");
        }
    }
    for (const auto key : Contract::forbiddenInfoPlistPrivacyKeys) {
        if (text.find(key) != std::string::npos) hits.push_back(std::string(key) + " (privacy declaration)");
    }
    return hits;
}

// The files of one entry: the entry itself when it names a file, else its ".h" and ".cpp".
std::vector<fs::path> filesOf(std::string_view relativePath) {
    // An entry that already names a file, such as one with its own extension, is scanned alone.
    // Otherwise only the ".h" and ".cpp" files that exist are returned, which may be none.
    const fs::path exact = sourceRoot / std::string(relativePath);
    if (fs::is_regular_file(exact)) return {exact};
    std::vector<fs::path> files;
    for (const char* extension : {".h", ".cpp"}) {
        const fs::path file = sourceRoot / (std::string(relativePath) + extension);
        if (fs::exists(file)) files.push_back(file);
    }
    return files;
}

}  // namespace

TEST(KeyboardDuckSEC2SourceContract, RulesAsData) {
    EXPECT_EQ(Contract::approvedExactObserverType, "CGListenOnlyKeyboardObserver");
    EXPECT_EQ(Contract::approvedActivityObserverType, "CGEventSourceActivityKeyboardObserver");

    const auto& paths = Contract::productLiveSyncRelativePaths;
    // Only indices 0 to 5 are pinned below; the seventh entry is not checked by name here.
    ASSERT_EQ(paths.size(), 7u);
    EXPECT_EQ(paths[0], "Sources/DesktopGlimmets/Characters/KeyboardDuck/KeyboardDuckProductController");
    // The two observers are the approved ones.
    EXPECT_TRUE(paths[1].ends_with("/" + std::string(Contract::approvedExactObserverType)));
    EXPECT_TRUE(paths[2].ends_with("/" + std::string(Contract::approvedActivityObserverType)));
    EXPECT_EQ(paths[3], "Sources/GlimmetsCore/Keyboard/KeyboardPhysicalKeyNormalization");
    EXPECT_EQ(paths[4], "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckPreferences");
    EXPECT_EQ(paths[5], "Sources/GlimmetsCore/Keyboard/Stage/KeyboardDuckProductMode");
    EXPECT_EQ(Contract::desktopEntryRelativePath, "Packaging/com.zentrova.DesktopGlimmets.desktop");

    const auto& needles = Contract::forbiddenProductLiveSyncNeedles;
    // The first five needles are pinned in order.
    ASSERT_GE(needles.size(), 5u);
    EXPECT_EQ(needles[0], (Contract::ForbiddenNeedle{"NSEvent.addGlobalMonitorForEvents",
                                                     "rejected Exact route (Accessibility global monitor)"}));
    EXPECT_EQ(needles[1].needle, "NSEventGlobalKeyboardObserver");
    EXPECT_EQ(needles[2].needle, "AXIsProcessTrusted");
    EXPECT_EQ(needles[3].needle, "KeyboardObservationProofSink");
    EXPECT_EQ(needles[4], (Contract::ForbiddenNeedle{"options: .defaultTap", "modifying/active event tap forbidden"}));
    // An empty needle would match any text, because `find` with an empty string returns 0, so
    // every file would fail.
    for (const auto& needle : needles) {
        EXPECT_FALSE(needle.needle.empty());
        EXPECT_FALSE(needle.reason.empty());
    }

    EXPECT_EQ(Contract::forbiddenInfoPlistPrivacyKeys.size(), 6u);
    EXPECT_EQ(Contract::forbiddenInfoPlistPrivacyKeys.front(), "NSInputMonitoringUsageDescription");
    EXPECT_EQ(Contract::forbiddenInfoPlistPrivacyKeys.back(), "NSCameraUsageDescription");

    // Every required suffix stays forbidden in the stage's preferences.
    ASSERT_EQ(Contract::requiredForbiddenPersistSuffixes.size(), 8u);
    // The preferences list may hold extra suffixes, but it must contain each required one.
    const auto& forbidden = KeyboardDuckPersistKeys::forbiddenSuffixes;
    for (const auto suffix : Contract::requiredForbiddenPersistSuffixes) {
        EXPECT_NE(std::find(forbidden.begin(), forbidden.end(), suffix), forbidden.end()) << suffix;
    }
}

TEST(KeyboardDuckSEC2SourceContract, ScannerFindsWhatItLooksFor) {
    // Each sample must produce exactly one hit: one listed needle, one rejected observer type and
    // one privacy key. The approved exact observer must produce none.
    EXPECT_EQ(hitsIn("auto* reply = xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, 1, 1);").size(), 1u);
    EXPECT_EQ(hitsIn("observer = std::make_unique<NSEventGlobalKeyboardObserver>();").size(), 1u);
    EXPECT_EQ(hitsIn("X-Usage=NSInputMonitoringUsageDescription").size(), 1u);
    EXPECT_TRUE(hitsIn("observer = std::make_unique<CGListenOnlyKeyboardObserver>();").empty());
}

TEST(KeyboardDuckSEC2SourceContract, LiveSyncPathKeepsTheContract) {
    // Stops early with the resolved root printed, so a wrong source directory is not mistaken for
    // a clean scan.
    ASSERT_TRUE(fs::is_directory(sourceRoot / "Sources/GlimmetsCore")) << sourceRoot;
    int scanned = 0;
    for (const auto relativePath : Contract::productLiveSyncRelativePaths) {
        const auto files = filesOf(relativePath);
        // The core files and the desktop entry are always there; application files once they are built.
        if (!relativePath.starts_with("Sources/DesktopGlimmets/")) {
            EXPECT_FALSE(files.empty()) << "listed but missing: " << relativePath;
        }
        // Each existing file found counts toward `scanned`, so a ".h"/".cpp" pair counts twice.
        for (const auto& file : files) {
            ++scanned;
            for (const auto& hit : hitsIn(contents(file))) {
                // Each hit is its own failure, naming the file relative to the root and the needle
                // with its reason.
                ADD_FAILURE() << file.lexically_relative(sourceRoot).string() << " uses " << hit;
            }
        }
    }
    // Requires at least seven files scanned, so a scan that quietly found too few files still
    // fails.
    EXPECT_GE(scanned, 7);
}
