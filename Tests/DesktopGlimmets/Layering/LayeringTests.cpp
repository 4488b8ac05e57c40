// Includes only go downward: core <- host services <- application, and inside the application
// App -> Features/Characters -> Runtime. Every source file's include lines are read and resolved the
// way the build resolves them (the file's own folder first, then the library roots).

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Root { core, hostServices, app, none };

struct Resolved {
    Root root = Root::none;
    std::string relative;  // the path below its root
};

struct Layout {
    fs::path sources;
    fs::path root(Root r) const {
        switch (r) {
        case Root::core: return sources / "GlimmetsCore";
        case Root::hostServices: return sources / "HostServices";
        case Root::app: return sources / "DesktopGlimmets";
        case Root::none: break;
        }
        return {};
    }
    Root rootOf(const fs::path& file) const {
        for (Root r : {Root::core, Root::hostServices, Root::app}) {
            const auto rel = file.lexically_relative(root(r));
            if (!rel.empty() && *rel.begin() != "..") return r;
        }
        return Root::none;
    }
    Resolved resolve(const fs::path& file, const std::string& include) const {
        const fs::path beside = file.parent_path() / include;
        if (fs::exists(beside)) {
            const Root r = rootOf(beside);
            return {r, fs::weakly_canonical(beside).lexically_relative(fs::weakly_canonical(root(r))).generic_string()};
        }
        // The application's root first: its Characters/ folders shadow the core's of the same name.
        for (Root r : {Root::app, Root::hostServices, Root::core}) {
            if (fs::exists(root(r) / include)) return {r, include};
        }
        return {};
    }
};

std::string firstFolder(const std::string& relative) {
    const auto slash = relative.find('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// One readable line per include that goes a forbidden way.
std::vector<std::string> layeringViolations(const fs::path& sources) {
    const Layout layout{sources};
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (Root from : {Root::core, Root::hostServices, Root::app}) {
        if (!fs::exists(layout.root(from))) continue;
        for (const auto& entry : fs::recursive_directory_iterator(layout.root(from))) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string self = entry.path().lexically_relative(layout.root(from)).generic_string();
            const std::string selfLayer = firstFolder(self);
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch match;
                if (!std::regex_search(line, match, includeLine)) continue;
                const bool angled = match[1] == "<";
                const std::string include = match[2];
                auto report = [&](const std::string& why) {
                    found.push_back(entry.path().lexically_relative(sources).generic_string() + ":" +
                                    std::to_string(number) + ": " + include + ": " + why);
                };
                if (angled) {
                    if (from == Root::core && (include.starts_with("Q") || include.starts_with("qt"))) {
                        report("the core uses no Qt");
                    }
                    continue;
                }
                const Resolved target = layout.resolve(entry.path(), include);
                if (target.root == Root::none) continue;
                if (from == Root::core && target.root != Root::core) report("the core includes only the core");
                if (from == Root::hostServices && target.root == Root::app) report("host services do not include the app");
                if (from != Root::app) continue;
                // A core species header counts as the creatures' layer; the rest of the core is below all.
                std::string targetLayer = firstFolder(target.relative);
                if (target.root == Root::hostServices) targetLayer = "HostServices";
                if (target.root == Root::core && targetLayer != "Characters") continue;
                if (selfLayer == "Runtime" && (targetLayer == "Characters" || targetLayer == "Features" ||
                                               targetLayer == "App" || targetLayer == "Interactions")) {
                    report("the runtime names no species and includes nothing above it");
                }
                if (selfLayer == "Features" && targetLayer == "App") report("features do not include the app");
                if (selfLayer == "Characters" && target.root == Root::app && targetLayer == "Features") {
                    report("creatures reach features only through injected interfaces");
                }
                if (selfLayer == "Characters" && target.root == Root::hostServices) {
                    report("creatures reach host services only through injected interfaces");
                }
            }
        }
    }
    return found;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(Layering, EveryIncludeGoesDownward) {
    const auto violations = layeringViolations(fs::path(GLIMMETS_SOURCE_DIR) / "Sources");
    for (const auto& line : violations) ADD_FAILURE() << line;
}

TEST(Layering, PlantedWrongWayIncludesAreFound) {
    glimmets::testsupport::TemporaryDirectory tree;
    const fs::path sources = tree / "Sources";
    write(sources / "GlimmetsCore/Hosting/Model.h", "#include \"Foundation/Value.h\"\n#include <vector>\n");
    write(sources / "GlimmetsCore/Foundation/Value.h", "");
    write(sources / "GlimmetsCore/Characters/Kite/KiteModel.h", "");
    write(sources / "HostServices/Paths.h", "#include \"Foundation/Value.h\"\n");
    write(sources / "DesktopGlimmets/Runtime/Windowing/Host.h", "#include \"Hosting/Model.h\"\n#include \"Paths.h\"\n");
    write(sources / "DesktopGlimmets/Characters/Kite/KiteView.h",
          "#include \"Runtime/Windowing/Host.h\"\n#include \"Characters/Kite/KiteModel.h\"\n");
    write(sources / "DesktopGlimmets/Features/Shop/Shop.h", "#include \"Runtime/Windowing/Host.h\"\n");
    write(sources / "DesktopGlimmets/App/Main.h", "#include \"Features/Shop/Shop.h\"\n#include \"Characters/Kite/KiteView.h\"\n");
    EXPECT_TRUE(layeringViolations(sources).empty()) << "a tree whose includes all go downward";

    struct Plant {
        fs::path file;
        std::string include;
    };
    const std::vector<Plant> plants{
        {"GlimmetsCore/Hosting/Bad.h", "#include <QWidget>"},
        {"GlimmetsCore/Hosting/Bad.h", "#include \"Paths.h\""},
        {"GlimmetsCore/Hosting/Bad.h", "#include \"Runtime/Windowing/Host.h\""},
        {"HostServices/Bad.h", "#include \"App/Main.h\""},
        {"DesktopGlimmets/Runtime/Windowing/Bad.h", "#include \"Characters/Kite/KiteView.h\""},
        {"DesktopGlimmets/Runtime/Windowing/Bad.h", "#include \"Characters/Kite/KiteModel.h\""},
        {"DesktopGlimmets/Runtime/Windowing/Bad.h", "#include \"Features/Shop/Shop.h\""},
        {"DesktopGlimmets/Runtime/Windowing/Bad.h", "#include \"App/Main.h\""},
        {"DesktopGlimmets/Features/Shop/Bad.h", "#include \"App/Main.h\""},
        {"DesktopGlimmets/Characters/Kite/Bad.h", "#include \"Features/Shop/Shop.h\""},
        {"DesktopGlimmets/Characters/Kite/Bad.h", "#include \"Paths.h\""},
    };
    for (const auto& plant : plants) {
        write(sources / plant.file, plant.include + "\n");
        EXPECT_EQ(layeringViolations(sources).size(), 1u) << plant.file << ": " << plant.include;
        fs::remove(sources / plant.file);
    }
}
