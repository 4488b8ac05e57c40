/*
 * Checks where the psychosocial profile resource is found and how loading it fails, then checks
 * that the built-in foundation profile is valid and ordered. Before each test the fixture points
 * the profile's bundle locator at a fresh temporary directory, and it clears the locator
 * afterwards, so files written with write() are the only ones the lookup can see. load() reports
 * failures by throwing a typed error, while profileIfAvailable() turns the same failures into
 * nullopt. The tests call both to show this difference.
 */
#include "Characters/Guitarist/GuitaristFoundationProfile.h"
#include "Characters/Guitarist/GuitaristPsychosocialProfile.h"
#include "VisualPerformance/VisualPerformanceProfileCodec.h"
#include "VisualPerformance/VisualPerformanceProfileValidator.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace glimmets {
namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryDirectory;

// A bundle folder the profile is looked up in, uninstalled again at the end.
class GuitaristPsychosocialProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The init-capture stores the path by value inside the lambda, so the locator does not
        // depend on the fixture member. TearDown installs an empty locator so that later tests
        // start with none.
        GuitaristPsychosocialProfile::installBundleLocator([root = bundle.path()] { return root; });
    }
    void TearDown() override { GuitaristPsychosocialProfile::installBundleLocator({}); }

    void write(const fs::path& relative, const std::string& text) {
        // The parent folders are created first because the ofstream below does not create them.
        // For a nested path such as VisualPerformance/… the stream would fail and the << would
        // write nothing, without throwing.
        fs::create_directories((bundle.path() / relative).parent_path());
        std::ofstream(bundle.path() / relative) << text;
    }

    // Builds the smallest profile the tests need: a 4 s profile with one strumming cue from 0 to 2
    // s. Raising schemaVersion lets a test make the validator reject it.
    static std::string profileJSON(const std::string& id, int schemaVersion = 1) {
        return R"({"id":")" + id + R"(","schemaVersion":)" + std::to_string(schemaVersion) +
               R"(,"revision":1,"duration":4,"cues":[{"startTime":0,"endTime":2,)"
               R"("payload":{"type":"strumming","value":"sustained"}}]})";
    }

    TemporaryDirectory bundle;
};

TEST_F(GuitaristPsychosocialProfileTest, PrefersTheSubfolderThenTheTop) {
    // With only the top-level file present, load() takes that file.
    write("psychosocial-mvp.v1.json", profileJSON("at-top"));
    EXPECT_EQ(GuitaristPsychosocialProfile::load().id.rawValue, "at-top") << "any valid id is accepted";
    // Once a file of the same name exists under VisualPerformance, that copy is preferred over the
    // top-level one.
    write("VisualPerformance/psychosocial-mvp.v1.json", profileJSON("in-folder"));
    EXPECT_EQ(GuitaristPsychosocialProfile::resourceURL(),
              bundle.path() / "VisualPerformance" / "psychosocial-mvp.v1.json");
    EXPECT_EQ(GuitaristPsychosocialProfile::profileIfAvailable()->id.rawValue, "in-folder");
}

TEST_F(GuitaristPsychosocialProfileTest, MissingResourceOrBundleIsResourceMissing) {
    EXPECT_EQ(GuitaristPsychosocialProfile::resourceURL(), std::nullopt);
    // The inner catch checks the error's kind and rethrows, so EXPECT_THROW still sees a
    // LoadError. Any other exception type skips that catch and fails the outer check.
    EXPECT_THROW(
        {
            try {
                GuitaristPsychosocialProfile::load();
            } catch (const GuitaristPsychosocialProfile::LoadError& error) {
                EXPECT_EQ(error.kind(), GuitaristPsychosocialProfile::LoadError::Kind::resourceMissing);
                throw;
            }
        },
        GuitaristPsychosocialProfile::LoadError);
    // The same missing resource gives nullopt here instead of an exception.
    EXPECT_EQ(GuitaristPsychosocialProfile::profileIfAvailable(), std::nullopt);
    // A locator that yields no path counts as no bundle, so the file written next is never
    // reached.
    GuitaristPsychosocialProfile::installBundleLocator([] { return std::optional<fs::path>(); });
    write("psychosocial-mvp.v1.json", profileJSON("unreachable"));
    EXPECT_THROW(GuitaristPsychosocialProfile::load(), GuitaristPsychosocialProfile::LoadError);
}

TEST_F(GuitaristPsychosocialProfileTest, UnplayableFilesThrowTheirOwnErrors) {
    // A file that parses but declares schema version 2 fails validation, and load() passes the
    // validator's own error through.
    write("VisualPerformance/psychosocial-mvp.v1.json", profileJSON("psychosocial-mvp", 2));
    try {
        GuitaristPsychosocialProfile::load();
        FAIL() << "schema 2 loaded";
    } catch (const VisualPerformanceProfileValidationError& error) {
        EXPECT_EQ(error, VisualPerformanceProfileValidationError(
                             VisualPerformanceProfileValidationError::UnsupportedSchemaVersion{2}));
    }
    // A validation failure also becomes nullopt rather than an exception.
    EXPECT_EQ(GuitaristPsychosocialProfile::profileIfAvailable(), std::nullopt);
    // Malformed text fails before validation, with the JSON error type instead.
    write("VisualPerformance/psychosocial-mvp.v1.json", "{not json");
    EXPECT_THROW(GuitaristPsychosocialProfile::load(), VisualPerformanceProfileJSONError);
}

TEST(GuitaristPsychosocialProfile, TheShippedResourceLoads) {
    // Points the locator at the resources in the source tree. The locator is cleared before the
    // ASSERT below because a failing ASSERT returns at once and would otherwise leave it installed
    // for later tests.
    GuitaristPsychosocialProfile::installBundleLocator(
        [] { return fs::path(GLIMMETS_SOURCE_DIR) / "Resources" / "GlimmetsFamily_GlimmetsCore"; });
    const std::optional<VisualPerformanceProfile> shipped = GuitaristPsychosocialProfile::profileIfAvailable();
    GuitaristPsychosocialProfile::installBundleLocator({});
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->id, GuitaristPsychosocialProfile::expectedProfileID);
}

TEST(GuitaristFoundationProfile, HoldsFortyTwoValidCuesInLaneNameOrder) {
    const VisualPerformanceProfile& profile = GuitaristFoundationProfile::profile();
    EXPECT_NO_THROW(VisualPerformanceProfileValidator::validate(profile));
    ASSERT_EQ(profile.cues.size(), 42u);
    EXPECT_EQ(profile.id.rawValue, "guitarist-foundation-synthetic");
    EXPECT_DOUBLE_EQ(profile.duration, 8.0);
    EXPECT_EQ(profile.defaultVisualOffset, std::nullopt);
    // Each neighbouring pair of cues must either rise in start time or share a start time and rise
    // in lane name, compared with toString as strings.
    for (std::size_t i = 1; i < profile.cues.size(); ++i) {
        const VisualPerformanceCue& before = profile.cues[i - 1];
        const VisualPerformanceCue& after = profile.cues[i];
        const bool ordered = before.startTime < after.startTime ||
                             (before.startTime == after.startTime &&
                              toString(before.lane()) < toString(after.lane()));
        EXPECT_TRUE(ordered) << "cue " << i;
    }
    // Indexes 16 and 26 pin two exact cues, so a reordering or a change in timing or payload shows
    // up here.
    EXPECT_EQ(profile.cues[16], (VisualPerformanceCue{2, 7.2, VisualPerformancePhase::hold}));
    EXPECT_EQ(profile.cues[26], (VisualPerformanceCue{5, 6.65, VisualPerformanceHeadMotion::highEnergyHeadbang}));
}

}  // namespace
}  // namespace glimmets
