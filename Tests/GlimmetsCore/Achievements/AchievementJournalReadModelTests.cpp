/*
 * Checks the journal read path. AchievementPresentation masks secrets that are still locked.
 * AchievementJournalProjection classifies each definition against its progress record into a
 * disclosure state and section, derives progress numbers and builds one item per definition.
 * AchievementJournalReadModel then lists, filters and sorts those items. Data flows from
 * definitions, the progress state and the presentation state's unread ids through build into
 * items, and queries run on the resulting model.
 */
#include "Achievements/AchievementJournalReadModel.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Rule = AchievementProgressionRule;
using State = AchievementJournalDisclosureState;
using Section = AchievementJournalSection;
using Sort = AchievementJournalSort;

const AchievementEventType landed{"paratrooper.landed"};
const AchievementEventType splat{"slime.splatted"};
// Dates are offsets from a fixed base, so a larger argument gives a later date.
AchievementDate time(int seconds) { return AchievementDate{} + std::chrono::seconds(1'700'000'000 + seconds); }

// A visible paratrooper achievement whose title and description keys are derived from its id. It
// has no hint or icon key.
AchievementDefinition def(const std::string& id, Rule rule = Rule::boolean(landed),
                          AchievementDisclosure disclosure = AchievementDisclosure::visible,
                          std::vector<std::string> species = {"paratrooper"}) {
    AchievementDefinition d;
    d.id = AchievementID{id};
    d.category = AchievementCategory::core;
    d.speciesIDs = std::move(species);
    d.disclosure = disclosure;
    d.progression = std::move(rule);
    d.titleKey = LocalizedContentID{"achievement." + id + ".title"};
    d.descriptionKey = LocalizedContentID{"achievement." + id + ".description"};
    return d;
}

// The default count rule gives secrets a target and a count, to show that both stay hidden while
// the secret is locked. Unlike def, it also sets hint and icon keys.
AchievementDefinition secret(const std::string& id, Rule rule = Rule::count(landed, 5)) {
    AchievementDefinition d = def(id, std::move(rule), AchievementDisclosure::secret);
    d.hintKey = LocalizedContentID{"achievement." + id + ".hint"};
    d.iconKey = LocalizedContentID{"achievement." + id + ".icon"};
    return d;
}

// A counted record has no unlock date; unlockedAt sets one with a count of 1 unless told
// otherwise.
AchievementProgressRecord counted(std::int64_t count) { return {count, std::nullopt, {}}; }
AchievementProgressRecord unlockedAt(AchievementDate date, std::int64_t count = 1) { return {count, date, {}}; }

AchievementProgressState stateWith(std::map<AchievementID, AchievementProgressRecord> records) {
    AchievementProgressState state;
    state.records = std::move(records);
    return state;
}

// Builds a one-definition model and returns its single item; at(0) throws if build produced no
// item.
AchievementJournalItem only(const AchievementDefinition& definition, const AchievementProgressRecord& record,
                            const std::set<AchievementID>& unread = {}) {
    AchievementPresentationState presentation;
    presentation.unreadAchievementIDs = unread;
    return AchievementJournalProjection::build({definition}, stateWith({{definition.id, record}}), presentation).items.at(0);
}

std::vector<std::string> ids(const std::vector<AchievementJournalItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.achievementID.rawValue);
    return out;
}

}  // namespace

TEST(AchievementPresentation, MasksOnlyLockedSecrets) {
    const AchievementDefinition hidden = secret("s.hidden");
    // Locked, a secret exposes none of its own title, description or hint keys, only the fixed
    // secret label and hint keys.
    const auto masked = AchievementPresentation::projection(hidden, false);
    EXPECT_EQ(masked, (AchievementPresentationProjection{hidden.id, false, std::nullopt, std::nullopt, std::nullopt,
                                                         LocalizedContentID{"achievement.secret.locked.label"},
                                                         LocalizedContentID{"achievement.secret.locked.hint"}}));
    const auto revealed = AchievementPresentation::projection(hidden, true);
    EXPECT_EQ(revealed, (AchievementPresentationProjection{hidden.id, true, hidden.titleKey, hidden.descriptionKey,
                                                           hidden.hintKey, hidden.titleKey, *hidden.hintKey}))
        << "unlocked, a secret is shown like a visible one, its hint as the accessibility hint";

    const AchievementDefinition plain = def("p.plain");
    const auto locked = AchievementPresentation::projection(plain, false);
    EXPECT_EQ(locked.titleKey, plain.titleKey) << "a locked visible achievement is never masked";
    // This key stays nullopt because def sets no hint.
    EXPECT_EQ(locked.hintKey, std::nullopt);
    EXPECT_EQ(locked.accessibilityLabelKey, plain.titleKey);
    EXPECT_EQ(locked.accessibilityHintKey, plain.descriptionKey) << "without a hint the description is read";
}

TEST(AchievementJournalProjection, ClassifiesByUnlockThenSecrecyThenCountedProgress) {
    struct Case {
        const char* name;
        AchievementDefinition definition;
        AchievementProgressRecord record;
        State state;
    };
    // The checks run in this order: an unlock date wins, even for a secret; then a locked secret
    // stays secretLocked whatever its count; then counted progress applies. Only allOf and count
    // rules can be in progress, and only with a count above zero. Boolean and anyOf rules stay
    // visibleLocked whatever the count.
    for (const auto& c : std::vector<Case>{
             {"unlocked boolean", def("a"), unlockedAt(time(0)), State::unlocked},
             {"unlocked secret", secret("a"), unlockedAt(time(0)), State::unlocked},
             {"counted secret stays secret", secret("a"), counted(3), State::secretLocked},
             {"boolean never in progress", def("a"), counted(4), State::visibleLocked},
             {"anyOf never in progress", def("a", Rule::anyOf({landed, splat})), counted(1), State::visibleLocked},
             {"allOf counts", def("a", Rule::allOf({landed, splat})), counted(1), State::visibleInProgress},
             {"count 2", def("a", Rule::count(landed, 5)), counted(2), State::visibleInProgress},
             {"count 0", def("a", Rule::count(landed, 5)), counted(0), State::visibleLocked},
             {"negative count", def("a", Rule::count(landed, 5)), counted(-4), State::visibleLocked},
         }) {
        EXPECT_EQ(AchievementJournalProjection::classify(c.definition, c.record), c.state) << c.name;
    }
    EXPECT_EQ(AchievementJournalProjection::section(State::unlocked), Section::unlocked);
    EXPECT_EQ(AchievementJournalProjection::section(State::visibleInProgress), Section::inProgress);
    EXPECT_EQ(AchievementJournalProjection::section(State::visibleLocked), Section::locked);
    // Both locked states share the locked section.
    EXPECT_EQ(AchievementJournalProjection::section(State::secretLocked), Section::locked);
}

TEST(AchievementJournalProjection, ProgressNumbersFollowTheState) {
    struct Case {
        const char* name;
        AchievementDefinition definition;
        AchievementProgressRecord record;
        std::optional<std::int64_t> current;
        std::optional<std::int64_t> target;
        std::optional<double> fraction;
    };
    const Rule countTo5 = Rule::count(landed, 5);
    // A count of 2 toward 5 gives 2, 5 and 2/5 = 0.4. A locked count is capped at the target (9
    // becomes 5, fraction 1.0). An unlocked count reports at least the target: 7 stays 7, while 3
    // and -2 become 5. A count of zero or below keeps the target but shows no current value or
    // fraction. A boolean rule shows only a fraction of 1.0 once unlocked. allOf counts distinct
    // types, so {landed, splat, landed} targets 2 and 1 of 2 gives 0.5.
    for (const auto& c : std::vector<Case>{
             {"2 of 5", def("a", countTo5), counted(2), 2, 5, 0.4},
             {"over the target, not unlocked", def("a", countTo5), counted(9), 5, 5, 1.0},
             {"unlocked past the target", def("a", countTo5), unlockedAt(time(0), 7), 7, 5, 1.0},
             {"unlocked below the target", def("a", countTo5), unlockedAt(time(0), 3), 5, 5, 1.0},
             {"unlocked with a negative count", def("a", countTo5), unlockedAt(time(0), -2), 5, 5, 1.0},
             {"not counted yet", def("a", countTo5), counted(0), std::nullopt, 5, std::nullopt},
             {"negative count", def("a", countTo5), counted(-1), std::nullopt, 5, std::nullopt},
             {"unlocked boolean", def("a"), unlockedAt(time(0)), std::nullopt, std::nullopt, 1.0},
             {"locked boolean", def("a"), counted(3), std::nullopt, std::nullopt, std::nullopt},
             {"allOf 1 of 2", def("a", Rule::allOf({landed, splat, landed})), counted(1), 1, 2, 0.5},
             {"secret with a count", secret("a"), counted(3), std::nullopt, std::nullopt, std::nullopt},
         }) {
        const AchievementJournalItem item = only(c.definition, c.record);
        EXPECT_EQ(item.currentValue, c.current) << c.name;
        EXPECT_EQ(item.targetValue, c.target) << c.name;
        EXPECT_EQ(item.progressFraction, c.fraction) << c.name;
    }
}

TEST(AchievementJournalProjection, BuildsOneItemPerDefinitionWithMaskingAndUnreadState) {
    const std::vector<AchievementDefinition> definitions{def("a.first"), secret("b.secret"), secret("c.found"),
                                                         def("d.pair", Rule::boolean(landed), AchievementDisclosure::visible,
                                                             {"peanut-butter", "jelly"})};
    AchievementPresentationState presentation;
    presentation.unreadAchievementIDs = {AchievementID{"a.first"}, AchievementID{"b.secret"}, AchievementID{"c.found"},
                                         AchievementID{"unknown"}};
    // Items follow definition order. The record for "not.authored" and the unread "unknown" id
    // match no definition and are ignored.
    const auto model = AchievementJournalProjection::build(
        definitions,
        stateWith({{AchievementID{"b.secret"}, counted(3)},
                   {AchievementID{"c.found"}, unlockedAt(time(5))},
                   {AchievementID{"not.authored"}, unlockedAt(time(1))}}),
        presentation);
    ASSERT_EQ(ids(model.items), (std::vector<std::string>{"a.first", "b.secret", "c.found", "d.pair"}));

    const auto& first = model.items[0];
    EXPECT_EQ(first.disclosureState, State::visibleLocked);
    // isNew needs both an unread id and an unlock date, which is why the unread locked secret is
    // not new either.
    EXPECT_FALSE(first.isNew) << "an unread id without an unlock date is not new";
    EXPECT_EQ(first.authoredIndex, 0);

    const auto& hidden = model.items[1];
    EXPECT_EQ(hidden.disclosureState, State::secretLocked);
    EXPECT_EQ(hidden.section, Section::locked);
    // Masking also empties the species list, so a locked secret reveals none of its species.
    EXPECT_TRUE(hidden.speciesIDs.empty());
    EXPECT_EQ(hidden.presentation.titleKey, std::nullopt);
    EXPECT_EQ(hidden.presentation.accessibilityLabelKey, AchievementPresentation::secretLockedLabel);
    EXPECT_EQ(hidden.iconKey, definitions[1].iconKey) << "a masked item keeps its icon key";
    EXPECT_FALSE(hidden.isNew);

    const auto& found = model.items[2];
    EXPECT_EQ(found.disclosureState, State::unlocked);
    EXPECT_EQ(found.speciesIDs, (std::vector<std::string>{"paratrooper"}));
    EXPECT_EQ(found.presentation.titleKey, definitions[2].titleKey);
    EXPECT_EQ(found.unlockedAt, time(5));
    EXPECT_TRUE(found.isNew);
    EXPECT_EQ(found.authoredIndex, 2);

    EXPECT_EQ(model.items[3].speciesIDs, (std::vector<std::string>{"peanut-butter", "jelly"}));
    EXPECT_EQ(AchievementJournalProjection::secretDisplayTitle, "???");

    // With no definitions, every listing, species and filter query is empty.
    const auto none = AchievementJournalProjection::build({}, AchievementProgressState::empty, presentation);
    EXPECT_TRUE(none.items.empty());
    EXPECT_TRUE(none.listed(true).empty());
    EXPECT_TRUE(none.browseableSpeciesIDs().empty());
    EXPECT_TRUE(none.filtered(std::nullopt, std::nullopt, false, Sort::recentUnlock).empty());
}

TEST(AchievementJournalReadModel, ListsBySectionSpeciesCategoryAndUnread) {
    AchievementDefinition interaction = def("e.both", Rule::boolean(splat), AchievementDisclosure::visible,
                                            {"slime", "paratrooper"});
    interaction.category = AchievementCategory::interaction;
    const std::vector<AchievementDefinition> definitions{def("a.done"), def("b.counting", Rule::count(landed, 5)),
                                                         def("c.locked"), secret("d.secret"), interaction};
    AchievementPresentationState presentation;
    presentation.unreadAchievementIDs = {AchievementID{"a.done"}};
    const auto model = AchievementJournalProjection::build(
        definitions, stateWith({{AchievementID{"a.done"}, unlockedAt(time(0))}, {AchievementID{"b.counting"}, counted(2)}}),
        presentation);

    // e.both is counted as locked only because it has no record; its interaction category does not
    // affect sections.
    EXPECT_EQ(ids(model.unlocked()), (std::vector<std::string>{"a.done"}));
    EXPECT_EQ(ids(model.inProgress()), (std::vector<std::string>{"b.counting"}));
    EXPECT_EQ(ids(model.locked()), (std::vector<std::string>{"c.locked", "d.secret", "e.both"}));
    EXPECT_EQ(ids(model.itemsIn(Section::locked)), ids(model.locked()));
    EXPECT_EQ(ids(model.listed(false)), (std::vector<std::string>{"a.done", "b.counting"}))
        << "both locked states are left out";
    EXPECT_EQ(ids(model.listed(true)), ids(model.items));
    EXPECT_EQ(ids(model.unread()), (std::vector<std::string>{"a.done"}));
    EXPECT_EQ(ids(model.itemsIn(AchievementCategory::interaction)), (std::vector<std::string>{"e.both"}));
    // Species of locked secrets are left out; the others are sorted and each listed once.
    EXPECT_EQ(model.browseableSpeciesIDs(), (std::vector<std::string>{"paratrooper", "slime"}))
        << "the secret's species stay hidden; sorted, once each";

    // Surrounding whitespace is trimmed before the exact, case-sensitive match, and a blank id
    // names no species.
    EXPECT_EQ(ids(model.itemsForSpeciesId(" slime\n")), (std::vector<std::string>{"e.both"}));
    EXPECT_TRUE(model.itemsForSpeciesId("Slime").empty()) << "case-sensitive";
    EXPECT_TRUE(model.itemsForSpeciesId("  \t").empty()) << "a blank id names nothing";
    // In filtered, a blank species means no species filter, unlike in itemsForSpeciesId.
    EXPECT_EQ(model.filtered(std::nullopt, std::string_view("  \t"), false, Sort::authored).size(), model.items.size())
        << "while filtering, a blank id filters nothing";
    // Filters combine: the locked section and the paratrooper species leave c.locked and e.both
    // but not d.secret, whose species are masked.
    EXPECT_EQ(ids(model.filtered(Section::locked, std::string_view("paratrooper"), false, Sort::authored)),
              (std::vector<std::string>{"c.locked", "e.both"}));
    EXPECT_EQ(ids(model.filtered(std::nullopt, std::nullopt, true, Sort::authored)), (std::vector<std::string>{"a.done"}));
    // Unread-only with the in-progress section is empty, because b.counting is not unread.
    EXPECT_TRUE(model.filtered(Section::inProgress, std::nullopt, true, Sort::authored).empty());
}

TEST(AchievementJournalReadModel, SortsFallBackToTheAuthoredIndex) {
    auto item = [](std::int64_t index, std::optional<AchievementDate> date, std::optional<double> fraction) {
        AchievementJournalItem i;
        i.achievementID = AchievementID{"i" + std::to_string(index)};
        i.authoredIndex = index;
        i.unlockedAt = date;
        i.progressFraction = fraction;
        return i;
    };
    // The items are given out of authored order, so every sort has to reorder them.
    const std::vector<AchievementJournalItem> items{
        item(4, std::nullopt, 0.4), item(3, time(10), 1.0), item(0, std::nullopt, std::nullopt),
        item(2, time(10), 1.0),     item(1, time(20), 1.0), item(5, std::nullopt, 0.8),
        item(6, std::nullopt, std::nullopt),
    };
    EXPECT_EQ(ids(AchievementJournalReadModel::sorted(items, Sort::authored)),
              (std::vector<std::string>{"i0", "i1", "i2", "i3", "i4", "i5", "i6"}));
    // i1 at time 20 comes first, then i2 and i3, which share time 10, in authored order, then
    // every undated item in authored order.
    EXPECT_EQ(ids(AchievementJournalReadModel::sorted(items, Sort::recentUnlock)),
              (std::vector<std::string>{"i1", "i2", "i3", "i0", "i4", "i5", "i6"}))
        << "later first; the same instant and no date in authored order";
    // Higher fractions come first: the three at 1.0 by index, then i5 at 0.8 and i4 at 0.4, then
    // i0 and i6, which have no fraction, by index.
    EXPECT_EQ(ids(AchievementJournalReadModel::sorted(items, Sort::closestProgress)),
              (std::vector<std::string>{"i1", "i2", "i3", "i5", "i4", "i0", "i6"}));
    // An unfiltered filtered call returns exactly the sorted list.
    const AchievementJournalReadModel model{items};
    EXPECT_EQ(ids(model.filtered(std::nullopt, std::nullopt, false, Sort::recentUnlock)),
              ids(AchievementJournalReadModel::sorted(items, Sort::recentUnlock)));
}

TEST(AchievementJournalReadModel, RawValuesRoundTripAndNothingElseParses) {
    for (const State state : {State::unlocked, State::visibleInProgress, State::visibleLocked, State::secretLocked}) {
        // Each disclosure state survives a round trip through its raw string.
        EXPECT_EQ(achievementJournalDisclosureStateFromString(toString(state)), state);
    }
    EXPECT_EQ(toString(State::visibleInProgress), "visibleInProgress");
    std::vector<std::string> sections, sorts;
    for (const Section section : allAchievementJournalSections) sections.emplace_back(toString(section));
    for (const Sort sort : allAchievementJournalSorts) sorts.emplace_back(toString(sort));
    // The section and sort lists give their cases in a fixed order.
    EXPECT_EQ(sections, (std::vector<std::string>{"unlocked", "inProgress", "locked"}));
    EXPECT_EQ(sorts, (std::vector<std::string>{"authored", "recentUnlock", "closestProgress"}));
    for (const std::string& raw : sections) EXPECT_EQ(toString(*achievementJournalSectionFromString(raw)), raw);
    for (const std::string& raw : sorts) EXPECT_EQ(toString(*achievementJournalSortFromString(raw)), raw);
    // All three parsers reject these strings, including "secret", which names no section even
    // though a disclosure state contains the word.
    for (const char* bad : {"", "Unlocked", "in-progress", "recent", "secret"}) {
        EXPECT_EQ(achievementJournalDisclosureStateFromString(bad), std::nullopt) << bad;
        EXPECT_EQ(achievementJournalSectionFromString(bad), std::nullopt) << bad;
        EXPECT_EQ(achievementJournalSortFromString(bad), std::nullopt) << bad;
    }
}
