/*
 * Checks that the keyboard-observation contract lists hold usable rules and that every keyboard
 * observation source obeys them. The privacy list pairs each needle with a reason, and the focus
 * list holds bare activation substrings. hitsIn does a plain substring search with either list or
 * both. The scan test reads each listed path's .h and .cpp through filesOf and records each
 * scanned file in canonical form. It then walks the keyboard source folders and fails on any
 * observation-looking file that the lists left out.
 */
#include "Keyboard/KeyboardObservationContracts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace glimmets;
namespace fs = std::filesystem;
namespace Privacy = KeyboardObservationPrivacyAbuseContract;
namespace Focus = KeyboardObservationFocusContract;

namespace {

// Every scanned path is resolved against this root, which comes from the compile-time macro
// GLIMMETS_SOURCE_DIR.
const fs::path sourceRoot{GLIMMETS_SOURCE_DIR};

std::string contents(const fs::path& file) {
    // Binary mode keeps the bytes as stored, so needles are matched against the file exactly as
    // written.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every forbidden needle in `text`, privacy and focus alike, each with its reason.
std::vector<std::string> hitsIn(const std::string& text, bool privacy, bool focus) {
    std::vector<std::string> hits;
    if (privacy) {
        for (const auto& pattern : Privacy::forbiddenPatterns) {
            // This checks presence only, so a needle that occurs three times still adds one hit,
            // and the hit count equals the number of distinct needles found.
            if (text.find(pattern.needle) != std::string::npos) {
                hits.push_back(std::string(pattern.needle) + " (" + std::string(pattern.reason) + ")");
            }
        }
    }
    if (focus) {
        // Focus needles carry no reason of their own, so each hit is tagged as an activation.
        for (const auto needle : Focus::forbiddenActivationSubstrings) {
            if (text.find(needle) != std::string::npos) hits.push_back(std::string(needle) + " (activation)");
        }
    }
    return hits;
}

// The files of one listed path: ".h" and ".cpp", whichever exist.
std::vector<fs::path> filesOf(std::string_view relativePath) {
    std::vector<fs::path> files;
    // A listed path names a file without its extension. A header-only or source-only entry yields
    // one file, and a path with neither yields none, which the scan test reports as missing.
    for (const char* extension : {".h", ".cpp"}) {
        const fs::path file = sourceRoot / (std::string(relativePath) + extension);
        if (fs::exists(file)) files.push_back(file);
    }
    return files;
}

}  // namespace

TEST(KeyboardObservationPrivacyAbuseContract, ListsKeepTheirRulesAsData) {
    // The size floor guards the fixed index used below: index 22 needs at least 23 entries, and
    // ASSERT stops the test before an out-of-range read.
    ASSERT_GE(Privacy::forbiddenPatterns.size(), 23u);
    EXPECT_EQ(Privacy::forbiddenPatterns.front(),
              (Privacy::ForbiddenPattern{"UCKeyTranslate", "Unicode reconstruction"}));
    EXPECT_EQ(Privacy::forbiddenPatterns[22],
              (Privacy::ForbiddenPattern{"FileHandle(forWriting", "raw-event file persistence"}));
    // An empty needle would match every text, because find of an empty string returns 0, so every
    // pattern must have one.
    for (const auto& pattern : Privacy::forbiddenPatterns) {
        EXPECT_FALSE(pattern.needle.empty());
        EXPECT_FALSE(pattern.reason.empty()) << pattern.needle;
    }
    // This desktop's spellings of the same rules.
    const auto has = [](std::string_view needle) {
        return std::any_of(Privacy::forbiddenPatterns.begin(), Privacy::forbiddenPatterns.end(),
                           [&](const auto& pattern) { return pattern.needle == needle; });
    };
    // Each of these must appear as a whole needle, not merely as part of one, because has compares
    // complete strings.
    for (const auto needle : {"XLookupString", "xkb_state_key_get_utf8", "QNetworkAccessManager", "_NET_WM_NAME",
                              "XTest", "XSendEvent", "XGrabKey", "PreferencesSuite", "ofstream"}) {
        EXPECT_TRUE(has(needle)) << needle;
    }

    // Six is the floor here, and the first entry and the three named ones must be present.
    ASSERT_GE(Focus::forbiddenActivationSubstrings.size(), 6u);
    EXPECT_EQ(Focus::forbiddenActivationSubstrings.front(), "NSApp.activate(");
    for (const auto needle : {"activateWindow(", "raise()", "requestActivate("}) {
        EXPECT_NE(std::find(Focus::forbiddenActivationSubstrings.begin(), Focus::forbiddenActivationSubstrings.end(),
                            needle),
                  Focus::forbiddenActivationSubstrings.end())
            << needle;
    }
    EXPECT_EQ(Focus::requiredNonActivatingTokens[0], "nonactivatingPanel");
}

TEST(KeyboardObservationPrivacyAbuseContract, ScannerFindsWhatItLooksFor) {
    // Each probe text must produce exactly the stated count, so one matching needle also rules out
    // a second needle matching the same text.
    EXPECT_EQ(hitsIn("char text[8]; XLookupString(&event, text, 8, &sym, nullptr);", true, false).size(), 1u);
    EXPECT_EQ(hitsIn("auto* reply = xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, 1, 1);", true, false)
                  .size(),
              1u);
    // Both raise() and activateWindow( are focus needles, which gives two hits, and the privacy
    // list is switched off for this line.
    EXPECT_EQ(hitsIn("stagePanel->raise(); stagePanel->activateWindow();", false, true).size(), 2u);
    // Ordinary engine code must produce no hit from either list.
    EXPECT_TRUE(hitsIn("engine.apply(Edge::press(true, now));", true, true).empty());
}

TEST(KeyboardObservationPrivacyAbuseContract, EveryKeyboardObservationSourceKeepsTheContracts) {
    // This is an ASSERT rather than an EXPECT because with a wrong root the later
    // directory_iterator would throw.
    ASSERT_TRUE(fs::is_directory(sourceRoot / "Sources/GlimmetsCore/Keyboard")) << sourceRoot;
    ASSERT_FALSE(Privacy::scannedRelativePaths.empty());

    std::set<fs::path> scanned;
    for (const auto relativePath : Privacy::scannedRelativePaths) {
        const auto files = filesOf(relativePath);
        EXPECT_FALSE(files.empty()) << "listed but missing: " << relativePath;
        for (const auto& file : files) {
            // Canonical form lets the directory walks below match these entries even when a listed
            // path is spelled differently.
            scanned.insert(fs::weakly_canonical(file));
            for (const auto& hit : hitsIn(contents(file), true, true)) {
                ADD_FAILURE() << file.lexically_relative(sourceRoot).string() << " uses " << hit;
            }
        }
    }

    // The platform observers keep the focus contract, and are scanned for privacy as well.
    for (const auto relativePath : Privacy::focusScannedRelativePaths) {
        // A focus-scanned path must also be in the privacy list, so these files get both scans.
        EXPECT_NE(std::find(Privacy::scannedRelativePaths.begin(), Privacy::scannedRelativePaths.end(), relativePath),
                  Privacy::scannedRelativePaths.end())
            << relativePath;
        const auto files = filesOf(relativePath);
        EXPECT_FALSE(files.empty()) << "listed but missing: " << relativePath;
        for (const auto& file : files) {
            for (const auto& hit : hitsIn(contents(file), false, true)) {
                ADD_FAILURE() << file.lexically_relative(sourceRoot).string() << " uses " << hit;
            }
        }
    }

    // A new keyboard observation source cannot slip past the scan unlisted.
    const std::string_view prefixes[] = {
        "KeyboardObservation", "KeyboardActivity",      "KeyboardListen",         "KeyboardInputObserving",
        "FakeKeyboard",        "KeyboardPhysicalKey",   "KeyboardLinux",          "KeyboardSemanticInput",
        "KeyboardInputCoalescer", "KeyboardLightState", "KeyboardSyntheticHarness"};
    int observationFiles = 0;
    // Only the top level of the folder is walked, so files in subfolders are not checked here.
    for (const auto& entry : fs::directory_iterator(sourceRoot / "Sources/GlimmetsCore/Keyboard")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().stem() == "KeyboardObservationContracts") continue;  // holds the needles themselves
        // Names are matched by prefix, so FakeKeyboardInputObserver.h, for example, counts through
        // FakeKeyboard and must have been scanned.
        const bool isObservation = std::any_of(std::begin(prefixes), std::end(prefixes),
                                               [&](std::string_view prefix) { return name.starts_with(prefix); });
        if (!isObservation) continue;
        ++observationFiles;
        EXPECT_TRUE(scanned.count(fs::weakly_canonical(entry.path())) == 1) << "not scanned: " << name;
    }
    EXPECT_GT(observationFiles, 0);

    // Nor can a new platform observer, probe or key source.
    int platformFiles = 0;
    for (const auto folder : {"Sources/DesktopGlimmets/Runtime/Input/KeyboardObservation", "Sources/HostServices",
                              "Sources/HostServices/X11"}) {
        for (const auto& entry : fs::directory_iterator(sourceRoot / folder)) {
            const std::string name = entry.path().filename().string();
            // Every entry in the KeyboardObservation runtime folder counts, while in the
            // host-service folders only names containing Keyboard or SecureInput do.
            const bool isObservation = std::string_view(folder).ends_with("KeyboardObservation") ||
                                       name.find("Keyboard") != std::string::npos ||
                                       name.find("SecureInput") != std::string::npos;
            if (!entry.is_regular_file() || !isObservation) continue;
            ++platformFiles;
            EXPECT_TRUE(scanned.count(fs::weakly_canonical(entry.path())) == 1) << "not scanned: " << name;
        }
    }
    // The floor of 16 fails the test if the walk found too few files, for example after the
    // folders were emptied or renamed.
    EXPECT_GE(platformFiles, 16);
}
