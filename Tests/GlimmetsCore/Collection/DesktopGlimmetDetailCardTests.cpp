/*
 * Pins the desktop detail card and the parts it is built from. The discovery projection turns
 * metadata, the revealed interaction keys and the localized copy into rows. Related links take up
 * to four partners from implemented edges, then from pack-mates. The route opens only trimmed ids
 * that are on the shelf. The card trims its texts, decides which species get a card, and sets Show
 * and access from publication, lock and content blocking. A shipped-catalog card and the
 * Astronomer keys tie these rules to real data.
 */
#include "Achievements/AchievementCatalog.h"
#include "Catalog/AstronomerDiscoveryContent.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/Curiolog/CuriologCatalog.h"
#include "Collection/DesktopGlimmetDetailCard.h"
#include "Collection/DesktopGlimmetDetailRoute.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Row = DesktopGlimmetDiscoveryRow;
using Disclosure = Row::Disclosure;
using Link = DesktopGlimmetRelatedLink;
using Links = std::vector<Link>;
using Status = GlimmetPublicationStatus;

// Only id, name and publication are set; every other field keeps its default.
GlimmetSpeciesListing listing(std::string id, std::string name, Status publication = Status::available) {
    GlimmetSpeciesListing l;
    l.id = std::move(id);
    l.displayName = std::move(name);
    l.publication = publication;
    return l;
}

// Each edge has the same summary; status defaults to implemented, so only planned edges need
// saying.
CuriologInteractionEdge edge(std::string from, std::string to,
                             CuriologInteractionStatus status = CuriologInteractionStatus::implemented) {
    return {std::move(from), std::move(to), "summary", status};
}

LocalizedContentID key(const char* raw) { return LocalizedContentID{raw}; }

// One personality, one try hint, two facts and three future interactions, shared by the projection
// tests and owlInputs.
const GlimmetDiscoveryMetadata metadata{
    .personalityContentID = key("owl.personality"),
    .tryHintContentID = key("owl.try"),
    .educationFactContentIDs = {key("owl.fact.1"), key("owl.fact.2")},
    .futureInteractionContentIDs = {key("owl.future.1"), key("owl.future.2"), key("owl.future.3")},
};

// The texts are padded to show trimming. Only the personality has copy. The bat edge and the night
// pack (with moth) give the two related links, and " Bat " shows trimmed.
DesktopGlimmetDetailCard::Inputs owlInputs() {
    DesktopGlimmetDetailCard::Inputs in;
    in.speciesId = "owl";
    in.displayName = "  Owl \n";
    in.summary = "\tWatches the night.  ";
    in.packName = " Night Birds ";
    in.publication = Status::available;
    in.knownSpecies = true;
    in.discoveryMetadata = metadata;
    in.discoveryCopy = {{key("owl.personality"), "Wise and sleepy."}};
    in.relatedCatalog = {listing("owl", "Owl"), listing("bat", " Bat "), listing("moth", "Moth")};
    in.relatedPacks = {{"night", "Night Birds", {"owl", "moth"}, std::nullopt, false}};
    in.relatedEdges = {edge("bat", "owl")};
    in.isOnDesktop = true;
    return in;
}

}  // namespace

// Known rows come in metadata order (personality, try, facts); a key with no copy, an empty text
// or text equal to its own key shows no row. Revealed interactions with text follow as discovered,
// then one hidden row while any interaction stays unrevealed.
TEST(DesktopGlimmetDiscoveryProjection, KnownTextsThenRevealedInteractionsThenOneHiddenRow) {
    const std::map<LocalizedContentID, std::string> copy{
        {key("owl.personality"), "Wise and sleepy."},
        {key("owl.try"), "owl.try"},  // only its key: no text yet
        {key("owl.fact.1"), ""},
        {key("owl.fact.2"), "Owls turn their heads far."},
        {key("owl.future.2"), "Spots a comet."},
    };
    // Personality and fact 2 have usable text; try maps to its own key and fact 1 is empty, so
    // both are dropped; future 2 is revealed and has text.
    EXPECT_EQ(DesktopGlimmetDiscoveryProjection::rows(metadata, {key("owl.future.2")}, copy),
              (std::vector<Row>{{"owl.personality", Disclosure::known, "Wise and sleepy."},
                                {"owl.fact.2", Disclosure::known, "Owls turn their heads far."},
                                {"owl.future.2", Disclosure::discovered, "Spots a comet."},
                                {"hidden-secret", Disclosure::hiddenSecret, "???"}}));
    EXPECT_EQ(DesktopGlimmetDiscoveryProjection::rows(metadata, {}, copy).back(),
              (Row{"hidden-secret", Disclosure::hiddenSecret, "???"}));
    EXPECT_EQ(DesktopGlimmetDiscoveryProjection::rows(metadata, {}, {}),
              (std::vector<Row>{{"hidden-secret", Disclosure::hiddenSecret, "???"}}));

    // Every interaction revealed: nothing is hidden, and a revealed one without text shows nothing.
    EXPECT_EQ(DesktopGlimmetDiscoveryProjection::rows(metadata,
                                                      {key("owl.future.1"), key("owl.future.2"), key("owl.future.3")},
                                                      {{key("owl.future.3"), "Hoots back."}}),
              (std::vector<Row>{{"owl.future.3", Disclosure::discovered, "Hoots back."}}));
    // Without metadata there are no rows at all, not even the hidden one.
    EXPECT_TRUE(DesktopGlimmetDiscoveryProjection::rows(std::nullopt, {}, copy).empty());
}

TEST(DesktopGlimmetRelatedLinks, ImplementedEdgePartnersFirstThenPackMatesUpToFour) {
    // "owl" is listed twice; its name comes from the first listing.
    const std::vector<GlimmetSpeciesListing> catalog{
        listing("owl", "Owl"),     listing("bat", "Bat"),   listing("moth", "Moth"), listing("fox", "Fox"),
        listing("mouse", "Mouse"), listing("hawk", "Hawk"), listing("crow", "Crow"), listing("owl", "Second Owl"),
    };
    const std::vector<GlimmetPackListing> packs{
        {"night", "Night", {"owl", "crow", "hawk", "bat"}, std::nullopt, false},
        {"day", "Day", {"crow", "robin"}, std::nullopt, false},  // the species is not a member
    };
    // For "owl", edges count in either direction: bat, moth and fox, with the repeat of bat once.
    // The planned mouse edge and the crow-hawk edge are left out.
    const std::vector<CuriologInteractionEdge> edges{
        edge("owl", "bat"), edge("moth", "owl"), edge("owl", "mouse", CuriologInteractionStatus::planned),
        edge("fox", "owl"), edge("owl", "bat"),  edge("crow", "hawk"),
    };
    // Three edge partners, then pack-mates from "night": owl is itself and bat is taken, so crow
    // fills the fourth slot and hawk is cut. "day" is skipped because owl is not a member.
    EXPECT_EQ(DesktopGlimmetRelatedLinks::links("owl", catalog, packs, edges),
              (Links{{"bat", "Bat"}, {"moth", "Moth"}, {"fox", "Fox"}, {"crow", "Crow"}}));
    EXPECT_EQ(DesktopGlimmetRelatedLinks::maxCount, 4u);

    // Partners listed under the same name twice, self edges and the species itself are not repeated.
    EXPECT_EQ(DesktopGlimmetRelatedLinks::links("bat", catalog, packs, {edge("bat", "bat"), edge("owl", "bat")}),
              (Links{{"owl", "Owl"}, {"crow", "Crow"}, {"hawk", "Hawk"}}));
}

TEST(DesktopGlimmetRelatedLinks, HiddenUnknownAndNamelessCandidatesArePassedOverForGood) {
    // The first "ghost" is hidden; the later, visible "Ghost Again" listing does not bring it
    // back.
    const std::vector<GlimmetSpeciesListing> catalog{
        listing("owl", "Owl"),           listing("ghost", "Ghost", Status::hidden),
        listing("blank", " \n"),         listing("soon", " Soon ", Status::comingSoon),
        listing("ghost", "Ghost Again"),
    };
    const std::vector<GlimmetPackListing> packs{
        {"night", "Night", {"ghost", "owl", "blank", "lost", "soon"}, std::nullopt, false}};
    // ghost is hidden, "lost" is not listed, "blank" has a whitespace name, so only the
    // coming-soon "soon" remains, shown with its name trimmed.
    EXPECT_EQ(DesktopGlimmetRelatedLinks::links("owl", catalog, packs, {edge("owl", "ghost"), edge("lost", "owl")}),
              (Links{{"soon", "Soon"}}));
    // An empty species id gives no links.
    EXPECT_TRUE(DesktopGlimmetRelatedLinks::links("", catalog, packs, {}).empty());
}

// Ids are trimmed and matched case-sensitively; an empty id never opens, even when the shelf holds
// "".
TEST(DesktopGlimmetDetailRoute, OpensOnlyForATrimmedIdOnTheShelf) {
    const std::set<std::string> shelf{"paratrooper", "duve"};
    EXPECT_TRUE(DesktopGlimmetDetailRoute::canOpen("paratrooper", shelf));
    EXPECT_TRUE(DesktopGlimmetDetailRoute::canOpen("  paratrooper\n", shelf));
    for (const char* id : {"", "   ", "\n", "Paratrooper", "clown"}) {
        EXPECT_FALSE(DesktopGlimmetDetailRoute::canOpen(id, shelf)) << id;
    }
    EXPECT_FALSE(DesktopGlimmetDetailRoute::canOpen("", {""}));
}

TEST(DesktopGlimmetDetailCard, CardIsTheTrimmedProjectionOfItsInputs) {
    const auto card = DesktopGlimmetDetailCard::make(owlInputs());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->speciesId, "owl");
    EXPECT_EQ(card->displayName, "Owl");
    EXPECT_EQ(card->summary, "Watches the night.");
    EXPECT_EQ(card->packName, "Night Birds");
    EXPECT_TRUE(card->showsShow);
    EXPECT_TRUE(card->isOnDesktop);
    EXPECT_EQ(card->discoveryRows, (std::vector<Row>{{"owl.personality", Disclosure::known, "Wise and sleepy."},
                                                     {"hidden-secret", Disclosure::hiddenSecret, "???"}}));
    EXPECT_EQ(card->relatedLinks, (Links{{"bat", "Bat"}, {"moth", "Moth"}}));
    // No progress in the inputs means no achievement summary.
    EXPECT_FALSE(card->achievementSummary) << "no progress given";

    // Blocking spawn turns off Show; a whitespace summary and a missing pack name both become
    // absent; discovery rows and links stay the same.
    auto blocked = owlInputs();
    blocked.contentPackBlocksSpawn = true;
    blocked.summary = "   ";
    blocked.packName = std::nullopt;
    blocked.isOnDesktop = false;
    const auto blockedCard = DesktopGlimmetDetailCard::make(blocked);
    ASSERT_TRUE(blockedCard);
    EXPECT_FALSE(blockedCard->showsShow);
    EXPECT_FALSE(blockedCard->summary);
    EXPECT_FALSE(blockedCard->packName);
    EXPECT_FALSE(blockedCard->isOnDesktop);
    EXPECT_EQ(blockedCard->discoveryRows, card->discoveryRows);
    EXPECT_EQ(blockedCard->relatedLinks, card->relatedLinks);
}

// Available and coming-soon species get a card; hidden ones only on the owner's shelf. An unknown
// species or a blank or empty name gets none, even if hidden on the shelf.
TEST(DesktopGlimmetDetailCard, WhoGetsACard) {
    const struct {
        const char* name;
        std::string displayName;
        Status publication;
        bool knownSpecies;
        bool shownOnOwnerShelf;
        bool expected;
    } cases[] = {
        {"available", "Owl", Status::available, true, false, true},
        {"coming soon", "Owl", Status::comingSoon, true, false, true},
        {"hidden off the shelf", "Owl", Status::hidden, true, false, false},
        {"hidden on the shelf", "Owl", Status::hidden, true, true, true},
        {"unknown species", "Owl", Status::available, false, true, false},
        {"blank name", " \n\t", Status::available, true, false, false},
        {"empty name", "", Status::hidden, true, true, false},
    };
    for (const auto& c : cases) {
        auto in = owlInputs();
        in.displayName = c.displayName;
        in.publication = c.publication;
        in.knownSpecies = c.knownSpecies;
        in.shownOnOwnerShelf = c.shownOnOwnerShelf;
        EXPECT_EQ(DesktopGlimmetDetailCard::make(in).has_value(), c.expected) << c.name;
    }
}

// Every case is on the owner's shelf. Show needs neither a lock nor a spawn block. Access stays
// coming-soon for a coming-soon species while it is locked or blocked, and otherwise becomes
// available.
TEST(DesktopGlimmetDetailCard, ShowAndComingSoonFollowTheLockAndTheContent) {
    using Access = DesktopGlimmetDetailAccess;
    const struct {
        const char* name;
        Status publication;
        bool locked;
        bool blocked;
        bool showsShow;
        Access access;
    } cases[] = {
        {"available", Status::available, false, false, true, Access::available},
        {"available, content installing", Status::available, false, true, false, Access::available},
        {"coming soon and locked", Status::comingSoon, true, false, false, Access::comingSoon},
        {"coming soon, content installing", Status::comingSoon, false, true, false, Access::comingSoon},
        {"coming soon, unlocked for the owner", Status::comingSoon, false, false, true, Access::available},
        {"hidden on the owner shelf", Status::hidden, false, false, true, Access::available},
    };
    for (const auto& c : cases) {
        auto in = owlInputs();
        in.publication = c.publication;
        in.shownOnOwnerShelf = true;
        in.isPublicationLocked = c.locked;
        in.contentPackBlocksSpawn = c.blocked;
        const auto card = DesktopGlimmetDetailCard::make(in);
        ASSERT_TRUE(card) << c.name;
        EXPECT_EQ(card->showsShow, c.showsShow) << c.name;
        EXPECT_EQ(card->access, c.access) << c.name;
    }
}

// knownSpecies and the copy are left at their defaults; the card's related links come from the
// shipped edges and packs.
TEST(DesktopGlimmetDetailCard, ShippedCannonCardLinksItsInteractionPartnersAndShowsItsAchievements) {
    // As the collection builds it: the shipped catalogues, edges and definitions, no copy yet.
    const GlimmetSpeciesListing* cannon = GlimmetSpeciesCatalog::listing("circus-cannon");
    ASSERT_NE(cannon, nullptr);
    DesktopGlimmetDetailCard::Inputs in;
    in.speciesId = cannon->id;
    in.displayName = cannon->displayName;
    in.summary = cannon->collectionSummary;
    in.publication = cannon->publication;
    in.discoveryMetadata = cannon->discoveryMetadata;
    in.relatedCatalog = GlimmetSpeciesCatalog::all();
    in.relatedPacks = GlimmetPackCatalog::all();
    in.relatedEdges = CuriologCatalog::allInteractions();
    in.achievementDefinitions = AchievementCatalog::definitions();
    in.achievementProgress = AchievementProgressState{};
    // One record for the first cannon fire is enough for that achievement to count as unlocked.
    in.achievementProgress->records[AchievementCatalog::firstCannonFireID] = {1, AchievementDate{}, {}};

    const auto card = DesktopGlimmetDetailCard::make(in);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->displayName, "Cannon");
    EXPECT_EQ(card->relatedLinks,
              (Links{{"ball", "Ball"}, {"sea-lion", "Sea Lion"}, {"clown", "Clown"}, {"hopper", "Hopper"}}));
    ASSERT_TRUE(card->achievementSummary);
    EXPECT_EQ(card->achievementSummary->unlockedCount, 1);
    // The summary holds one unlocked row, titled by the achievement's title key.
    EXPECT_EQ(card->achievementSummary->rows,
              (std::vector<DesktopGlimmetAchievementSummaryRow>{
                  {AchievementCatalog::firstCannonFireID, DesktopGlimmetAchievementSummaryRow::Kind::unlocked(),
                   LocalizedContentID{"achievement.circus.firstCannonFire.title"}}}));
}

// The keys are fixed strings; renaming one means changing the localized copy that uses it.
TEST(AstronomerDiscoveryContent, KeysAreFixedAndBuildTheAstronomersDiscoveries) {
    using namespace AstronomerDiscoveryContent;
    EXPECT_EQ(personality, key("glimmet.astronomer.personality"));
    EXPECT_EQ(tryObserve, key("glimmet.astronomer.try.observe"));
    EXPECT_EQ(telescopeLightGatheringFact, key("space.fact.telescope.light-gathering"));
    EXPECT_EQ(observationPatienceFact, key("space.fact.observation.patience"));
    EXPECT_EQ(skyChangesOverTimeFact, key("space.fact.sky.changes-over-time"));
    EXPECT_EQ(unusualObservation, key("space.interaction.astronomer.unusual-observation"));
    EXPECT_EQ(firstContact, key("space.interaction.astronomer.first-contact"));

    const GlimmetDiscoveryMetadata* astronomer = GlimmetSpeciesCatalog::discoveryMetadata("astronomer");
    ASSERT_NE(astronomer, nullptr);
    // Three facts and two future interactions, in this order.
    EXPECT_EQ(*astronomer,
              (GlimmetDiscoveryMetadata{personality,
                                        tryObserve,
                                        {telescopeLightGatheringFact, observationPatienceFact, skyChangesOverTimeFact},
                                        {unusualObservation, firstContact}}));
    // With nothing revealed, the collection's card of the Astronomer holds only the hidden row.
    EXPECT_EQ(DesktopGlimmetDiscoveryProjection::rows(*astronomer, {}, {}),
              (std::vector<Row>{{"hidden-secret", Disclosure::hiddenSecret, "???"}}));
}
