/*
 * Pins the authoring contract for environment descriptors. It covers the reserved anchor-role
 * vocabulary and its raw strings, the shipped constants, and the violation lists that validate and
 * validateCatalog return for single descriptors and whole catalogues. The helpers build minimal
 * descriptors from the two required anchors, so each table case isolates one problem. Each
 * expected vector fixes both which violations appear and the order they are reported in. The
 * scenario list, the product name for each idiom and the tablet controls rule are checked by value
 * at the end.
 */
#include "Companion/TuckitEnvironmentAuthoringContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Companion/TuckitEnvironmentCatalog.h"
#include "Companion/TuckitExperienceBrand.h"

using namespace glimmets;
namespace Contract = TuckitEnvironmentAuthoringContract;
using Contract::Violation;

namespace {

using Anchors = std::vector<TuckitEnvironmentAnchor>;
using Violations = std::vector<Violation>;

// Carries the required groundZone role; together with stage it is the smallest anchor set that
// validates with no violations.
const TuckitEnvironmentAnchor ground{"ground", 0.5, 0.0, "groundZone"};
const TuckitEnvironmentAnchor stage{"stage", 0.5, 0.5, "centerStage"};

// Passes no background token; the id and display name default to non-blank values, so only the
// anchors can produce violations unless a case overrides them.
TuckitEnvironmentDescriptor environment(Anchors anchors, std::string id = "custom",
                                        std::string displayName = "Custom") {
    return TuckitEnvironmentDescriptor(std::move(id), std::move(displayName), std::nullopt, std::move(anchors));
}

// The two required anchors followed by propSlot anchors up to `count` in all.
Anchors anchorsCounting(std::size_t count) {
    Anchors anchors{ground, stage};
    while (anchors.size() < count) {
        // Ids are numbered by the current size, so in a list of 17 the last anchor is named
        // slot-16, which is the name the count test expects in its message.
        anchors.push_back({"slot-" + std::to_string(anchors.size()), 0.1, 0.1, "propSlot"});
    }
    return anchors;
}

// Violations compare by code and message; missing roles are reported in the order of
// requiredCanonicalRoles, ground before stage, as the cases below expect.
const Violation missingGround{"missingCanonicalRole", "missing required role 'groundZone'"};
const Violation missingStage{"missingCanonicalRole", "missing required role 'centerStage'"};

}  // namespace

TEST(TuckitEnvironmentAuthoringContract, AnchorRolesHaveTheirRawValues) {
    using Contract::AnchorRole;
    // Each role's raw string is its enumerator name spelled exactly, and the mapping must work in
    // both directions.
    const std::pair<AnchorRole, std::string> roles[] = {
        {AnchorRole::groundZone, "groundZone"},     {AnchorRole::centerStage, "centerStage"},
        {AnchorRole::spawnSafe, "spawnSafe"},       {AnchorRole::ledgeContact, "ledgeContact"},
        {AnchorRole::propSlot, "propSlot"},
    };
    for (const auto& [role, raw] : roles) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(Contract::rawValue(role), raw);
        EXPECT_EQ(Contract::anchorRoleFromRawValue(raw), role);
        // Every role must also appear in reservedRoleRawValues; with the size check below, that
        // list holds exactly these five strings.
        EXPECT_NE(std::find(Contract::reservedRoleRawValues.begin(), Contract::reservedRoleRawValues.end(), raw),
                  Contract::reservedRoleRawValues.end());
    }
    EXPECT_EQ(Contract::reservedRoleRawValues.size(), 5u);
    // Parsing is exact: a different case, a trailing space, the empty string and a hyphenated
    // spelling all yield nullopt.
    for (const char* other : {"GroundZone", "groundZone ", "", "spawn-safe"}) {
        EXPECT_EQ(Contract::anchorRoleFromRawValue(other), std::nullopt) << other;
    }
}

TEST(TuckitEnvironmentAuthoringContract, ConstantsAreAsShipped) {
    // Any change to these limits, flags or status strings fails here and must be matched in this
    // test.
    EXPECT_EQ(Contract::maxAnchorsPerEnvironment, 16u);
    EXPECT_EQ(std::vector<std::string_view>(Contract::requiredCanonicalRoles.begin(),
                                            Contract::requiredCanonicalRoles.end()),
              (std::vector<std::string_view>{"groundZone", "centerStage"}));
    EXPECT_FALSE(Contract::marketplaceAllowed);
    EXPECT_FALSE(Contract::downloadablePacksAllowed);
    EXPECT_FALSE(Contract::richerLayersRequired);
    EXPECT_EQ(Contract::richerLayerGeometryDecisionStatus, "flat-stays");
    EXPECT_EQ(Contract::propLedgeSemanticMetadataStatus, "reserved-roles-only");
    EXPECT_EQ(Contract::themedContentStatus, "first-themed-package-shipped");
    ASSERT_EQ(Contract::pendingContentMetricIDs.size(), 1u);
    EXPECT_EQ(Contract::pendingContentMetricIDs[0], "environmentPickerChrome");
}

TEST(TuckitEnvironmentAuthoringContract, ValidatesOneDescriptorInOrder) {
    struct Case {
        const char* name;
        TuckitEnvironmentDescriptor descriptor;
        Violations expected;
    };
    // The expected vectors fix the report order: id, display name, then each anchor in stored
    // order (id, duplicate, empty role, vocabulary), then missing required roles last.
    // Whitespace-only ids, names and roles count as empty, and duplicate ids are compared after
    // trimming ('x' and ' x\n' collide). The vocabulary message quotes the anchor id as stored ('
    // x') but the role trimmed ('y'). A padded ' groundZone ' passes the vocabulary check yet does
    // not satisfy the required role.
    const Case cases[] = {
        {"passes", environment({ground, stage}), {}},
        {"blank id and name", environment({ground, stage}, " \n", "\t"),
         {{"emptyEnvironmentID", "environment id must be non-empty"},
          {"emptyDisplayName", "displayName must be non-empty"}}},
        {"no anchors", environment({}), {missingGround, missingStage}},
        {"blank anchor id", environment({ground, stage, {"   ", 0, 0, "propSlot"}}),
         {{"emptyAnchorID", "anchor id must be non-empty"}}},
        {"ids equal once trimmed", environment({ground, stage, {"x", 0, 0, "propSlot"}, {" x\n", 0, 0, "propSlot"}}),
         {{"duplicateAnchorID", "duplicate anchor id 'x'"}}},
        {"empty role", environment({ground, stage, {"x", 0, 0, " "}}), {{"emptyAnchorRole", "anchor 'x' has empty role"}}},
        {"role outside the vocabulary", environment({ground, stage, {" x", 0, 0, " y "}}),
         {{"unrecognizedAnchorRole", "anchor ' x' role 'y' is outside reserved vocabulary"}}},
        {"blanked required role is recognised but not required",
         environment({{"ground", 0.5, 0, " groundZone "}, stage}), {missingGround}},
        {"both problems of one anchor", environment({ground, stage, {"", 0, 0, ""}}),
         {{"emptyAnchorID", "anchor id must be non-empty"}, {"emptyAnchorRole", "anchor '' has empty role"}}},
        {"anchor problems before missing roles", environment({{"ground", 0, 0, "floor"}, stage}),
         {{"unrecognizedAnchorRole", "anchor 'ground' role 'floor' is outside reserved vocabulary"},
          missingGround}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ on the whole vector checks order as well as content, so reordering the checks
        // in validate fails these cases.
        EXPECT_EQ(Contract::validate(c.descriptor), c.expected);
    }
}

TEST(TuckitEnvironmentAuthoringContract, CountsAnchorsButStillExaminesThem) {
    // Sixteen anchors, exactly maxAnchorsPerEnvironment, produce no violations.
    EXPECT_EQ(Contract::validate(environment(anchorsCounting(16))), Violations{});

    Anchors seventeen = anchorsCounting(17);
    // The seventeenth anchor also gets an unknown role, to show that tooManyAnchors does not stop
    // the per-anchor checks.
    seventeen.back().role = "shelf";
    // The count violation comes first, then the problem of the anchor past the limit.
    const Violations expected{
        {"tooManyAnchors", "anchors 17 exceed max 16"},
        {"unrecognizedAnchorRole", "anchor 'slot-16' role 'shelf' is outside reserved vocabulary"},
    };
    EXPECT_EQ(Contract::validate(environment(seventeen)), expected);
}

TEST(TuckitEnvironmentAuthoringContract, ValidatesACatalogue) {
    using Catalog = std::vector<TuckitEnvironmentDescriptor>;
    const TuckitEnvironmentDescriptor& open = TuckitEnvironmentCatalog::openPlayground();
    const TuckitEnvironmentDescriptor& playroom = TuckitEnvironmentCatalog::playroom();
    struct Case {
        const char* name;
        Catalog catalog;
        Violations expected;
    };
    // A repeated id is reported once, before the repeating descriptor's own problems, and
    // missingOpenPlayground always comes last. The open-playground check matches the id exactly,
    // so 'Open-Playground' does not satisfy it, and ' playroom' is not a duplicate of 'playroom'.
    const Case cases[] = {
        {"built in", TuckitEnvironmentCatalog::all(), {}},
        {"playroom twice", {playroom, playroom},
         {{"duplicateEnvironmentID", "duplicate environment id 'playroom'"},
          {"missingOpenPlayground", "catalog must include openPlayground"}}},
        {"empty", {}, {{"missingOpenPlayground", "catalog must include openPlayground"}}},
        {"duplicate comes before the descriptor's own problems",
         {open, environment({}, "open-playground", "Again")},
         {{"duplicateEnvironmentID", "duplicate environment id 'open-playground'"}, missingGround, missingStage}},
        {"ids compared exactly", {environment({ground, stage}, "Open-Playground"), environment({ground, stage}, " playroom"), playroom},
         {{"missingOpenPlayground", "catalog must include openPlayground"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Contract::validateCatalog(c.catalog), c.expected);
    }
    // Expected to pass with the built-in catalogue, the same catalogue that yields no violations
    // in the first case.
    EXPECT_TRUE(Contract::catalogPassesPackaging());
}

TEST(TuckitEnvironmentAuthoringContract, ListsThePackagingScenarios) {
    using Contract::ScenarioID;
    // Scenarios are compared in order and field by field; all four are marked true with the same
    // status string.
    const std::vector<Contract::Scenario> expected{
        {ScenarioID::openPlaygroundPassesPackaging, "openPlayground satisfies packaging validation", true,
         "covered-by-host-logic"},
        {ScenarioID::playroomPassesPackaging, "playroom themed package satisfies packaging validation", true,
         "covered-by-host-logic"},
        {ScenarioID::catalogRejectsDuplicateEnvironmentIDs, "Catalog packaging rejects duplicate environment ids", true,
         "covered-by-host-logic"},
        {ScenarioID::unrecognizedRolesFlagged, "Unrecognized anchor roles produce packaging violations", true,
         "covered-by-host-logic"},
    };
    EXPECT_EQ(Contract::scenarios(), expected);

    const std::pair<ScenarioID, std::string> raw[] = {
        {ScenarioID::openPlaygroundPassesPackaging, "openPlaygroundPassesPackaging"},
        {ScenarioID::playroomPassesPackaging, "playroomPassesPackaging"},
        {ScenarioID::catalogRejectsDuplicateEnvironmentIDs, "catalogRejectsDuplicateEnvironmentIDs"},
        {ScenarioID::unrecognizedRolesFlagged, "unrecognizedRolesFlagged"},
    };
    // Each scenario id round-trips through its raw string, which is the enumerator name spelled
    // exactly.
    for (const auto& [id, text] : raw) {
        EXPECT_EQ(Contract::rawValue(id), text);
        EXPECT_EQ(Contract::scenarioIDFromRawValue(text), id);
    }
    // As with roles, parsing is case-sensitive.
    EXPECT_EQ(Contract::scenarioIDFromRawValue("OpenPlaygroundPassesPackaging"), std::nullopt);
}

TEST(TuckitEnvironmentAuthoringContract, NamesTheProductAndPlacesTheTabletControls) {
    EXPECT_EQ(TuckitExperienceBrand::productName(TuckitExperienceBrand::Idiom::phone), "TuckitGlimmets");
    EXPECT_EQ(TuckitExperienceBrand::productName(TuckitExperienceBrand::Idiom::pad), "PlaygroundGlimmets");

    struct Case {
        bool isPadIdiom;
        bool horizontalSizeClassIsRegular;
        bool adjacent;
    };
    // Adjacent controls are expected when either flag is true; only a non-pad idiom with a compact
    // horizontal size class gets false.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TuckitTabletPlaygroundPresentation::prefersAdjacentControlsChrome(c.isPadIdiom,
                                                                                     c.horizontalSizeClassIsRegular),
                  c.adjacent)
            << c.isPadIdiom << c.horizontalSizeClassIsRegular;
    }
}
