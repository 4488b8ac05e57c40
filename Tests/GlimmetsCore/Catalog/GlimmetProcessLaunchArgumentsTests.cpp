/*
 * Checks how a species is chosen at launch, from command-line flags, positional names, the
 * GLIMMETS_SPAWN and guitarist-demo environment variables, a preferred id and the fixed
 * paratrooper fallback. It also checks loose name resolution, the unknown-species message,
 * launchChoice and the exact requestedId lookup. The select helper builds an argv with the program
 * path first and calls selection with the full catalogue. The unknown helper builds the expected
 * Unrecognized value with every catalogue id, so equality covers the id list as well as the raw
 * text.
 */
#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "CatalogTestIds.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace Launch = GlimmetProcessLaunchArguments;

namespace {

using Args = std::vector<std::string>;
using Env = std::map<std::string, std::string, std::less<>>;

// Stands in as argv[0]; the cases never expect it to be read as a species name.
const std::string kProgram = "/opt/DesktopGlimmets/bin/DesktopGlimmets";

GlimmetProcessLaunchSelection spawn(std::string id) { return GlimmetProcessLaunchSelection::spawn(std::move(id)); }

GlimmetProcessLaunchSelection unknown(std::string raw) {
    // Unrecognized carries both the raw text and the list of known ids. The full catalogue is
    // passed so the expected value matches what selection builds from
    // GlimmetSpeciesCatalog::all().
    return GlimmetProcessLaunchSelection::unrecognized(std::move(raw),
                                                       testsupport::idsOf(GlimmetSpeciesCatalog::all()));
}

// The default preferred id is "paratrooper", so a case that falls back to paratrooper here does
// not by itself show which fallback path was taken.
GlimmetProcessLaunchSelection select(Args arguments, Env environment = {}, std::string_view preferred = "paratrooper") {
    arguments.insert(arguments.begin(), kProgram);
    return Launch::selection(arguments, environmentFromMap(std::move(environment)), GlimmetSpeciesCatalog::all(),
                             preferred);
}

// Used only for failure messages. Anything that is not a Spawn is read as Unrecognized through
// std::get, which throws if the variant holds a third alternative.
std::string describe(const GlimmetProcessLaunchSelection& selection) {
    if (const auto* s = std::get_if<GlimmetProcessLaunchSelection::Spawn>(&selection.value)) {
        return "spawn(" + s->speciesId + ")";
    }
    return "unrecognized(" + std::get<GlimmetProcessLaunchSelection::Unrecognized>(selection.value).raw + ")";
}

}  // namespace

TEST(GlimmetProcessLaunchArguments, SelectionFromArguments) {
    struct Case {
        Args arguments;
        GlimmetProcessLaunchSelection expected;
    };
    // Flags come as --glimmet, -glimmet, --name or -name, each with a space-separated or "="
    // value, and the value is resolved loosely ("sea lion" gives sea-lion, Frog gives sticky). A
    // flag with no usable value is reported as unrecognized with the flag text itself as the raw
    // value.
    const std::vector<Case> cases = {
        {{"--glimmet", "sea lion"}, spawn("sea-lion")},
        {{"--glimmet=Frog"}, spawn("sticky")},
        {{"-name", "C-130"}, spawn("c130")},
        {{"-glimmet", "ball"}, spawn("ball")},
        {{"--name=Window_Washer"}, spawn("washer")},
        {{"-glimmet=HOPPER"}, spawn("hopper")},
        // A flag needs a value; system options and other flags do not count as one.
        {{"--glimmet"}, unknown("--glimmet")},
        {{"--glimmet", "-NSDocumentRevisionsDebugMode"}, unknown("--glimmet")},
        {{"--glimmet", "-AppleLanguages"}, unknown("--glimmet")},
        {{"--glimmet", "-psn_0_12345"}, unknown("--glimmet")},
        {{"--glimmet", "--name"}, unknown("--glimmet")},
        {{"--glimmet", "-frog"}, unknown("-frog")},
        {{"--glimmet="}, unknown("")},
        {{"--glimmet", "  Ghost "}, spawn("ghost")},
        {{"--glimmet", "unicorn"}, unknown("unicorn")},
        {{"--glimmet", " unicorn\n"}, unknown(" unicorn\n")},
        // Positional names count only without a flag; the first flag wins over everything.
        {{"hopper"}, spawn("hopper")},
        {{"hopper", "--glimmet", "ball"}, spawn("ball")},
        {{"--glimmet", "ball", "--glimmet", "hopper"}, spawn("ball")},
        {{"--glimmet=ball", "--name", "unicorn"}, spawn("ball")},
        {{"unicorn", "clown"}, spawn("clown")},
        {{"-verbose", "slime"}, spawn("slime")},
        {{"--flagless-option"}, spawn("paratrooper")},
        {{"--glimmet-nope=ball"}, spawn("paratrooper")},
        {{}, spawn("paratrooper")},
    };
    for (const auto& c : cases) {
        const auto actual = select(c.arguments);
        // PrintToString shows the argument vector, and describe shows which alternative came back,
        // so a failing case can be read without a debugger.
        EXPECT_EQ(actual, c.expected) << ::testing::PrintToString(c.arguments) << " gave " << describe(actual);
    }
}

TEST(GlimmetProcessLaunchArguments, SelectionFromEnvironmentAndDefaults) {
    struct Case {
        Args arguments;
        Env environment;
        std::string preferred;
        GlimmetProcessLaunchSelection expected;
    };
    // A trimmed GLIMMETS_SPAWN value is resolved like a name. Blank or empty values fall back to
    // the preferred id, and an unresolvable value is unrecognized with trimmed raw text
    // ("unicorn", not " unicorn "). Any argument selection beats the environment.
    const std::vector<Case> cases = {
        {{}, {{"GLIMMETS_SPAWN", "  Window Washer \n"}}, "paratrooper", spawn("washer")},
        {{}, {{"GLIMMETS_SPAWN", "   "}}, "zuvudo", spawn("zuvudo")},
        {{}, {{"GLIMMETS_SPAWN", ""}}, "zuvudo", spawn("zuvudo")},
        {{}, {{"GLIMMETS_SPAWN", " unicorn "}}, "paratrooper", unknown("unicorn")},
        {{"ball"}, {{"GLIMMETS_SPAWN", "hopper"}}, "paratrooper", spawn("ball")},
        {{"--glimmet", "slime"}, {{"GLIMMETS_SPAWN", "hopper"}}, "paratrooper", spawn("slime")},
        {{}, {{"GLIMMETS_GUITARIST_FOUNDATION_DEMO", "1"}}, "paratrooper", spawn("guitarist")},
        {{}, {{"GLIMMETS_GUITARIST_FOUNDATION_DEMO", "true"}}, "zuvudo", spawn("zuvudo")},
        {{}, {{"GLIMMETS_GUITARIST_FOUNDATION_DEMO", "1"}, {"GLIMMETS_SPAWN", "ball"}}, "zuvudo", spawn("ball")},
        {{}, {}, "zuvudo", spawn("zuvudo")},
        {{}, {}, "unicorn", spawn("paratrooper")},
        {{}, {}, "Zuvudo", spawn("paratrooper")},
    };
    for (const auto& c : cases) {
        const auto actual = select(c.arguments, c.environment, c.preferred);
        EXPECT_EQ(actual, c.expected) << ::testing::PrintToString(c.arguments) << " preferred " << c.preferred
                                      << " gave " << describe(actual);
    }
}

TEST(GlimmetProcessLaunchArguments, DefaultIsParatrooperEvenOutsideTheCatalogue) {
    // A one-entry catalogue shows that paratrooper is returned as the last fallback even when it
    // is not in the catalogue passed in. A default GlimmetEnvironment behaves like an empty one.
    const std::vector<GlimmetSpeciesListing> tiny{*GlimmetSpeciesCatalog::listing("ball")};
    EXPECT_EQ(Launch::selection({kProgram}, environmentFromMap({}), tiny, "hopper"), spawn("paratrooper"));
    EXPECT_EQ(Launch::selection({kProgram}, GlimmetEnvironment{}, tiny, "ball"), spawn("ball"));
    // The guitarist demo needs the guitarist in the catalogue passed in.
    EXPECT_EQ(
        Launch::selection({kProgram}, environmentFromMap({{"GLIMMETS_GUITARIST_FOUNDATION_DEMO", "1"}}), tiny, "ball"),
        spawn("ball"));
    // Even with no argv[0] and an empty catalogue, the result is paratrooper rather than an error.
    EXPECT_EQ(Launch::selection({}, environmentFromMap({}), {}, "ball"), spawn("paratrooper"));
    // The id list inside Unrecognized comes from the catalogue passed in, here just {"ball"}.
    EXPECT_EQ(Launch::selection({kProgram, "--name"}, environmentFromMap({}), tiny, "ball"),
              GlimmetProcessLaunchSelection::unrecognized("--name", {"ball"}));
}

TEST(GlimmetProcessLaunchArguments, NameResolution) {
    struct Case {
        std::string raw;
        std::optional<std::string> expected;
    };
    // Matching ignores case and surrounding whitespace, and accepts display names and aliases
    // ("cat" and "PET" give pets-marmalade). A doubled hyphen, as in "sea--lion", does not match;
    // neither does blank input.
    const std::vector<Case> cases = {
        {"BISCUIT", "biscuit"}, {"Marmalade", "marmalade"}, {"cat", "pets-marmalade"}, {"PET", "pets-marmalade"},
        {"pet marmalade", "pets-marmalade"}, {"Space Repair Drone", "repair-drone"},
        {"sPaCe rEpAiR dRoNe", "repair-drone"}, {"RepairDrone", "repair-drone"}, {"RiffSnap", "riffsnap-poc"},
        {"riffsnap_poc", "riffsnap-poc"}, {"Silly Elephant POC", "silly-elephant-poc"},
        {"silly-elephant", "silly-elephant-poc"}, {"Sea_Lion", "sea-lion"},
        {"Cranky Box — Raccoon", "cranky-crate-raccoon"}, {"vorureru vevi", "keyboard-duck"},
        {"\tC-130\r\n", "c130"},
        {"", std::nullopt},
        {" \n", std::nullopt},
        {"unicorn", std::nullopt},
        {"sea--lion", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Launch::resolveSpeciesId(c.raw, GlimmetSpeciesCatalog::all()), c.expected) << c.raw;
    }
}

TEST(GlimmetProcessLaunchArguments, UnrecognizedMessage) {
    // The message lists the ids joined by ", " in the order given. An empty list still leaves the
    // "Catalog ids: " label with nothing after it.
    EXPECT_EQ(Launch::unrecognizedMessage("ball", {"hopper", "ball"}),
              "DesktopGlimmets: unknown Glimmet 'ball'. Catalog ids: hopper, ball");
    EXPECT_EQ(Launch::unrecognizedMessage("x", {}), "DesktopGlimmets: unknown Glimmet 'x'. Catalog ids: ");
}

TEST(GlimmetProcessLaunchArguments, LaunchChoicePrintsAndFallsBack) {
    const auto& all = GlimmetSpeciesCatalog::all();
    // An unknown flag value falls back to the preferred id, here zuvudo because it is listed, and
    // produces one standard-error line. rfind with position 0 acts as a prefix test on the
    // catalogue-order id list.
    const auto choice = Launch::launchChoice({kProgram, "--glimmet", "unicorn"}, environmentFromMap({}), all, "zuvudo");
    EXPECT_EQ(choice.speciesId, "zuvudo");
    ASSERT_TRUE(choice.standardErrorLine);
    EXPECT_EQ(choice.standardErrorLine->rfind("DesktopGlimmets: unknown Glimmet 'unicorn'. Catalog ids: paratrooper, "
                                              "c130, hopper, ",
                                              0),
              0u);
    EXPECT_TRUE(choice.standardErrorLine->ends_with(", grumble, stretch, munch, roamer, shimmy, scratch, booster"));

    // When the preferred id is not listed either, the fallback is paratrooper. The flag with no
    // value still yields an error line naming the flag.
    const auto fallback = Launch::launchChoice({kProgram, "--glimmet"}, environmentFromMap({}), all, "not-listed");
    EXPECT_EQ(fallback.speciesId, "paratrooper");
    ASSERT_TRUE(fallback.standardErrorLine);
    EXPECT_TRUE(fallback.standardErrorLine->starts_with("DesktopGlimmets: unknown Glimmet '--glimmet'."));

    // A recognised choice gives no error line at all, not an empty one.
    EXPECT_EQ(Launch::launchChoice({kProgram, "ball"}, environmentFromMap({}), all, "zuvudo"),
              (GlimmetLaunchChoice{"ball", std::nullopt}));
}

// requestedId does no resolution: case, spaces and aliases all miss. "riffsnap-poc", which
// resolveSpeciesId produces above, is not a catalogue id and also misses.
TEST(GlimmetSpawnRequest, RequestedIdIsExact) {
    const auto& all = GlimmetSpeciesCatalog::all();
    EXPECT_EQ(GlimmetSpawnRequest::requestedId("hopper", all), "hopper");
    EXPECT_EQ(GlimmetSpawnRequest::requestedId("Hopper", all), std::nullopt);
    EXPECT_EQ(GlimmetSpawnRequest::requestedId(" hopper", all), std::nullopt);
    EXPECT_EQ(GlimmetSpawnRequest::requestedId("riffsnap-poc", all), std::nullopt);
}
