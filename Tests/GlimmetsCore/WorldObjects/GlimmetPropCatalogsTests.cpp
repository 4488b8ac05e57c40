/*
 * Table-driven checks of the drop-prop catalogues. For each catalogue, every case's raw value,
 * menu title, asset stem, design size and preferred action are compared with a literal table in
 * raw-value order, raw and presentation-variant lookups are round-tripped, and the menu roster is
 * checked as an ordered subset. The Neon Gauntlet variant enums are checked separately, because
 * their presentation lookups fall back to a default case instead of returning nothing.
 */
#include "Characters/SillyTurtles/SillyTurtlePropActions.h"
#include "WorldObjects/GlimmetPropCatalogs.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "WorldObjects/NeonGauntletPropVariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

// One expected catalogue entry, templated on the action enum because each catalogue pairs its
// props with its own action type.
template <typename Action>
struct Row {
    const char* title;
    const char* stem;
    DesktopSize size;
    Action action;
};

// Checks every row of a catalogue against its table, in raw-value order.
template <typename Prop, typename Action, std::size_t N, typename FromRaw>
void expectCatalogue(const std::array<Prop, N>& allCases, const std::vector<Row<Action>>& table, FromRaw fromRaw) {
    // Asserted rather than expected, so a length mismatch stops the test before table[i] or
    // allCases[i] could be read past the end.
    ASSERT_EQ(allCases.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Prop prop = allCases[i];
        // Failure messages below name the failing row by its menu title.
        SCOPED_TRACE(table[i].title);
        // The row index doubles as the raw value, so allCases must list cases in ascending raw
        // order from 0 with no gaps.
        EXPECT_EQ(rawValue(prop), static_cast<int>(i));
        EXPECT_EQ(fromRaw(static_cast<int>(i)), prop);
        EXPECT_EQ(menuTitle(prop), table[i].title);
        EXPECT_EQ(assetStem(prop), table[i].stem);
        EXPECT_EQ(designSize(prop), table[i].size);
        EXPECT_EQ(preferredAction(prop), table[i].action);
    }
    // N is the first value past the last case; it and the negatives must all give nullopt.
    for (int outside : {static_cast<int>(N), static_cast<int>(N) + 1, -1, -2, -1000}) {
        EXPECT_EQ(fromRaw(outside), std::nullopt) << outside;
    }
}

}  // namespace

// Eight props; the four books share reading and the two stacks share carryingStack, so an action
// is not unique to one prop.
TEST(GlimmetPropCatalogs, DovevaLibrary) {
    using A = DovevaAction;
    expectCatalogue(DovevaLibraryProps::allCases,
                    std::vector<Row<A>>{
                        {"Drop Open Book", "doveva-open-book", {52, 34}, A::reading},
                        {"Drop Red Book", "doveva-closed-book-red", {36, 38}, A::reading},
                        {"Drop Blue Book", "doveva-closed-book-blue", {36, 38}, A::reading},
                        {"Drop Green Book", "doveva-closed-book-green", {36, 38}, A::reading},
                        {"Drop Small Stack", "doveva-book-stack-small", {48, 44}, A::carryingStack},
                        {"Drop Bookmark", "doveva-bookmark-and-paper", {28, 40}, A::turningPage},
                        {"Drop Glasses", "doveva-glasses", {48, 28}, A::adjustingGlasses},
                        {"Drop Tall Stack", "doveva-book-stack-tall", {40, 48}, A::carryingStack},
                    },
                    DovevaLibraryProps::fromRawValue);
    // 8 is one past the end, -1 is below it and 3 is inside: for this catalogue a presentation
    // variant resolves exactly like a raw value, out-of-range values included.
    for (int raw : {8, -1, 3}) EXPECT_EQ(DovevaLibraryProps::fromPresentationVariant(raw), DovevaLibraryProps::fromRawValue(raw));
    using P = DovevaLibraryProp;
    // The menu lists six of the eight props, leaving out the blue and green books, and otherwise
    // keeps raw order.
    EXPECT_EQ(DovevaLibraryProps::menuRoster,
              (std::array{P::openBook, P::closedBookRed, P::bookStackSmall, P::bookmarkAndPaper, P::glasses,
                          P::bookStackTall}));
}

TEST(GlimmetPropCatalogs, DoreduMail) {
    using A = DoreduAction;
    expectCatalogue(DoreduMailProps::allCases,
                    std::vector<Row<A>>{
                        {"Drop Mailbox", "doredu-mailbox", {40, 48}, A::deliverMailbox},
                        {"Drop Curbside Mailbox", "doredu-curbside-mailbox", {40, 48}, A::deliverMailbox},
                        {"Drop Mail Sack", "doredu-mail-sack", {52, 44}, A::walkDelivery},
                        {"Drop Delivery Cart", "doredu-delivery-cart", {56, 48}, A::walkDelivery},
                        {"Drop Letter Stack", "doredu-stack-of-letters", {44, 32}, A::sortMail},
                        {"Drop Dropped Letters", "doredu-dropped-letters", {56, 34}, A::pickUpLetters},
                        {"Drop Envelope", "doredu-envelope-standard", {40, 28}, A::holdLetter},
                        {"Drop Small Package", "doredu-small-package", {36, 28}, A::carryPackage},
                        {"Drop Oversized Package", "doredu-oversized-package-prop", {52, 44},
                         A::deliveryOversizedPackage},
                        {"Drop Wrapped Parcel", "doredu-wrapped-parcel", {44, 32}, A::carryPackage},
                        {"Drop Stamps", "doredu-stamps", {36, 34}, A::checkList},
                        {"Drop Fire Hydrant", "doredu-fire-hydrant", {32, 44}, A::confused},
                    },
                    DoreduMailProps::fromRawValue);
    // 12 is one past the end of the twelve cases; 7 is inside.
    for (int raw : {12, -1, 7}) EXPECT_EQ(DoreduMailProps::fromPresentationVariant(raw), DoreduMailProps::fromRawValue(raw));
    // The delivery cart follows the oversized package in the menu although its raw value is smaller.
    using P = DoreduMailProp;
    // Five props stay off the menu: the curbside mailbox, dropped letters, envelope, wrapped
    // parcel and stamps.
    EXPECT_EQ(DoreduMailProps::menuRoster, (std::array{P::mailbox, P::mailSack, P::stackOfLetters, P::smallPackage,
                                                       P::oversizedPackage, P::deliveryCart, P::fireHydrant}));
}

// Eighteen props; the first four toolboxes share openToolbox, while the tipped and damaged ones
// map to help.
TEST(GlimmetPropCatalogs, VidazMechanic) {
    using A = VidazAction;
    expectCatalogue(VidazMechanicProps::allCases,
                    std::vector<Row<A>>{
                        {"Drop Toolbox", "vidaz-toolbox-closed", {52, 40}, A::openToolbox},
                        {"Drop Open Toolbox", "vidaz-toolbox-open", {52, 40}, A::openToolbox},
                        {"Drop Toolbox with Tools", "vidaz-toolbox-with-tools", {52, 40}, A::openToolbox},
                        {"Drop Side Toolbox", "vidaz-toolbox-side", {48, 36}, A::openToolbox},
                        {"Drop Tipped Toolbox", "vidaz-toolbox-tipped", {52, 36}, A::help},
                        {"Drop Damaged Toolbox", "vidaz-toolbox-damaged", {52, 36}, A::help},
                        {"Drop Crate", "vidaz-crate", {48, 40}, A::tooHeavy},
                        {"Drop Gear", "vidaz-gear", {40, 40}, A::holdPart},
                        {"Drop Large Box", "vidaz-large-box", {52, 44}, A::tooHeavy},
                        {"Drop Metal Plate", "vidaz-metal-plate", {48, 28}, A::holdPart},
                        {"Drop Pipe", "vidaz-pipe", {52, 28}, A::holdPart},
                        {"Drop Small Box", "vidaz-small-box", {36, 32}, A::tooHeavy},
                        {"Drop Bolt", "vidaz-bolt", {28, 28}, A::tightenBolt},
                        {"Drop Can", "vidaz-can", {28, 36}, A::inspect},
                        {"Drop Nut", "vidaz-nut", {28, 28}, A::tightenBolt},
                        {"Drop Screw", "vidaz-screw", {28, 28}, A::tightenBolt},
                        {"Drop Spring", "vidaz-spring", {32, 28}, A::inspect},
                        {"Drop Washer", "vidaz-washer", {32, 28}, A::inspect},
                    },
                    VidazMechanicProps::fromRawValue);
    // 18 is one past the last case; 0 shows the lower bound is inclusive.
    for (int raw : {18, -1, 0}) EXPECT_EQ(VidazMechanicProps::fromPresentationVariant(raw), VidazMechanicProps::fromRawValue(raw));
    using P = VidazMechanicProp;
    // Eight props are on the menu, in an order of its own: crate (raw 6) follows pipe (raw 10),
    // and can (raw 13) comes after spring (raw 16).
    EXPECT_EQ(VidazMechanicProps::menuRoster, (std::array{P::toolboxClosed, P::gear, P::metalPlate, P::pipe, P::crate,
                                                          P::bolt, P::spring, P::can}));
}

// Unlike the catalogues, these variant enums map an out-of-range presentation variant to a default
// case, while fromRawValue still returns nothing.
TEST(NeonGauntletPropVariants, StemsSizesAndFallbacks) {
    using B = NeonGauntletBeerBottleVariant;
    using P = NeonGauntletPoliceBatonVariant;
    using T = NeonGauntletTrashBinVariant;
    struct Case { std::string stem; DesktopSize size; };

    const std::vector<Case> bottles = {{"beer-bottle-ground", {36, 18}}, {"beer-bottle-flying", {38, 14}},
                                       {"beer-bottle-impact", {36, 34}}, {"beer-bottle-debris", {40, 20}}};
    const std::vector<Case> batons = {{"police-baton-ground", {52, 16}}, {"police-baton-dropped", {54, 18}}};
    const std::vector<Case> bins = {{"trash-bin-idle", {48, 56}}, {"trash-bin-airborne", {52, 48}},
                                    {"trash-bin-impact", {56, 44}}, {"trash-bin-bounce", {50, 40}}};
    // Each expected list must match allCases in length before it is indexed; for bottles the index
    // is also the raw value.
    ASSERT_EQ(NeonGauntletBeerBottleVariants::allCases.size(), bottles.size());
    for (std::size_t i = 0; i < bottles.size(); ++i) {
        const B v = NeonGauntletBeerBottleVariants::allCases[i];
        EXPECT_EQ(rawValue(v), static_cast<int>(i));
        EXPECT_EQ(assetStem(v), bottles[i].stem);
        EXPECT_EQ(designSize(v), bottles[i].size);
        EXPECT_EQ(NeonGauntletBeerBottleVariants::fromRawValue(static_cast<int>(i)), v);
        // In range, a presentation variant picks the same case as the raw value.
        EXPECT_EQ(NeonGauntletBeerBottleVariants::fromPresentationVariant(static_cast<int>(i)), v);
    }
    // Batons get no per-index presentation check here; their mapping is pinned down case by case
    // at the end.
    ASSERT_EQ(NeonGauntletPoliceBatonVariants::allCases.size(), batons.size());
    for (std::size_t i = 0; i < batons.size(); ++i) {
        const P v = NeonGauntletPoliceBatonVariants::allCases[i];
        EXPECT_EQ(assetStem(v), batons[i].stem);
        EXPECT_EQ(designSize(v), batons[i].size);
        EXPECT_EQ(NeonGauntletPoliceBatonVariants::fromRawValue(static_cast<int>(i)), v);
    }
    ASSERT_EQ(NeonGauntletTrashBinVariants::allCases.size(), bins.size());
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const T v = NeonGauntletTrashBinVariants::allCases[i];
        EXPECT_EQ(assetStem(v), bins[i].stem);
        EXPECT_EQ(designSize(v), bins[i].size);
        EXPECT_EQ(NeonGauntletTrashBinVariants::fromRawValue(static_cast<int>(i)), v);
        EXPECT_EQ(NeonGauntletTrashBinVariants::fromPresentationVariant(static_cast<int>(i)), v);
    }

    // 4 is the first value past both four-case enums; 7 and -1 lie further out.
    for (int outside : {4, 7, -1}) {
        EXPECT_EQ(NeonGauntletBeerBottleVariants::fromRawValue(outside), std::nullopt);
        // Out of range, bottles fall back to ground and bins to idle, rather than to nothing.
        EXPECT_EQ(NeonGauntletBeerBottleVariants::fromPresentationVariant(outside), B::ground);
        EXPECT_EQ(NeonGauntletTrashBinVariants::fromRawValue(outside), std::nullopt);
        EXPECT_EQ(NeonGauntletTrashBinVariants::fromPresentationVariant(outside), T::idle);
    }
    // 3 is the last bin case, so it maps to bounce and not to the idle fallback.
    EXPECT_EQ(NeonGauntletTrashBinVariants::fromPresentationVariant(3), T::bounce);
    // There are only two baton cases, so raw 2 is already out of range.
    EXPECT_EQ(NeonGauntletPoliceBatonVariants::fromRawValue(2), std::nullopt);
    // Only variant 1 yields dropped; 0, values past the end and negatives all give ground.
    for (int variant : {0, 2, 3, -1}) EXPECT_EQ(NeonGauntletPoliceBatonVariants::fromPresentationVariant(variant), P::ground);
    EXPECT_EQ(NeonGauntletPoliceBatonVariants::fromPresentationVariant(1), P::dropped);
}
