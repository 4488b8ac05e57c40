/*
 * Checks the deep-link parser and the link builders by feeding URL strings and built Url values to
 * GlimmetsDeepLinkParser::parse and comparing each result with an expected optional command, where
 * std::nullopt means the link is rejected. Table tests go through expectAll, which names the
 * failing link, and the PrintTo overload makes failing commands print readably. The companion
 * scheme covers curiolog, achievements and playground paths. The desktop scheme covers only the
 * sign-in callback, which must carry exactly a code and a UUID-shaped state. The id predicates and
 * the builders are then checked against the parser, so each built link tested parses back to its
 * command.
 */
#include "Foundation/GlimmetsDeepLinkParser.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace glimmets;

namespace glimmets {
// Readable failures.
void PrintTo(const GlimmetsDeepLinkCommand& command, std::ostream* out) {
    // gtest finds PrintTo by argument-dependent lookup, which is why it sits in the command's
    // namespace. Alternatives without a branch here, such as the browse and playground commands,
    // print only their index in the variant.
    std::visit(
        [out, &command](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            // std::decay_t strips the const reference from the generic lambda's parameter so
            // is_same_v compares against the bare alternative type; branches that do not match are
            // discarded at compile time.
            if constexpr (std::is_same_v<T, GlimmetsDeepLinkCommand::OpenCuriologSpecies>) {
                *out << "openCuriologSpecies(" << c.speciesId << ")";
            } else if constexpr (std::is_same_v<T, GlimmetsDeepLinkCommand::OpenCuriologSpeciesAchievements>) {
                *out << "openCuriologSpeciesAchievements(" << c.speciesId << ")";
            } else if constexpr (std::is_same_v<T, GlimmetsDeepLinkCommand::OpenAchievement>) {
                *out << "openAchievement(" << c.achievementId << ")";
            } else if constexpr (std::is_same_v<T, GlimmetsDeepLinkCommand::DesktopAppleSignInCallback>) {
                *out << "desktopAppleSignInCallback(" << c.code << ", " << c.state << ")";
            } else {
                *out << "command#" << command.value.index();
            }
        },
        command.value);
}
}  // namespace glimmets

namespace {

using Command = GlimmetsDeepLinkCommand;
using Result = std::optional<Command>;

// A bare UUID used as the callback state; the upper-case form of it is accepted, while the braced
// form and non-UUID text are rejected.
constexpr const char* state = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";

std::string callback(const std::string& query) { return "desktopglimmets://siwa/callback?" + query; }

// One table row: the input link text and the optional command the parser must return for it.
struct Case {
    std::string link;
    Result expected;
};

void expectAll(const std::vector<Case>& cases) {
    // Uses the string overload of parse and appends the link to any failure so the failing row can
    // be found.
    for (const auto& c : cases) EXPECT_EQ(GlimmetsDeepLinkParser::parse(c.link), c.expected) << c.link;
}

}  // namespace

// Accepted forms: the scheme and the first segment match in any case, empty segments and trailing
// slashes are ignored, an empty authority (three slashes) or no authority at all is fine, percent
// escapes in ids are decoded before the id check, and the tuckitgrommles scheme is accepted too. A
// repeated playground segment still opens the playground.
TEST(GlimmetsDeepLinkParser, CompanionLinksParseToTheirCommands) {
    expectAll({
        {"tuckitglimmets://curiolog", Command::openCuriologBrowse()},
        {"tuckitglimmets://curiolog/", Command::openCuriologBrowse()},
        {"tuckitgrommles://curiolog", Command::openCuriologBrowse()},
        {"tuckitglimmets://curiolog/zira", Command::openCuriologSpecies("zira")},
        {"tuckitglimmets://curiolog//zira//", Command::openCuriologSpecies("zira")},
        {"TuckitGlimmets://CURIOLOG/zira", Command::openCuriologSpecies("zira")},
        {"tuckitglimmets:///curiolog/zira", Command::openCuriologSpecies("zira")},
        {"tuckitglimmets:curiolog/zira", Command::openCuriologSpecies("zira")},
        {"tuckitglimmets:///Curiolog", Command::openCuriologBrowse()},
        {"tuckitglimmets://curiolog/zira/Achievements", Command::openCuriologSpeciesAchievements("zira")},
        {"tuckitglimmets://curiolog/z%69ra", Command::openCuriologSpecies("zira")},
        {"tuckitglimmets://achievements", Command::openAchievements()},
        {"tuckitglimmets://achievements/Meal.First-Bite2", Command::openAchievement("Meal.First-Bite2")},
        {"tuckitglimmets:///achievements/first", Command::openAchievement("first")},
        {"tuckitglimmets://playground", Command::openPlayground()},
        {"tuckitglimmets://playground/Playground", Command::openPlayground()},
        {"tuckitglimmets:///playground", Command::openPlayground()},
    });
}

// Any query or fragment marker rejects the link even when empty, as do a port or user info, ids
// that fail the id rules after decoding (species ids refuse upper case), unknown or extra
// segments, other schemes or hosts, a trailing newline and text that is not a URL.
TEST(GlimmetsDeepLinkParser, CompanionLinksWithDecorationOrBadPathsAreRejected) {
    expectAll({
        {"tuckitglimmets://curiolog/zira?", std::nullopt},
        {"tuckitglimmets://curiolog/zira?a=1", std::nullopt},
        {"tuckitglimmets://curiolog/zira#", std::nullopt},
        {"tuckitglimmets://curiolog:80/zira", std::nullopt},
        {"tuckitglimmets://me@curiolog/zira", std::nullopt},
        {"tuckitglimmets://me:pw@curiolog/zira", std::nullopt},
        {"tuckitglimmets://curiolog/Zira", std::nullopt},          // ids keep their case
        {"tuckitglimmets://curiolog/zi%20ra", std::nullopt},
        {"tuckitglimmets://curiolog/zira/achievements/more", std::nullopt},
        {"tuckitglimmets://curiolog/zira/other", std::nullopt},
        {"tuckitglimmets://curiolog/zi%2Fra", std::nullopt},       // the escaped slash splits the path
        {"tuckitglimmets://achievements/a/b", std::nullopt},
        {"tuckitglimmets://achievements/with_underscore", std::nullopt},
        {"tuckitglimmets://playground/other", std::nullopt},
        {"tuckitglimmets://playground/playground/playground", std::nullopt},
        {"tuckitglimmets://elsewhere", std::nullopt},
        {"tuckitglimmets:", std::nullopt},
        {"tuckitglimmets://other/curiolog", std::nullopt},
        {"https://curiolog/zira", std::nullopt},
        {"tuckitglimmets://curiolog/zira\n", std::nullopt},
        {"not a url", std::nullopt},
        {"", std::nullopt},
    });
}

// Boundary rows: species ids may be up to 64 characters and achievement ids up to 96; one more
// character rejects the link.
TEST(GlimmetsDeepLinkParser, IdLengthLimits) {
    const std::string species64(64, 'a');
    const std::string achievement96(96, 'A');
    expectAll({
        {"tuckitglimmets://curiolog/" + species64, Command::openCuriologSpecies(species64)},
        {"tuckitglimmets://curiolog/" + species64 + "a", std::nullopt},
        {"tuckitglimmets://achievements/" + achievement96, Command::openAchievement(achievement96)},
        {"tuckitglimmets://achievements/" + achievement96 + "A", std::nullopt},
    });
}

TEST(GlimmetsDeepLinkParser, LinksLongerThanTheLimitAreRejectedFirst) {
    const std::string prefix = "tuckitglimmets://curiolog";
    // Slashes pad the link to exactly maximumURLLength; the parser ignores them as empty segments,
    // so only the length decides the outcome.
    const std::string atLimit = prefix + std::string(GlimmetsDeepLinkParser::maximumURLLength - prefix.size(), '/');
    ASSERT_EQ(atLimit.size(), 2048u);
    EXPECT_EQ(GlimmetsDeepLinkParser::parse(atLimit), Command::openCuriologBrowse());
    EXPECT_FALSE(GlimmetsDeepLinkParser::parse(atLimit + "/"));
    // Url::parse itself accepts the over-long text, so this shows the Url overload of the parser
    // applies the same length limit as the string overload.
    const auto longUrl = Url::parse(atLimit + "/");
    ASSERT_TRUE(longUrl);
    EXPECT_FALSE(GlimmetsDeepLinkParser::parse(*longUrl));
}

// Both keys are needed exactly once, with lower-case names and non-empty values, in either order;
// values are percent-decoded, so a%2Bb%20c reads as a+b c, and the host and path match in any
// case. An extra key, an empty pair, a repeated key, a bare key, an extra segment, another host, a
// port, user info or a fragment each reject the link.
TEST(GlimmetsDeepLinkParser, SignInCallbackNeedsExactlyCodeAndState) {
    // The bare link with an empty code is 32 + 12 + 36 = 80 characters, so the code is 1968
    // characters and the full link is exactly 2048, the length limit.
    const std::string longestCode(2048 - callback("code=&state=" + std::string(state)).size(), 'c');
    expectAll({
        {callback("code=abc&state=" + std::string(state)), Command::desktopAppleSignInCallback("abc", state)},
        {callback("state=" + std::string(state) + "&code=abc"), Command::desktopAppleSignInCallback("abc", state)},
        {"DESKTOPGLIMMETS://SIWA/Callback?code=a%2Bb%20c&state=1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
         Command::desktopAppleSignInCallback("a+b c", "1B4E28BA-2FA1-11D2-883F-0016D3CCA427")},
        {callback("code=" + longestCode + "&state=" + state), Command::desktopAppleSignInCallback(longestCode, state)},
        {callback("Code=abc&state=" + std::string(state)), std::nullopt},
        {callback("code=abc&state=" + std::string(state) + "&extra=1"), std::nullopt},
        {callback("code=abc&code=def"), std::nullopt},
        {callback("code=&state=" + std::string(state)), std::nullopt},
        {callback("code&state=" + std::string(state)), std::nullopt},
        {callback("code=abc&state=not-a-uuid"), std::nullopt},
        {callback("code=abc&state={1b4e28ba-2fa1-11d2-883f-0016d3cca427}"), std::nullopt},
        {callback("code=abc&&state=" + std::string(state)), std::nullopt},
        {"desktopglimmets://siwa/callback", std::nullopt},
        {"desktopglimmets://siwa/callback/more?code=abc&state=" + std::string(state), std::nullopt},
        {"desktopglimmets://other/callback?code=abc&state=" + std::string(state), std::nullopt},
        {"desktopglimmets://siwa:1/callback?code=abc&state=" + std::string(state), std::nullopt},
        {"desktopglimmets://u@siwa/callback?code=abc&state=" + std::string(state), std::nullopt},
        {callback("code=abc&state=" + std::string(state)) + "#f", std::nullopt},
        {"desktopglimmets://curiolog/zira", std::nullopt},
    });
}

// Species ids here accept lower-case letters, digits and hyphens and refuse upper case and dots.
// Achievement ids also take upper case and dots. Both refuse the empty string, spaces, slashes,
// underscores and non-ASCII bytes. The limits are 64 and 96 characters.
TEST(GlimmetsDeepLinkSchemes, SafeIdTests) {
    struct IdCase {
        std::string id;
        bool species;
        bool achievement;
    };
    for (const auto& c : std::vector<IdCase>{
             {"zira", true, true},
             {"tiny-kaiju-2", true, true},
             {"Zira", false, true},
             {"meal.first", false, true},
             {"", false, false},
             {"a b", false, false},
             {"a/b", false, false},
             {"caf\xC3\xA9", false, false},
             {"under_score", false, false},
             {std::string(64, 'a'), true, true},
             {std::string(65, 'a'), false, true},
             {std::string(97, 'a'), false, false},
         }) {
        EXPECT_EQ(GlimmetsDeepLinkSchemes::isSafeCuriologSpeciesId(c.id), c.species) << c.id;
        EXPECT_EQ(GlimmetsDeepLinkSchemes::isSafeAchievementId(c.id), c.achievement) << c.id;
    }
}

// Browse builders return a Url directly while id builders return an optional Url; each text form
// is pinned first, then each built Url is fed back to the Url overload of parse.
TEST(GlimmetsDeepLinkSchemes, BuiltLinksParseBack) {
    using namespace GlimmetsDeepLinkSchemes;
    EXPECT_EQ(curiologBrowseURL().absoluteString(), "tuckitglimmets://curiolog");
    EXPECT_EQ(achievementsBrowseURL().absoluteString(), "tuckitglimmets://achievements");
    EXPECT_EQ(playgroundURL().absoluteString(), "tuckitglimmets://playground");
    EXPECT_EQ(curiologURL("zira")->absoluteString(), "tuckitglimmets://curiolog/zira");
    EXPECT_EQ(curiologAchievementsURL("zira")->absoluteString(), "tuckitglimmets://curiolog/zira/achievements");
    EXPECT_EQ(achievementURL("Meal.First")->absoluteString(), "tuckitglimmets://achievements/Meal.First");

    // Covers a one-character id and a 64-digit id at the species length limit.
    for (const std::string& id : {std::string("zira"), std::string("a"), std::string(64, '9')}) {
        EXPECT_EQ(GlimmetsDeepLinkParser::parse(*curiologURL(id)), Command::openCuriologSpecies(id));
        EXPECT_EQ(GlimmetsDeepLinkParser::parse(*curiologAchievementsURL(id)),
                  Command::openCuriologSpeciesAchievements(id));
    }
    // A run of 96 dots is a valid achievement id, so the builder and the parser agree that dots
    // alone are allowed up to the limit.
    for (const std::string& id : {std::string("Meal.First-2"), std::string(96, '.')}) {
        EXPECT_EQ(GlimmetsDeepLinkParser::parse(*achievementURL(id)), Command::openAchievement(id));
    }
    EXPECT_EQ(GlimmetsDeepLinkParser::parse(curiologBrowseURL()), Command::openCuriologBrowse());
    EXPECT_EQ(GlimmetsDeepLinkParser::parse(achievementsBrowseURL()), Command::openAchievements());
    EXPECT_EQ(GlimmetsDeepLinkParser::parse(playgroundURL()), Command::openPlayground());
    EXPECT_FALSE(curiologURL("a b"));  // an unsafe id may not form a URL at all
}

// The acceptance helpers agree with the parser: the legacy scheme in upper case is accepted, an
// empty query is not, and curiologSpeciesId returns an id only for a plain species link, not for
// its achievements page or the browse page.
TEST(GlimmetsDeepLinkSchemes, AcceptanceShortcutsFollowTheParser) {
    using namespace GlimmetsDeepLinkSchemes;
    EXPECT_TRUE(acceptsCuriologBrowse(curiologBrowseURL()));
    EXPECT_FALSE(acceptsCuriologBrowse(playgroundURL()));
    EXPECT_TRUE(acceptsPlaygroundOpen(*Url::parse("TUCKITGROMMLES://playground")));
    EXPECT_FALSE(acceptsPlaygroundOpen(*Url::parse("tuckitglimmets://playground?")));
    EXPECT_EQ(curiologSpeciesId(*curiologURL("zira")), "zira");
    EXPECT_FALSE(curiologSpeciesId(*curiologAchievementsURL("zira")));
    EXPECT_FALSE(curiologSpeciesId(curiologBrowseURL()));
}
