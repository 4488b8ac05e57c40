// Includes only go downward: core <- host services <- identity, sync <- auth client <- application, and
// inside the application App -> Features, Interactions -> Characters -> Runtime. Every source file's
// include lines are read and resolved the way the build resolves them (the file's own folder first, then
// the library roots). A species touches only its own folders: no core folder but the catalogue includes a
// species header, no species names the acts it takes part in, and the runtime names no species, neither
// by id nor by a type of a species folder.

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Root { core, hostServices, identity, authClient, sync, app, none };

// Every library, in the order the build searches them for a bare include: the application's root first
// (its Characters/ folders shadow the core's of the same name).
constexpr Root everyRoot[] = {Root::app, Root::hostServices, Root::identity, Root::authClient, Root::sync, Root::core};

const char* nameOf(Root r) {
    switch (r) {
    case Root::core: return "the core";
    case Root::hostServices: return "host services";
    case Root::identity: return "the identity library";
    case Root::authClient: return "the auth client";
    case Root::sync: return "the sync library";
    case Root::app: return "the application";
    case Root::none: break;
    }
    return "";
}

// The libraries each one links against, itself included.
bool mayInclude(Root from, Root to) {
    switch (from) {
    case Root::core: return to == Root::core;
    case Root::hostServices: return to == Root::core || to == Root::hostServices;
    case Root::identity: return to == Root::core || to == Root::hostServices || to == Root::identity;
    case Root::sync: return to == Root::core || to == Root::hostServices || to == Root::sync;
    case Root::authClient: return to != Root::app && to != Root::sync;
    case Root::app: return true;
    case Root::none: break;
    }
    return true;
}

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
        case Root::identity: return sources / "GlimmetsIdentity";
        case Root::authClient: return sources / "GlimmetsAuthClient";
        case Root::sync: return sources / "TuckitGlimmetsSystem";
        case Root::app: return sources / "DesktopGlimmets";
        case Root::none: break;
        }
        return {};
    }
    Root rootOf(const fs::path& file) const {
        for (Root r : everyRoot) {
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
        for (Root r : everyRoot) {
            if (fs::exists(root(r) / include)) return {r, include};
        }
        return {};
    }
};

std::string firstFolder(const std::string& relative) {
    const auto slash = relative.find('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Every core folder but the species' own and the catalogue (which lists them) is below every species:
// it includes no species header.
bool isSpeciesFreeCoreFolder(const std::string& folder) { return folder != "Characters" && folder != "Catalog"; }

// The libraries a creature reaches only through interfaces the application injects.
bool isServiceLibrary(Root r) {
    return r == Root::hostServices || r == Root::identity || r == Root::authClient || r == Root::sync;
}

// The type names of the species folders: every header's name under a Characters/ folder of the core or
// the application ("VuziModel", "TinyKaijuView").
std::set<std::string> speciesTypeNames(const Layout& layout) {
    std::set<std::string> names;
    for (Root r : {Root::core, Root::app}) {
        const fs::path characters = layout.root(r) / "Characters";
        if (!fs::exists(characters)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(characters)) {
            if (entry.is_regular_file() && entry.path().extension() == ".h") names.insert(entry.path().stem().string());
        }
    }
    return names;
}

// One readable line per runtime line that names a species: a quoted species id or a whole-word type name
// of a species folder. The core's world objects name no species type either: the species key their
// model classes where they register.
std::vector<std::string> runtimeSpeciesNames(const fs::path& sources, const Layout& layout,
                                             const std::vector<std::string>& speciesIDs) {
    std::vector<std::string> found;
    const std::set<std::string> typeNames = speciesTypeNames(layout);
    static const std::regex word(R"([A-Za-z_][A-Za-z0-9_]*)");
    const fs::path runtime = layout.root(Root::app) / "Runtime";
    for (const fs::path& speciesFree : {runtime, layout.root(Root::core) / "WorldObjects"}) {
        if (!fs::exists(speciesFree)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(speciesFree)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                // Includes are checked by the layer rules; a core header below the species may share a name
                // part.
                if (line.find("#include") != std::string::npos) continue;
                auto report = [&](const std::string& name) {
                    found.push_back(entry.path().lexically_relative(sources).generic_string() + ":" +
                                    std::to_string(number) + ": " + name + ": names no species here");
                };
                for (const auto& id : speciesIDs) {
                    if (speciesFree == runtime && line.find('"' + id + '"') != std::string::npos) report(id);
                }
                for (auto it = std::sregex_iterator(line.begin(), line.end(), word); it != std::sregex_iterator();
                     ++it) {
                    if (typeNames.contains(it->str())) report(it->str());
                }
            }
        }
    }
    return found;
}

// The only files that speak X11: the wing in the host services, and the one application file that builds
// its services at launch and hands them on as interfaces.
bool mayIncludeX11(const std::string& fromSources) {
    return fromSources.starts_with("HostServices/X11/") || fromSources == "DesktopGlimmets/App/GlimmetPlatformComposition.cpp";
}

// One readable line per include that goes a forbidden way, and per runtime line naming a species.
std::vector<std::string> layeringViolations(const fs::path& sources, const std::vector<std::string>& speciesIDs) {
    const Layout layout{sources};
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (Root from : everyRoot) {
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
                const std::string x11Rule = "only the X11 wing and the platform composition include X11 headers";
                const bool x11Allowed = mayIncludeX11(entry.path().lexically_relative(sources).generic_string());
                if (angled) {
                    if (!x11Allowed && (include.starts_with("xcb/") || include.starts_with("X11/"))) report(x11Rule);
                    if (from == Root::core && (include.starts_with("Q") || include.starts_with("qt"))) {
                        report("the core uses no Qt");
                    }
                    continue;
                }
                const Resolved target = layout.resolve(entry.path(), include);
                if (target.root == Root::none) continue;
                if (!x11Allowed && target.root == Root::hostServices && target.relative.starts_with("X11/")) report(x11Rule);
                if (!mayInclude(from, target.root)) {
                    report(std::string(nameOf(from)) + " does not include " + nameOf(target.root));
                }
                if (from == Root::core && target.root == Root::core && isSpeciesFreeCoreFolder(selfLayer) &&
                    firstFolder(target.relative) == "Characters") {
                    report("no core folder but the catalogue includes a species");
                }
                if (from != Root::app) continue;
                // A core species header counts as the creatures' layer; the rest of the core is below all.
                std::string targetLayer = firstFolder(target.relative);
                if (target.root != Root::app && target.root != Root::core) targetLayer = "Services";
                if (target.root == Root::core && targetLayer != "Characters") continue;
                if (selfLayer == "Runtime" && (targetLayer == "Characters" || targetLayer == "Features" ||
                                               targetLayer == "App" || targetLayer == "Interactions")) {
                    report("the runtime names no species and includes nothing above it");
                }
                if (selfLayer == "Features" && targetLayer == "App") report("features do not include the app");
                if (selfLayer == "Characters" && target.root == Root::app && targetLayer == "Features") {
                    report("creatures reach features only through injected interfaces");
                }
                if (selfLayer == "Characters" && isServiceLibrary(target.root)) {
                    report("creatures reach host services, identity and sync only through injected interfaces");
                }
                if (selfLayer == "Characters" && target.root == Root::app && targetLayer == "Interactions") {
                    report("a species never names the acts it takes part in");
                }
                if (selfLayer == "Interactions" && target.root == Root::app &&
                    (targetLayer == "Features" || targetLayer == "App")) {
                    report("acts reach features only through injected interfaces, and never the app");
                }
            }
        }
    }
    const auto named = runtimeSpeciesNames(sources, layout, speciesIDs);
    found.insert(found.end(), named.begin(), named.end());
    return found;
}

std::vector<std::string> catalogueIDs() {
    std::vector<std::string> ids;
    for (const auto& listing : glimmets::GlimmetSpeciesCatalog::all()) ids.push_back(listing.id);
    return ids;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(Layering, EveryIncludeGoesDownward) {
    for (const auto& line : layeringViolations(fs::path(GLIMMETS_SOURCE_DIR) / "Sources", catalogueIDs())) {
        ADD_FAILURE() << line;
    }
}

TEST(Layering, PlantedWrongWayIncludesAreFound) {
    glimmets::testsupport::TemporaryDirectory tree;
    const fs::path sources = tree / "Sources";
    write(sources / "GlimmetsCore/Hosting/Model.h", "#include \"Foundation/Value.h\"\n#include <vector>\n");
    write(sources / "GlimmetsCore/Foundation/Value.h", "");
    write(sources / "GlimmetsCore/Characters/Kite/KiteModel.h", "");
    write(sources / "GlimmetsCore/Catalog/Listing.h", "#include \"Foundation/Value.h\"\n");
    write(sources / "HostServices/Paths.h", "#include \"Foundation/Value.h\"\n");
    write(sources / "GlimmetsIdentity/Accounts.h", "#include \"Paths.h\"\n#include \"Foundation/Value.h\"\n");
    write(sources / "TuckitGlimmetsSystem/CloudSync.h", "#include \"Paths.h\"\n#include \"Foundation/Value.h\"\n");
    write(sources / "GlimmetsAuthClient/SignIn.h", "#include \"Accounts.h\"\n#include \"Paths.h\"\n");
    write(sources / "GlimmetsCore/Collection/Shelf.h", "#include \"Catalog/Listing.h\"\n");
    write(sources / "GlimmetsCore/Catalog/Kites.h", "#include \"Characters/Kite/KiteModel.h\"\n");
    write(sources / "HostServices/X11/X11Panels.h", "#include <xcb/xcb.h>\n#include \"Paths.h\"\n");
    write(sources / "HostServices/X11/X11Panels.cpp", "#include \"X11/X11Panels.h\"\n#include <xcb/shape.h>\n");
    write(sources / "DesktopGlimmets/App/GlimmetPlatformComposition.cpp",
          "#include \"X11/X11Panels.h\"\n#include <xcb/xcb.h>\n#include \"Runtime/Windowing/Host.h\"\n");
    write(sources / "DesktopGlimmets/Runtime/Windowing/Host.h", "#include \"Hosting/Model.h\"\n#include \"Paths.h\"\n");
    write(sources / "DesktopGlimmets/Characters/Kite/KiteView.h",
          "#include \"Runtime/Windowing/Host.h\"\n#include \"Characters/Kite/KiteModel.h\"\n");
    write(sources / "DesktopGlimmets/Characters/Kite/KiteRegistration.cpp",
          "#include \"KiteView.h\"\nconst char* id = \"kite\"; // KiteView, KiteModel\n");
    // Words that merely contain a species' name or id are no species.
    write(sources / "DesktopGlimmets/Runtime/Windowing/Host.cpp",
          "// A KiteViewer draws kites.\nconst char* names[] = {\"kites\", \"kite-string\"};\n");
    write(sources / "DesktopGlimmets/Features/Shop/Shop.h", "#include \"Runtime/Windowing/Host.h\"\n");
    write(sources / "DesktopGlimmets/Interactions/KiteBird/KiteBirdAct.cpp",
          "#include \"Characters/Kite/KiteView.h\"\n#include \"Runtime/Windowing/Host.h\"\n");
    write(sources / "DesktopGlimmets/App/Main.h",
          "#include \"Features/Shop/Shop.h\"\n#include \"Characters/Kite/KiteView.h\"\n#include \"SignIn.h\"\n"
          "#include \"CloudSync.h\"\n#include \"Interactions/KiteBird/KiteBirdAct.cpp\"\n");
    const std::vector<std::string> ids{"kite"};
    EXPECT_TRUE(layeringViolations(sources, ids).empty()) << "a tree whose includes all go downward";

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
        // X11 is spoken only in the host services' X11 wing and the application's platform composition.
        {"DesktopGlimmets/Runtime/Windowing/Bad.cpp", "#include <xcb/xcb.h>"},
        {"DesktopGlimmets/Runtime/Windowing/Bad.cpp", "#include \"X11/X11Panels.h\""},
        {"DesktopGlimmets/App/Bad.cpp", "#include <xcb/shape.h>"},
        {"DesktopGlimmets/App/Bad.cpp", "#include \"X11/X11Panels.h\""},
        {"HostServices/Bad.cpp", "#include <xcb/xcb.h>"},
        // Each library includes only those it links against.
        {"GlimmetsCore/Foundation/Bad.h", "#include \"Accounts.h\""},
        {"HostServices/Bad.h", "#include \"CloudSync.h\""},
        {"GlimmetsIdentity/Bad.h", "#include \"SignIn.h\""},
        {"GlimmetsIdentity/Bad.h", "#include \"CloudSync.h\""},
        {"GlimmetsIdentity/Bad.h", "#include \"Runtime/Windowing/Host.h\""},
        {"TuckitGlimmetsSystem/Bad.h", "#include \"Accounts.h\""},
        {"GlimmetsAuthClient/Bad.h", "#include \"CloudSync.h\""},
        {"GlimmetsAuthClient/Bad.h", "#include \"App/Main.h\""},
        // Creatures reach identity and sync through injected interfaces, and never name their acts.
        {"DesktopGlimmets/Characters/Kite/Bad.cpp", "#include \"CloudSync.h\""},
        {"DesktopGlimmets/Characters/Kite/Bad.cpp", "#include \"SignIn.h\""},
        {"DesktopGlimmets/Characters/Kite/Bad.cpp", "#include \"Accounts.h\""},
        {"DesktopGlimmets/Characters/Kite/Bad.cpp", "#include \"Interactions/KiteBird/KiteBirdAct.cpp\""},
        // Acts report through the injected sink: no feature, no app.
        {"DesktopGlimmets/Interactions/KiteBird/Bad.cpp", "#include \"Features/Shop/Shop.h\""},
        {"DesktopGlimmets/Interactions/KiteBird/Bad.cpp", "#include \"App/Main.h\""},
        {"DesktopGlimmets/Runtime/Windowing/Bad.cpp", "#include \"Interactions/KiteBird/KiteBirdAct.cpp\""},
        // No core folder but the catalogue includes a species header.
        {"GlimmetsCore/Hosting/Bad.h", "#include \"Characters/Kite/KiteModel.h\""},
        {"GlimmetsCore/WorldObjects/Bad.cpp", "#include \"Characters/Kite/KiteModel.h\""},
        {"GlimmetsCore/Achievements/Bad.h", "#include \"Characters/Kite/KiteModel.h\""},
        {"GlimmetsCore/Collection/Bad.cpp", "#include \"Characters/Kite/KiteModel.h\""},
        {"GlimmetsCore/Interactions/Bad.cpp", "#include \"Characters/Kite/KiteModel.h\""},
        {"GlimmetsCore/Keyboard/Bad.h", "#include \"Characters/Kite/KiteModel.h\""},
        // The runtime names no species: neither its id nor a type of its folders.
        {"DesktopGlimmets/Runtime/Windowing/Bad.cpp", "if (id == \"kite\") return;"},
        {"DesktopGlimmets/Runtime/WorldObjects/Bad.cpp", "auto* kite = dynamic_cast<KiteModel*>(model);"},
        {"DesktopGlimmets/Runtime/Catalog/Bad.h", "class KiteView;"},
        {"GlimmetsCore/WorldObjects/Bad.h", "enum class ModelClass { other, kite };  // KiteModel"},
    };
    for (const auto& plant : plants) {
        write(sources / plant.file, plant.include + "\n");
        EXPECT_EQ(layeringViolations(sources, ids).size(), 1u) << plant.file << ": " << plant.include;
        fs::remove(sources / plant.file);
    }
}
