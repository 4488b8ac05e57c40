/*
 * Checks how journal items are grouped into titled groups by creature or by pack, with a trailing
 * "secret" group. A Naming of callbacks supplies species titles, pack ids, pack titles and an
 * optional three-way title order. Without a Naming, names come from the catalogues. Group ids
 * encode the key: "glimmet:" plus species ids joined by "|", "pack:" plus pack ids, or
 * "unpackaged:" plus the species id.
 */
#include "Achievements/AchievementJournalGroups.h"

#include <gtest/gtest.h>

#include <map>

using namespace glimmets;

namespace {

using State = AchievementJournalDisclosureState;
using Browse = AchievementJournalBrowse;

// Builds an item carrying only what grouping reads: the id, the disclosure state and the species
// ids. The state defaults to unlocked.
AchievementJournalItem row(const std::string& id, std::vector<std::string> species, State state = State::unlocked) {
    AchievementJournalItem item;
    item.achievementID = AchievementID{id};
    item.disclosureState = state;
    item.speciesIDs = std::move(species);
    return item;
}

// Named species and packs; anything else is unknown.
AchievementJournalGroups::Naming fixtureNaming() {
    // The maps are static so the capture-less lambdas can still read them after fixtureNaming
    // returns. "lone" and "b" belong to no pack, and "duve" lists two packs in a set order.
    static const std::map<std::string, std::string> species{
        {"zira", "Zira"}, {"duve", "Duve"}, {"kite", "kite"}, {"lone", "Lone Wolf"}, {"b", "B"}, {"a", "A"}};
    static const std::map<std::string, std::vector<std::string>> packs{
        {"zira", {"zuzoro"}}, {"duve", {"zuzoro", "starters"}}, {"kite", {"starters"}}, {"a", {"zuzoro"}}};
    static const std::map<std::string, std::string> packNames{{"zuzoro", "Zuzoro Rozav"}, {"starters", "Starters"}};
    AchievementJournalGroups::Naming naming;
    // Unknown species are titled by their id, have no packs, and unknown packs are titled by their
    // id.
    naming.speciesTitle = [](const std::string& id) {
        const auto found = species.find(id);
        return found == species.end() ? id : found->second;
    };
    naming.packIDs = [](const std::string& id) {
        const auto found = packs.find(id);
        return found == packs.end() ? std::vector<std::string>{} : found->second;
    };
    naming.packTitle = [](const std::string& id) {
        const auto found = packNames.find(id);
        return found == packNames.end() ? id : found->second;
    };
    return naming;
}

std::vector<std::string> groupIds(const std::vector<AchievementJournalGroup>& groups) {
    std::vector<std::string> out;
    for (const auto& group : groups) out.push_back(group.id);
    return out;
}

std::vector<std::string> itemIds(const AchievementJournalGroup& group) {
    std::vector<std::string> out;
    for (const auto& item : group.items) out.push_back(item.achievementID.rawValue);
    return out;
}

}  // namespace

TEST(AchievementJournalGroups, GroupsByCreatureWithSecretsLast) {
    // Empty input gives no groups at all, not even a secret group.
    EXPECT_TRUE(AchievementJournalGroups::make({}, Browse::glimmet).empty());
    EXPECT_TRUE(AchievementJournalGroups::make({}, Browse::pack).empty());

    // Only secretLocked rows and rows without species go to the secret group. z2 is visibleLocked
    // but names zira, so it stays in zira's group.
    const std::vector<AchievementJournalItem> rows{
        row("s1", {}, State::secretLocked),
        row("z1", {"zira"}),
        row("pair", {"a", "b"}, State::visibleInProgress),
        row("nobody", {}, State::visibleLocked),
        row("z2", {"zira"}, State::visibleLocked),
        row("d1", {"duve"}),
        row("ghost", {"ghost-species"}),
    };
    // The secret group is last, with an empty title, in both browse modes.
    for (const Browse browse : {Browse::glimmet, Browse::pack}) {
        const auto groups = AchievementJournalGroups::make(rows, browse, fixtureNaming());
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(groups.back().id, "secret");
        EXPECT_EQ(groups.back().title, "");
        EXPECT_EQ(itemIds(groups.back()), (std::vector<std::string>{"s1", "nobody"}))
            << "locked secrets and rows without species, in input order";
    }

    const auto groups = AchievementJournalGroups::make(rows, Browse::glimmet, fixtureNaming());
    // Titles "A, B", "Duve", "ghost-species" and "Zira" sort with ASCII case folded, which puts
    // the lower-case "ghost-species" between "Duve" and "Zira".
    EXPECT_EQ(groupIds(groups),
              (std::vector<std::string>{"glimmet:a|b", "glimmet:duve", "glimmet:ghost-species", "glimmet:zira", "secret"}));
    EXPECT_EQ(groups[0].title, "A, B") << "a shared achievement has a group of its own";
    EXPECT_EQ(groups[2].title, "ghost-species") << "an unknown species is titled by its id";
    EXPECT_EQ(itemIds(groups[3]), (std::vector<std::string>{"z1", "z2"}));
    // Equality with the input row shows that grouping copies items without changing them.
    EXPECT_EQ(groups[3].items[1], rows[4]) << "rows are carried unchanged";
}

TEST(AchievementJournalGroups, GroupsByPackNamingEachPackOnce) {
    // In pack mode a row's key is the union of its species' packs in first-seen order. For "both",
    // zira gives zuzoro and duve adds starters, giving "zuzoro|starters". z2's species "a" has
    // only zuzoro, so it joins z1. "lone" and the unknown "stray" have no pack and become
    // unpackaged groups titled by species.
    const std::vector<AchievementJournalItem> rows{
        row("z1", {"zira"}),
        row("both", {"zira", "duve"}),  // zuzoro once, then starters
        row("k1", {"kite"}),
        row("lonely", {"lone"}),
        row("stray", {"stray"}),
        row("z2", {"a"}),
    };
    const auto groups = AchievementJournalGroups::make(rows, Browse::pack, fixtureNaming());
    // Sorted by title: "Lone Wolf", "Starters", "stray", "Zuzoro Rozav", then "Zuzoro Rozav,
    // Starters".
    EXPECT_EQ(groupIds(groups), (std::vector<std::string>{"unpackaged:lone", "pack:starters", "unpackaged:stray",
                                                          "pack:zuzoro", "pack:zuzoro|starters"}));
    EXPECT_EQ(groups[0].title, "Lone Wolf") << "a creature in no pack sorts among the packs by its own name";
    EXPECT_EQ(groups[2].title, "stray");
    EXPECT_EQ(itemIds(groups[3]), (std::vector<std::string>{"z1", "z2"}));
    EXPECT_EQ(groups[4].title, "Zuzoro Rozav, Starters");
    EXPECT_EQ(itemIds(groups[4]), (std::vector<std::string>{"both"}));
}

TEST(AchievementJournalGroups, OrdersByTheGivenTitleOrderThenById) {
    AchievementJournalGroups::Naming naming;
    // x1 and x2 share the title "same", so only their ids can order them.
    naming.speciesTitle = [](const std::string& id) { return id == "x2" || id == "x1" ? std::string("same") : id; };
    const std::vector<AchievementJournalItem> rows{row("1", {"x2"}), row("2", {"B-upper"}), row("3", {"x1"}),
                                                   row("4", {"a-lower"})};
    // The default order folds ASCII case; equal titles fall back to the id.
    EXPECT_EQ(groupIds(AchievementJournalGroups::make(rows, Browse::glimmet, naming)),
              (std::vector<std::string>{"glimmet:a-lower", "glimmet:B-upper", "glimmet:x1", "glimmet:x2"}));

    // A given order is used as it is.
    naming.titleOrder = [](std::string_view a, std::string_view b) { return a == b ? 0 : (a < b ? -1 : 1); };
    EXPECT_EQ(groupIds(AchievementJournalGroups::make(rows, Browse::glimmet, naming)),
              (std::vector<std::string>{"glimmet:B-upper", "glimmet:a-lower", "glimmet:x1", "glimmet:x2"}));
    // Reversing the comparator reverses the titles, but the tie between x1 and x2 still resolves
    // by ascending id.
    naming.titleOrder = [](std::string_view a, std::string_view b) { return a == b ? 0 : (a > b ? -1 : 1); };
    EXPECT_EQ(groupIds(AchievementJournalGroups::make(rows, Browse::glimmet, naming)),
              (std::vector<std::string>{"glimmet:x1", "glimmet:x2", "glimmet:a-lower", "glimmet:B-upper"}));

    // Resetting titleOrder restores the case-folding default, under which "Kite" and "kite" tie
    // and p sorts before q.
    naming.speciesTitle = [](const std::string& id) { return id == "q" ? std::string("Kite") : std::string("kite"); };
    naming.titleOrder = {};
    EXPECT_EQ(groupIds(AchievementJournalGroups::make({row("1", {"q"}), row("2", {"p"})}, Browse::glimmet, naming)),
              (std::vector<std::string>{"glimmet:p", "glimmet:q"}))
        << "titles that differ only by case order by id";
}

TEST(AchievementJournalGroups, DefaultNamesComeFromTheCatalogues) {
    // The default species titles come from the species catalogue. The unknown id keeps its own
    // text and sorts first, since n precedes p once case is folded.
    const auto glimmets =
        AchievementJournalGroups::make({row("1", {"paratrooper"}), row("2", {"no-such-species"})}, Browse::glimmet);
    ASSERT_EQ(glimmets.size(), 2u);
    EXPECT_EQ(glimmets[0].title, "no-such-species");
    EXPECT_EQ(glimmets[1].title, "Paratrooper");

    // By default "duve" falls in a catalogue pack, while an unknown species becomes an unpackaged
    // group that sorts ahead of it.
    const auto packs = AchievementJournalGroups::make({row("1", {"duve"}), row("2", {"no-such-species"})}, Browse::pack);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].id, "unpackaged:no-such-species");
    EXPECT_TRUE(packs[1].id.starts_with("pack:")) << packs[1].id;
    EXPECT_NE(packs[1].title.find("Zuzoro Rozav"), std::string::npos) << packs[1].title;
}

TEST(AchievementJournalGroups, BrowseRawValues) {
    // Browse raw values parse exactly; case changes, a plural and a leading space all give
    // nullopt.
    EXPECT_EQ(achievementJournalBrowseFromString("glimmet"), Browse::glimmet);
    EXPECT_EQ(achievementJournalBrowseFromString("pack"), Browse::pack);
    for (const char* bad : {"", "Pack", "GLIMMET", "packs", " pack"}) {
        EXPECT_EQ(achievementJournalBrowseFromString(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(toString(Browse::glimmet), "glimmet");
    EXPECT_EQ(toString(Browse::pack), "pack");
}
