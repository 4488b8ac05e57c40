/*
 * Checks the world-object model: the fixed properties of every kind, the exact raw-value spelling
 * of kinds and capabilities, the capability set, and how a record is built, moved, aged and
 * retired. It then checks the helpers around records: display scaling, floor placement under a
 * pointer, nearest-object targeting, which species hold exclusive directed interest in which
 * kinds, and capability matching. A small factory builds records with a fixed owner and origin, so
 * each test varies only the fields it exercises.
 */
#include "WorldObjects/GlimmetWorldObject.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include "WorldObjectTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::WorldObjectTestValues;

namespace {

using K = GlimmetWorldObjectKind;
using C = GlimmetWorldObjectCapability;
using Style = GlimmetWorldObjectTargetingStyle;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Unless a test passes others, the record gets owner "vav", ambient origin, a 10 by 10 frame at
// the origin, no velocity, 10 of life and variant 0.
GlimmetWorldObject object(int id, K kind, DesktopRect frame = {0, 0, 10, 10}, DesktopVector velocity = {},
                          double life = 10, int variant = 0) {
    return GlimmetWorldObject(id, "vav", kind, GlimmetWorldObjectOrigin::ambient, frame, velocity, life, variant);
}

}  // namespace

// Each row lists one kind's raw name, its capabilities, its design size if fixed, its targeting
// style, whether the user may reposition it, and whether it is an exclusive kind.
TEST(GlimmetWorldObjectKind, EveryKindHasItsFixedProperties) {
    struct Row {
        const char* raw;
        GlimmetWorldObjectCapabilities capabilities;
        std::optional<DesktopSize> size;
        Style style;
        bool reposition;
        bool exclusive;
    };
    // Rows must follow the enum's declaration order, because row i is checked against allCases[i].
    const std::vector<Row> table = {
        {"puddle", {C::wetSurface, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"icePatch", {}, DesktopSize{72, 40}, Style::contextual, true, false},
        {"littleFish", {}, DesktopSize{48, 32}, Style::contextual, true, false},
        {"pebble", {}, DesktopSize{24, 24}, Style::contextual, true, false},
        {"snowball", {}, DesktopSize{32, 32}, Style::contextual, true, false},
        {"snowbank", {}, DesktopSize{96, 48}, Style::contextual, true, false},
        {"iglooArch", {}, DesktopSize{96, 64}, Style::contextual, true, false},
        {"fishBucket", {}, DesktopSize{64, 64}, Style::contextual, true, false},
        {"iceBlock", {}, DesktopSize{48, 48}, Style::contextual, true, false},
        {"leaf", {C::inspectable}, std::nullopt, Style::contextual, false, false},
        {"food", {C::edible, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"tea", {C::drinkable, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"gyoza", {C::edible, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"paperSlip", {C::inspectable}, std::nullopt, Style::contextual, false, false},
        {"clueNote", {C::evidence}, std::nullopt, Style::directedStatic, false, false},
        {"digSite", {C::excavation}, std::nullopt, Style::directedStatic, false, false},
        {"coffeeMug", {C::pushable, C::inspectable}, std::nullopt, Style::directedStatic, true, false},
        {"computerMouse", {C::pullable, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"pencil", {C::biteable, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"escKey", {C::braceable, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"stapler", {C::braceable, C::inspectable}, std::nullopt, Style::directedStatic, false, false},
        {"dovevaProp", {C::inspectable}, std::nullopt, Style::directedStatic, false, true},
        {"doreduProp", {C::inspectable}, std::nullopt, Style::directedStatic, false, true},
        {"vidazProp", {C::inspectable}, std::nullopt, Style::directedStatic, false, true},
        {"beerBottle", {C::improvisedBottle}, DesktopSize{36, 18}, Style::directedStatic, false, true},
        {"policeBaton", {C::improvisedBaton}, DesktopSize{52, 16}, Style::directedStatic, false, true},
        {"trashBin", {C::improvisedHeavy}, DesktopSize{48, 56}, Style::directedStatic, false, true},
        {"hayBale", {C::inspectable}, DesktopSize{36, 32}, Style::directedStatic, true, true},
    };
    // Asserting the count first keeps allCases[i] in range and stops the test when a kind is added
    // without a row.
    ASSERT_EQ(table.size(), GlimmetWorldObjectKinds::allCases.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        const K kind = GlimmetWorldObjectKinds::allCases[i];
        SCOPED_TRACE(row.raw);
        // The enum value equals the index, which holds allCases to declaration order.
        EXPECT_EQ(static_cast<std::size_t>(kind), i) << "declaration order";
        EXPECT_EQ(rawValue(kind), row.raw);
        // Each raw name parses back to the same kind.
        EXPECT_EQ(GlimmetWorldObjectKinds::fromRawValue(row.raw), kind);
        EXPECT_EQ(capabilities(kind), row.capabilities);
        EXPECT_EQ(designSize(kind), row.size);
        EXPECT_EQ(targetingStyle(kind), row.style);
        // Directed approach is supported exactly for the directedStatic kinds.
        EXPECT_EQ(supportsDirectedApproach(kind), row.style == Style::directedStatic);
        EXPECT_EQ(allowsUserReposition(kind), row.reposition);
        EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::isExclusiveKind(kind), row.exclusive);
    }
    // The hay bale has a full row and appears in allCases even though hayBaleEnabled is false.
    EXPECT_FALSE(GlimmetWorldObjectKinds::hayBaleEnabled);
}

TEST(GlimmetWorldObjectKind, RawValuesAreExactCaseNames) {
    // Parsing is exact: other capitalisation, separators, surrounding spaces and the empty string
    // are all rejected.
    for (const char* raw : {"IcePatch", "icepatch", "ice-patch", "", " puddle", "puddle ", "hay_bale"}) {
        EXPECT_EQ(GlimmetWorldObjectKinds::fromRawValue(raw), std::nullopt) << '"' << raw << '"';
    }
    EXPECT_EQ(GlimmetWorldObjectKinds::fromRawValue("icePatch"), K::icePatch);

    // The assert guards the index into allCases; the names follow in declaration order.
    ASSERT_EQ(GlimmetWorldObjectCapabilityCases::allCases.size(), 13u);
    const std::vector<std::string> names = {"drinkable", "edible",     "inspectable", "pushable",
                                            "pullable",  "biteable",   "braceable",   "wetSurface",
                                            "evidence",  "excavation", "improvisedBottle", "improvisedBaton",
                                            "improvisedHeavy"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const C capability = GlimmetWorldObjectCapabilityCases::allCases[i];
        EXPECT_EQ(rawValue(capability), names[i]);
        EXPECT_EQ(GlimmetWorldObjectCapabilityCases::fromRawValue(names[i]), capability);
    }
    // Capability parsing is case-sensitive too.
    EXPECT_EQ(GlimmetWorldObjectCapabilityCases::fromRawValue("WetSurface"), std::nullopt);
}

TEST(GlimmetWorldObjectCapabilities, SetOperations) {
    // The set is built out of order, yet members() still returns declaration order.
    GlimmetWorldObjectCapabilities set{C::improvisedHeavy, C::drinkable};
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.members(), (std::vector<C>{C::drinkable, C::improvisedHeavy})) << "declaration order";
    // Inserting a member already present leaves the count at 2.
    set.insert(C::drinkable);
    EXPECT_EQ(set.count(), 2);
    set.remove(C::drinkable);
    EXPECT_FALSE(set.contains(C::drinkable));
    EXPECT_TRUE(set.contains(C::improvisedHeavy));
    // A default-constructed set is empty.
    EXPECT_TRUE(GlimmetWorldObjectCapabilities{}.isEmpty());
}

TEST(GlimmetWorldObject, TheInitialiserKeepsLifeAndVariantAtOrAboveZero) {
    struct Case { double life; int variant; double storedLife; int storedVariant; };
    // Life that is negative, NaN or infinite in either direction is stored as 0, and a finite
    // non-negative life is kept. A negative variant becomes 0; other variants are kept.
    const std::vector<Case> cases = {{-3, -2, 0, 0},   {notANumber, 0, 0, 0}, {inf, 1, 0, 1},
                                     {-inf, 5, 0, 5},  {12.5, 3, 12.5, 3},    {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const auto record = object(1, K::puddle, {}, {}, c.life, c.variant);
        EXPECT_EQ(record.remainingLife, c.storedLife) << c.life;
        EXPECT_EQ(record.presentationVariant, c.storedVariant) << c.variant;
    }
    // The setters store what they are given.
    auto record = object(7, K::food);
    // Only the constructor clamps: assigning the public fields afterwards keeps negative values.
    record.remainingLife = -1;
    record.presentationVariant = -4;
    EXPECT_EQ(record.remainingLife, -1);
    EXPECT_EQ(record.presentationVariant, -4);
    EXPECT_EQ(record.id(), 7);
    EXPECT_EQ(record.ownerInstanceId(), "vav");
    // A record's capabilities and its directed approach come from its kind: food supports directed
    // approach and a leaf does not.
    EXPECT_EQ(record.capabilities(), capabilities(K::food));
    EXPECT_TRUE(record.supportsDirectedApproach());
    EXPECT_FALSE(object(1, K::leaf).supportsDirectedApproach());
}

TEST(GlimmetWorldObject, StepMotionMovesAndAgesByAtMostOneSecond) {
    const DesktopRect start{100, 50, 20, 10};
    const DesktopVector velocity{30, -8};
    // A step that is zero, negative or non-finite changes nothing, so the record stays equal to a
    // fresh one.
    for (double ignored : {0.0, -0.5, inf, -inf, notANumber}) {
        auto record = object(1, K::snowball, start, velocity, 5);
        record.stepMotion(ignored);
        EXPECT_EQ(record, object(1, K::snowball, start, velocity, 5)) << ignored;
    }
    struct Case { double dt; DesktopRect frame; double life; };
    // Half a second moves the frame by half the velocity, x up 15 and y down 4 to (115, 46), and
    // ages it to 4.5. A 2.5 s step is cut to 1 s, moving it to (130, 42) and ageing it to 4.
    for (const Case& c : std::vector<Case>{{0.5, {115, 46, 20, 10}, 4.5}, {2.5, {130, 42, 20, 10}, 4}}) {
        auto record = object(1, K::snowball, start, velocity, 5);
        record.stepMotion(c.dt);
        EXPECT_EQ(record.frame, c.frame) << c.dt;
        EXPECT_EQ(record.remainingLife, c.life) << c.dt;
    }
    auto nearlyGone = object(1, K::snowball, start, velocity, 0.25);
    // Ageing stops at 0: 0.25 of life less 0.75 gives 0, not -0.5.
    nearlyGone.stepMotion(0.75);
    EXPECT_EQ(nearlyGone.remainingLife, 0);
}

TEST(GlimmetWorldObject, OnlyDriftingPropsRetireOutsideTheLooseBounds) {
    // Passing true retires only the snowball, the leaf and the paper slip. Passing false retires
    // no kind while it has life, yet a record with 0 life retires whatever its kind.
    for (K kind : GlimmetWorldObjectKinds::allCases) {
        const bool drifts = kind == K::snowball || kind == K::leaf || kind == K::paperSlip;
        EXPECT_EQ(object(1, kind).shouldRetire(true), drifts) << rawValue(kind);
        EXPECT_FALSE(object(1, kind).shouldRetire(false)) << rawValue(kind);
        EXPECT_TRUE(object(1, kind, {}, {}, 0).shouldRetire(false)) << rawValue(kind);
    }
}

TEST(GlimmetWorldObject, DisplayFrameScalesAboutTheCentreOnTheSameBottom) {
    const DesktopRect core{100, 50, 20, 10};
    // Doubling keeps the centre x of 110 and the y of 50, so the 40-wide frame starts at 110 - 20
    // = 90.
    EXPECT_EQ(GlimmetWorldObject::displayFrame(core, 2), (DesktopRect{90, 50, 40, 20}));
    // Factors of 1 or less, and NaN, return the frame unchanged, so the display never shrinks
    // below the core.
    for (double low : {1.0, 0.5, 0.0, -2.0, notANumber}) EXPECT_EQ(GlimmetWorldObject::displayFrame(core, low), core) << low;
}

TEST(GlimmetWorldObjectPlacement, FloorFrameKeepsThePropInsideTheVisibleFrame) {
    const DesktopRect visible{0, 40, 800, 600};
    struct Case {
        const char* name;
        DesktopPoint pointer;
        DesktopSize size;
        std::optional<double> floorY;
        DesktopRect expected;
    };
    // The prop is centred under the pointer's x, and its y is the floor if one is given, else the
    // visible minY of 40. Near an edge it is clamped inside: 5 - 20 = -15 becomes 0, and 798 - 20
    // = 778 becomes 760. A prop wider than the frame is centred on it: 400 - 450 = -50. A NaN
    // pointer uses the visible centre (400 - 20 = 380), and a NaN or zero size becomes 1 by 1,
    // giving x 299.5.
    const std::vector<Case> cases = {
        {"under the pointer", {300, 500}, {40, 20}, 100, {280, 100, 40, 20}},
        {"near the left edge", {5, 0}, {40, 20}, std::nullopt, {0, 40, 40, 20}},
        {"near the right edge", {798, 0}, {40, 20}, std::nullopt, {760, 40, 40, 20}},
        {"wider than the frame", {100, 0}, {900, 20}, std::nullopt, {-50, 40, 900, 20}},
        {"NaN floor", {300, 0}, {40, 20}, notANumber, {280, 40, 40, 20}},
        {"NaN pointer", {notANumber, notANumber}, {40, 20}, 60, {380, 60, 40, 20}},
        {"degenerate size", {300, 0}, {notANumber, 0}, std::nullopt, {299.5, 40, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetWorldObjectPlacement::floorFrame(c.pointer, visible, c.size, c.floorY), c.expected) << c.name;
    }
}

TEST(GlimmetWorldObjectTargeting, NearestBreaksTiesWithinATenThousandthByTheSmallerId) {
    // A zero-size target at the origin makes the distances plain centre distances; an empty list
    // gives no result.
    const DesktopRect target{0, 0, 0, 0};
    EXPECT_EQ(GlimmetWorldObjectTargeting::nearest(target, {}), std::nullopt);
    // Centres at distance 10 and 10.00005.
    const auto at10 = object(9, K::food, {-5, 5, 10, 10});
    const auto atTie = object(4, K::food, {10.00005 - 5, -5, 10, 10});
    // The 0.00005 difference is within the tolerance, so id 4 wins in either list order.
    for (const auto& list : {std::vector{at10, atTie}, std::vector{atTie, at10}}) {
        EXPECT_EQ(GlimmetWorldObjectTargeting::nearest(target, list)->id(), 4);
    }
    // Beyond the tolerance the nearer one wins whatever its id.
    const auto farther = object(1, K::food, {10.001 - 5, -5, 10, 10});
    // A difference of 0.001 exceeds the tolerance, so the nearer id 9 beats id 1.
    for (const auto& list : {std::vector{at10, farther}, std::vector{farther, at10}}) {
        EXPECT_EQ(GlimmetWorldObjectTargeting::nearest(target, list)->id(), 9);
    }
}

TEST(GlimmetWorldObjectExclusiveDirectedInterest, SpeciesAndKinds) {
    using I = std::set<K>;
    // Each known species maps to its set of exclusive kinds. sb-biscuit has an empty set, which
    // differs from the empty optional returned for an unlisted species such as zira, and the
    // lookup is case-sensitive.
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("vovad"),
              (I{K::beerBottle, K::trashBin}));
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("razor"),
              (I{K::beerBottle, K::policeBaton, K::trashBin}));
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("doveva"), I{K::dovevaProp});
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("doredu"), I{K::doreduProp});
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("vidaz"), I{K::vidazProp});
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("sb-biscuit"), I{});
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("zira"), std::nullopt);
    EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::directedExclusiveKinds("Vovad"), std::nullopt);

    struct KindCase { const char* species; std::optional<K> kind; };
    // kind gives one kind per species: the beer bottle for both vovad and razor, and none for a
    // species with an empty set or no set.
    for (const KindCase& c : std::vector<KindCase>{{"vovad", K::beerBottle}, {"razor", K::beerBottle},
                                                   {"doveva", K::dovevaProp}, {"doredu", K::doreduProp},
                                                   {"vidaz", K::vidazProp}, {"sb-biscuit", std::nullopt},
                                                   {"zira", std::nullopt}}) {
        EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::kind(c.species), c.kind) << c.species;
    }

    struct Case { K kind; const char* species; std::optional<bool> compatible; };
    // The rows show three outcomes: an exclusive kind is compatible only with a species whose set
    // holds it. A non-exclusive kind gives false for a species that has a set, and no answer for
    // one without a set, such as zira or ame.
    const std::vector<Case> cases = {
        {K::hayBale, "zira", false},      {K::food, "zira", std::nullopt},  {K::beerBottle, "razor", true},
        {K::food, "vovad", false},        {K::dovevaProp, "sb-biscuit", false}, {K::trashBin, "vovad", true},
        {K::policeBaton, "vovad", false}, {K::hayBale, "sb-biscuit", false},   {K::dovevaProp, "doveva", true},
        {K::doreduProp, "doveva", false}, {K::puddle, "ame", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlimmetWorldObjectExclusiveDirectedInterest::isCompatible(c.kind, c.species), c.compatible)
            << rawValue(c.kind) << " / " << c.species;
    }
}

TEST(GlimmetWorldObjectCapabilityMatch, SharedMemberNeeded) {
    using M = GlimmetWorldObjectCapabilities;
    // Compatibility needs at least one shared capability.
    EXPECT_TRUE(GlimmetWorldObjectCapabilityMatch::isCompatible(M{C::edible}, capabilities(K::gyoza)));
    EXPECT_FALSE(GlimmetWorldObjectCapabilityMatch::isCompatible(M{C::drinkable}, capabilities(K::gyoza)));
    // An empty request never matches, and the ice patch, having no capabilities, matches nothing,
    // not even inspectable.
    EXPECT_FALSE(GlimmetWorldObjectCapabilityMatch::isCompatible(M{}, capabilities(K::gyoza)));
    EXPECT_FALSE(GlimmetWorldObjectCapabilityMatch::isCompatible(M{C::inspectable}, capabilities(K::icePatch)));
}
