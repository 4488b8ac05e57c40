#include "Collection/CuriologDesktopHandoff.h"
#include "Collection/GlimmetCollectionSection.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Foundation/GlimmetsDeepLinkParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Target = CuriologDesktopHandoff::Target;

// Turns an optional URL into its text, so expectations compare strings and an absent link stays
// absent.
std::optional<std::string> text(const std::optional<Url>& url) {
    return url ? std::optional(url->absoluteString()) : std::nullopt;
}

// Ends in a slash, so an entry page is this prefix plus "<id>/".
const std::string browse = "https://" + std::string(CuriologDesktopHandoff::webHost) + "/glimmets/dex/";

// Counts the ids it is asked about and knows only the ids it was given.
struct CountingPredicate {
    std::vector<std::string> known;
    std::vector<std::string> asked;
    // The lambda captures this, so the struct must outlive every call made through the returned
    // predicate; each call records the id it was asked about before answering from known.
    CuriologDesktopHandoff::SpeciesPredicate function() {
        return [this](std::string_view id) {
            asked.emplace_back(id);
            return std::ranges::find(known, id) != known.end();
        };
    }
};

}  // namespace

TEST(CuriologDesktopHandoff, BrowsePageAndPublishedEntries) {
    EXPECT_EQ(CuriologDesktopHandoff::webBrowseURL().absoluteString(), browse);
    EXPECT_EQ(CuriologDesktopHandoff::webBrowseURL().scheme(), "https");
    EXPECT_EQ(CuriologDesktopHandoff::webBrowseURL().path(), "/glimmets/dex/");
    // Exactly these eight ids have web pages; each must also be a catalog species.
    const std::set<std::string, std::less<>> published{"ball",   "c130",        "hopper",        "jelly",
                                                       "magnet", "paratrooper", "peanut-butter", "sticky"};
    EXPECT_EQ(CuriologDesktopHandoff::publishedWebEntrySpeciesIds(), published);
    for (const auto& id : published) {
        EXPECT_NE(GlimmetSpeciesCatalog::listing(id), nullptr) << id << " is a catalogue species";
    }
}

TEST(CuriologDesktopHandoff, WebLinkForEveryKindOfTarget) {
    struct Case {
        Target target;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {Target::browseRoot(), browse},
        {Target::speciesDetail(" ball\n"), browse + "ball/"},
        {Target::speciesDetail("peanut-butter"), browse + "peanut-butter/"},
        {Target::speciesDetail("duve"), browse},  // known, no published entry
        {Target::speciesDetail("no-such-glimmet"), std::nullopt},
        {Target::speciesDetail("Ball"), std::nullopt},
        {Target::speciesDetail(""), std::nullopt},
        {Target::speciesDetail(std::string(65, 'a')), std::nullopt},
        {Target::speciesDetail("sea_lion"), std::nullopt},
        {Target::speciesDetail("ball/../x"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(CuriologDesktopHandoff::handoffURL(c.target)), c.expected) << testing::PrintToString(c.expected);
    }
}

// For every malformed id, both link kinds give nothing, and the predicate's empty log shows the
// form check runs before any lookup.
TEST(CuriologDesktopHandoff, ThePredicateIsAskedOnlyForSafeTrimmedIds) {
    for (const std::string& unsafe :
         std::vector<std::string>{"Ball", "", "  ", std::string(65, 'a'), "sea_lion", "bäll"}) {
        CountingPredicate predicate{{"ball"}, {}};
        EXPECT_EQ(CuriologDesktopHandoff::handoffURL(Target::speciesDetail(unsafe), predicate.function()),
                  std::nullopt);
        EXPECT_EQ(CuriologDesktopHandoff::tuckitHandoffURL(Target::speciesDetail(unsafe), predicate.function()),
                  std::nullopt);
        EXPECT_TRUE(predicate.asked.empty()) << unsafe;
    }

    // A predicate that knows nothing: the browse root needs no lookup, but a published id it
    // rejects gets no link.
    CountingPredicate predicate{{}, {}};
    EXPECT_EQ(text(CuriologDesktopHandoff::handoffURL(Target::browseRoot(), predicate.function())), browse)
        << "the browse page whatever the predicate says";
    EXPECT_EQ(CuriologDesktopHandoff::handoffURL(Target::speciesDetail(" ball "), predicate.function()), std::nullopt)
        << "a predicate that rejects a published id wins";
    // Asked once, with the trimmed id, even though " ball " was passed.
    EXPECT_EQ(predicate.asked, (std::vector<std::string>{"ball"}));

    // 64 characters is the longest id accepted; being known but unpublished, it falls back to the
    // browse page.
    const std::string longest(64, 'a');
    CountingPredicate knowsLongest{{longest}, {}};
    EXPECT_EQ(text(CuriologDesktopHandoff::handoffURL(Target::speciesDetail(longest), knowsLongest.function())),
              browse);
    // A null predicate gives no link, even for a published id.
    EXPECT_EQ(CuriologDesktopHandoff::handoffURL(Target::speciesDetail("ball"), nullptr), std::nullopt);
}

TEST(CuriologDesktopHandoff, EntryAndCompanionLinks) {
    // An entry URL is only trimmed and checked for form; it does not need the catalog.
    EXPECT_EQ(text(CuriologDesktopHandoff::webEntryURL("not-in-catalogue")), browse + "not-in-catalogue/");
    EXPECT_EQ(text(CuriologDesktopHandoff::webEntryURL("\tduve ")), browse + "duve/");
    EXPECT_EQ(CuriologDesktopHandoff::webEntryURL(" "), std::nullopt);
    EXPECT_EQ(CuriologDesktopHandoff::webEntryURL("a b"), std::nullopt);

    EXPECT_EQ(text(CuriologDesktopHandoff::tuckitHandoffURL(Target::speciesDetail("duve"))),
              "tuckitglimmets://curiolog/duve");
    EXPECT_EQ(text(CuriologDesktopHandoff::tuckitHandoffURL(Target::browseRoot())), "tuckitglimmets://curiolog");
    EXPECT_EQ(CuriologDesktopHandoff::tuckitHandoffURL(Target::speciesDetail("no-such-glimmet")), std::nullopt);
    // The companion link is one the link parser reads back.
    const auto companion = CuriologDesktopHandoff::tuckitHandoffURL(Target::speciesDetail(" c130\n"));
    ASSERT_TRUE(companion);
    EXPECT_EQ(GlimmetsDeepLinkSchemes::curiologSpeciesId(*companion), "c130");

    struct Case {
        std::string id;
        bool published;
    };
    // The published check trims but stays case-sensitive, and an empty id is never published.
    for (const Case& c : std::vector<Case>{{" sticky ", true}, {"Sticky", false}, {"duve", false}, {"", false}}) {
        EXPECT_EQ(CuriologDesktopHandoff::hasPublishedWebEntry(c.id), c.published) << c.id;
    }
    EXPECT_EQ(Target::speciesDetail("a"), Target::speciesDetail("a"));
    EXPECT_NE(Target::speciesDetail("a"), Target::speciesDetail("b"));
    // An empty species detail is still distinct from the browse root.
    EXPECT_NE(Target::speciesDetail(""), Target::browseRoot());
}

// A row offers the encyclopedia exactly when a handoff link exists, so "duve" qualifies through
// the browse-page fallback.
TEST(CuriologDesktopHandoff, RowsOfferTheEncyclopediaOnlyWithALink) {
    GlimmetCollectionItem row;
    for (const auto& [id, expected] : std::vector<std::pair<std::string, bool>>{
             {"ball", true}, {"duve", true}, {"no-such-glimmet", false}, {"Ball", false}}) {
        row.id = id;
        EXPECT_EQ(row.canOpenCuriolog(), expected) << id;
    }
}
