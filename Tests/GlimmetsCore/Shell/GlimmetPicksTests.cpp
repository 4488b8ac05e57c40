/*
 * Checks the three pick stores kept for species: a favorites list, a newest-first recent list
 * capped at sixteen, and an eight-entry ring of recent surprise picks, together with the versioned
 * JSON record they share when stored. Every store trims whitespace from ids, drops ids that end up
 * empty and keeps one copy of each. Each store decodes unusable stored data to an empty list. The
 * surprise chooser takes an injected index function, so the tests can pin its choice.
 */
#include "Shell/GlimmetFavoriteCatalog.h"
#include "Shell/GlimmetPickRecord.h"
#include "Shell/GlimmetSurprisePick.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;

// Text and stored bytes convert character for character, so expected records can be written as
// JSON literals.
PreferenceValue::Data dataOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string text(const PreferenceValue::Data& data) { return {data.begin(), data.end()}; }

// Yields "s0" up to "s<count-1>", so numbered(17) overflows the sixteen-entry recent list by one
// and numbered(8) fills the surprise ring exactly.
Ids numbered(int count) {
    Ids ids;
    for (int i = 0; i < count; ++i) ids.push_back("s" + std::to_string(i));
    return ids;
}

TEST(GlimmetFavoriteCatalog, NormalisesTrimsAndKeepsFirstOccurrence) {
    // Leading and trailing spaces, tabs and newlines are trimmed, blank entries vanish and the
    // second "hopper" counts as a duplicate, leaving two ids in first-seen order; lookups trim too
    // but stay case-sensitive.
    GlimmetFavoriteCatalog favorites({" hopper", "hopper", "", "balloon\n", "\t "});
    EXPECT_EQ(favorites.speciesIds(), (Ids{"hopper", "balloon"}));
    EXPECT_TRUE(favorites.contains("hopper\n"));
    EXPECT_FALSE(favorites.contains("Hopper"));
}

TEST(GlimmetFavoriteCatalog, ToggleAndSetFavorite) {
    GlimmetFavoriteCatalog favorites;
    // toggle removes an id that is already present, so two toggles cancel out, and a blank id is
    // ignored.
    favorites.toggle("hopper");
    favorites.toggle("hopper");
    EXPECT_TRUE(favorites.speciesIds().empty());
    favorites.toggle("  hopper ");
    favorites.toggle("   ");
    EXPECT_EQ(favorites.speciesIds(), (Ids{"hopper"}));

    favorites = GlimmetFavoriteCatalog({"a", "b", "c"});
    // Marking an existing favorite keeps its place, while a new favorite is appended at the end.
    favorites.setFavorite("a", true);
    EXPECT_EQ(favorites.speciesIds(), (Ids{"a", "b", "c"}));
    favorites.setFavorite(" b", false);
    favorites.setFavorite("d", true);
    EXPECT_EQ(favorites.speciesIds(), (Ids{"a", "c", "d"}));
    // projected keeps only the favorites found among the given ids, in favorites order, so "d","a"
    // come back as "a","d" and the unknown "zzz" is dropped.
    EXPECT_EQ(favorites.projected({"d", "a", "zzz"}), (Ids{"a", "d"}));
}

TEST(GlimmetRecentCatalog, NewestFirstAndBoundedToSixteen) {
    GlimmetRecentCatalog recents;
    recents.noteUsed("hopper");
    recents.noteUsed("balloon");
    // Using an id again moves it to the front instead of adding a copy.
    recents.noteUsed(" hopper");
    recents.noteUsed("");
    EXPECT_EQ(recents.speciesIds(), (Ids{"hopper", "balloon"}));

    GlimmetRecentCatalog many;
    // Seventeen uses push "s0" out: the newest, "s16", leads and "s1" is the oldest id kept.
    for (const auto& id : numbered(17)) many.noteUsed(id);
    ASSERT_EQ(many.speciesIds().size(), GlimmetRecentCatalog::maxEntries);
    EXPECT_EQ(many.speciesIds().front(), "s16");
    EXPECT_EQ(many.speciesIds().back(), "s1");

    // The constructor treats its list as already newest first and keeps the first sixteen, s0 to
    // s15.
    EXPECT_EQ(GlimmetRecentCatalog(numbered(20)).speciesIds(), Ids(numbered(16)));
}

TEST(GlimmetPickRecord, StoredFormRoundTripsAndBadDataReadsEmpty) {
    GlimmetFavoriteCatalog favorites({"paratrooper", "hopper"});
    // Keys come out in sorted order, so "speciesIds" precedes "version".
    EXPECT_EQ(text(favorites.encoded()), R"({"speciesIds":["paratrooper","hopper"],"version":1})");
    EXPECT_EQ(GlimmetFavoriteCatalog::decode(favorites.encoded()), favorites);

    const std::string stored20 = R"({"version":1,"speciesIds":[)" + [] {
        std::string list;
        for (const auto& id : numbered(20)) list += (list.empty() ? "\"" : ",\"") + id + "\"";
        return list;
    }() + "]}";
    // Decoding applies the same sixteen-entry cap, so twenty stored ids come back as s0 to s15.
    EXPECT_EQ(GlimmetRecentCatalog::decode(dataOf(stored20)).speciesIds(), numbered(16));

    struct Case {
        std::optional<std::string> data;
        GlimmetPickRecord::DecodeStatus status;
    };
    // A missing value and an empty one both read as missing, and a newer version is refused before
    // its content is checked; extra keys are allowed, and the id " a" is trimmed rather than
    // rejected.
    const std::vector<Case> cases = {
        {std::nullopt, GlimmetPickRecord::DecodeStatus::missing},
        {"", GlimmetPickRecord::DecodeStatus::missing},
        {R"({"version":2,"speciesIds":["hopper"]})", GlimmetPickRecord::DecodeStatus::unsupportedVersion},
        {R"({"version":1})", GlimmetPickRecord::DecodeStatus::corrupt},
        {R"({"version":1,"speciesIds":["a",3]})", GlimmetPickRecord::DecodeStatus::corrupt},
        {"not json", GlimmetPickRecord::DecodeStatus::corrupt},
        {R"({"version":1,"speciesIds":[" a"],"extra":true})", GlimmetPickRecord::DecodeStatus::ready},
    };
    for (const Case& c : cases) {
        std::optional<PreferenceValue::Data> data;
        if (c.data) data = dataOf(*c.data);
        EXPECT_EQ(GlimmetPickRecord::decode(data).status, c.status) << c.data.value_or("<none>");
        const bool ready = c.status == GlimmetPickRecord::DecodeStatus::ready;
        // Any status other than ready yields an empty list from either store.
        EXPECT_EQ(GlimmetFavoriteCatalog::decode(data).speciesIds().empty(), !ready);
        EXPECT_EQ(GlimmetSurpriseRing::decode(data).speciesIds().empty(), !ready);
    }
}

TEST(GlimmetPickRecord, TextThatIsNotUtf8CannotBeEncoded) {
    // An id that cannot be written as UTF-8 makes the whole encoding empty instead of producing a
    // partial record.
    EXPECT_TRUE(GlimmetFavoriteCatalog({std::string("bad\xff")}).encoded().empty());
}

TEST(GlimmetSurprisePick, NoUsableCandidateNeverAsksForAnIndex) {
    bool asked = false;
    auto index = [&](std::int64_t) { asked = true; return std::int64_t{0}; };
    // The index function is asked only when some candidate is left after trimming.
    EXPECT_FALSE(GlimmetSurprisePick::choose({}, {"a"}, index));
    EXPECT_FALSE(GlimmetSurprisePick::choose({" ", "\n"}, {}, index));
    EXPECT_FALSE(asked);
}

TEST(GlimmetSurprisePick, PrefersCandidatesNotPickedLately) {
    std::int64_t seenCount = -1;
    // Hopper and balloon were both picked lately, so only paratrooper is eligible: the index
    // function sees a count of 1 and its 99 is clamped to index 0. The returned ring puts the pick
    // in front of the older entries.
    auto choice = GlimmetSurprisePick::choose({"hopper", "balloon", "paratrooper"}, {"hopper", "balloon"},
                                              [&](std::int64_t n) { seenCount = n; return std::int64_t{99}; });
    ASSERT_TRUE(choice);
    EXPECT_EQ(seenCount, 1);
    EXPECT_EQ(*choice, (GlimmetSurpriseChoice{"paratrooper", {"paratrooper", "hopper", "balloon"}}));

    // Every candidate recent: all are eligible again, in candidate order; the pick moves to the front.
    choice = GlimmetSurprisePick::choose({"a", "b"}, {"b", "a"}, [](std::int64_t) { return std::int64_t{1}; });
    EXPECT_EQ(*choice, (GlimmetSurpriseChoice{"b", {"b", "a"}}));

    struct Case {
        std::int64_t index;
        std::string expected;
    };
    // The eligible ids are x, y and z, three in all, so negative indices clamp to 0 and anything
    // from 2 upward lands on z.
    for (const Case& c : {Case{-5, "x"}, Case{0, "x"}, Case{2, "z"}, Case{3, "z"}, Case{40, "z"}}) {
        auto clamped = GlimmetSurprisePick::choose({"x", "recent", "y", "z"}, {"recent"},
                                                   [&](std::int64_t) { return c.index; });
        EXPECT_EQ(clamped->speciesId, c.expected) << c.index;
    }
}

TEST(GlimmetSurpriseRing, KeepsTheEightNewestDistinctIds) {
    Ids ring = numbered(8);
    // Remembering a ninth id on a full ring puts it first and drops the oldest entry, "s7", so
    // "s6" becomes last; remembering an id already held moves it without growing the ring.
    ring = GlimmetSurprisePick::remember("new", ring);
    EXPECT_EQ(ring.size(), GlimmetSurprisePick::ringCapacity);
    EXPECT_EQ(ring.front(), "new");
    EXPECT_EQ(ring.back(), "s6");
    EXPECT_EQ(GlimmetSurprisePick::remember("s3", ring).size(), 8u);
    // A blank id adds nothing, but the existing entries are still trimmed and deduplicated.
    EXPECT_EQ(GlimmetSurprisePick::remember("  ", {"a", "a", " b"}), (Ids{"a", "b"}));

    // The constructor keeps the first eight distinct ids in their given order.
    EXPECT_EQ(GlimmetSurpriseRing(numbered(10)).speciesIds(), numbered(8));
    EXPECT_EQ(GlimmetSurpriseRing({"a", "b", "a", "c", "b"}).speciesIds(), (Ids{"a", "b", "c"}));
    EXPECT_EQ(text(GlimmetSurpriseRing({"hopper", "paratrooper"}).encoded()),
              R"({"speciesIds":["hopper","paratrooper"],"version":1})");
    // boolValue works in a constant expression and returns the flag passed in, whatever the tag
    // text.
    static_assert(GlimmetTaggedFlag::boolValue("any", true) && !GlimmetTaggedFlag::boolValue("any", false));
}

}  // namespace
