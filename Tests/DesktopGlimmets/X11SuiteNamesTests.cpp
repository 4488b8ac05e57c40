// A suite that needs a real X server ends in "X11": the unit run leaves out exactly those suites
// (Tests/CMakeLists.txt), and only the end-to-end scripts run them, each on a display of its own. A
// suite that skips without a virtual X display but is named otherwise is run offscreen and reported as
// not run. Cases and fixtures are read from the test sources: a case that skips, or a fixture (or a base
// of it) whose code skips, without the display.

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::set<std::string> x11SuitesNamedOtherwise(const fs::path& tests) {
    static const std::regex testLine(R"(\b(TEST|TEST_F|TEST_P)\s*\(\s*(\w+)\s*,)");
    static const std::regex classLine(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:::)?(?:\w+::)*(\w+))");
    static const std::regex skipsWithoutX11(R"(!\s*expectX11\(\)\s*\)\s*GTEST_SKIP)");

    std::set<std::string> needsX11;  // cases' suites and fixture classes
    std::map<std::string, std::string> baseOf;
    std::set<std::string> plainSuites, fixtureSuites;
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::string line, current;
        // A plain look first: the expressions run only on the few lines that may match.
        while (std::getline(in, line)) {
            std::smatch match;
            if (line.find("TEST") != std::string::npos && std::regex_search(line, match, testLine)) {
                current = match[2];
                (match[1] == "TEST" ? plainSuites : fixtureSuites).insert(current);
            } else if (line.find("public") != std::string::npos && std::regex_search(line, match, classLine)) {
                current = match[1];
                baseOf[current] = match[2];
            }
            if (!current.empty() && line.find("GTEST_SKIP") != std::string::npos &&
                std::regex_search(line, skipsWithoutX11)) {
                needsX11.insert(current);
            }
        }
    }
    auto fixtureNeedsX11 = [&](std::string name) {
        for (int depth = 0; depth < 16 && !name.empty(); ++depth) {
            if (needsX11.count(name)) return true;
            const auto base = baseOf.find(name);
            name = base == baseOf.end() ? std::string() : base->second;
        }
        return false;
    };
    std::set<std::string> found;
    for (const auto& suite : plainSuites) {
        if (needsX11.count(suite) && !suite.ends_with("X11")) found.insert(suite);
    }
    for (const auto& suite : fixtureSuites) {
        if (fixtureNeedsX11(suite) && !suite.ends_with("X11")) found.insert(suite);
    }
    return found;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(X11SuiteNames, EverySuiteThatNeedsAnXServerEndsInX11) {
    for (const auto& suite : x11SuitesNamedOtherwise(fs::path(GLIMMETS_SOURCE_DIR) / "Tests")) {
        ADD_FAILURE() << suite << " skips without a virtual X display: name it " << suite << "X11";
    }
}

TEST(X11SuiteNames, PlantedSuitesThatSkipWithoutTheDisplayAreFound) {
    // Split, so that this file's own lines hold no skip for the scan of the real tests.
    const std::string skip = "    if (!expectX11" "()) GTEST_SKIP() << \"runs under a virtual X display\";\n";
    glimmets::testsupport::TemporaryDirectory tree;
    write(tree / "Kite/KiteEndToEndTests.cpp",
          "TEST(KiteEndToEnd, Flies) {\n" + skip + "}\nTEST(KiteModel, Steps) {\n    EXPECT_TRUE(true);\n}\n"
          "TEST(KiteOnScreenX11, Shows) {\n" + skip + "}\n"
          "TEST(KiteBothWays, Runs) {\n    const bool x11 = expectX11();\n}\n");
    // The skip in a fixture's set-up, and in a base fixture of a header.
    write(tree / "Kite/KiteSupport.h",
          "class KiteDesk : public ::testing::Test {\n    void SetUp() override {\n" + skip + "    }\n};\n");
    write(tree / "Kite/KiteDeskTests.cpp",
          "class KiteWindEndToEnd : public KiteDesk {};\n"
          "class KiteRainX11 final : public glimmets::KiteDesk {};\n"
          "TEST_F(KiteDesk, Opens) {}\nTEST_F(KiteWindEndToEnd, Blows) {}\nTEST_F(KiteRainX11, Falls) {}\n"
          "class KiteOffscreen : public ::testing::Test {};\nTEST_F(KiteOffscreen, Draws) {}\n");
    EXPECT_EQ(x11SuitesNamedOtherwise(tree.path()),
              (std::set<std::string>{"KiteDesk", "KiteEndToEnd", "KiteWindEndToEnd"}));
}
