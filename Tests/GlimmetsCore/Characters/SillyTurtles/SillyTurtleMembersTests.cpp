/*
 * Checks behaviour that belongs to single turtles rather than to the shared model: Doveva's rare
 * reading sequence and how it ends, the makers the app uses, the mapping from props to actions,
 * walking up to props, and each action table's raw names, titles, stems and lengths. Models are
 * either built directly or built through TurtleUnderTest, whose scripted draws make timing exact;
 * secondsUntil and advance step them in 0.01 s ticks. A model built through the harness is moved
 * into `t.model` while a reference is kept, so `t` must outlive every use of that reference.
 */
#include "SillyTurtleModelTestSupport.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using namespace testsupport;
using State = SillyTurtleState;

TEST(DovevaModel, TheRareReadingSequenceRunsFivePointFourSecondsOnce) {
    TurtleUnderTest t;
    // The policy lambda captures `t`, so `t` must stay alive and in place while the model steps.
    auto doveva = std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), t.policy(), t.wanderUnits(), t.systemUnits());
    DovevaModel& m = *doveva;
    t.model = std::move(doveva);
    EXPECT_EQ(m.action(), DovevaAction::reading);
    // A rare sequence can be offered only when none is running; once started it leads with
    // thinking.
    ASSERT_TRUE(m.canOfferRareReadingSequence());
    ASSERT_TRUE(m.beginRareReadingSequence());
    EXPECT_TRUE(m.isRareReadingSequenceLive());
    EXPECT_EQ(m.action(), DovevaAction::thinking);
    EXPECT_FALSE(m.canOfferRareReadingSequence());
    EXPECT_FALSE(m.beginRareReadingSequence()) << "a second call while it runs";
    std::vector<DovevaAction> seen{m.action()};
    // Records each new action while in the action state until the sequence reports it is over.
    const double seconds = secondsUntil(m, [&] {
        if (m.state() == State::action && m.action() != seen.back()) seen.push_back(m.action());
        return !m.isRareReadingSequenceLive();
    });
    // Three actions of 1.8 s each make the 5.4 s; the tolerance covers the 0.01 s stepping.
    EXPECT_NEAR(seconds, 5.4, 0.04);
    using A = DovevaAction;
    EXPECT_EQ(seen, (std::vector<A>{A::thinking, A::calmReading, A::turningPage}));
    EXPECT_EQ(m.state(), State::idle);
}

TEST(DovevaModel, AGrabOrANamedActionEndsTheSequenceAndAThrowByAnotherLeavesIt) {
    DovevaModel m;
    ASSERT_TRUE(m.beginRareReadingSequence());
    // One tick into the sequence, so the grab cuts it off mid-action rather than before it starts.
    m.step(0.05);
    m.grab();
    EXPECT_FALSE(m.isRareReadingSequenceLive());
    EXPECT_TRUE(m.isGrabbedOrFlying());
    m.release({});
    m.land();
    // 0.3 s is past the landing period, so the turtle is idle and may begin again.
    advance(m, 0.3);

    ASSERT_TRUE(m.beginRareReadingSequence());
    // A push of 200 points a second throws the turtle, but unlike a grab it leaves the sequence
    // running.
    m.applyContactImpulse({0, 200});
    EXPECT_TRUE(m.isRareReadingSequenceLive()) << "knocked into the air";
    m.land();
    advance(m, 0.3);
    ASSERT_EQ(m.state(), State::idle);
    // Starting a named action from idle ends a running sequence.
    ASSERT_TRUE(m.startAction(DovevaAction::confused));
    EXPECT_FALSE(m.isRareReadingSequenceLive());

    DovevaModel standing;
    // With Stand Still on, the rare sequence is neither offered nor started.
    standing.setStandStillEnabled(true);
    EXPECT_FALSE(standing.canOfferRareReadingSequence());
    EXPECT_FALSE(standing.beginRareReadingSequence());
}

TEST(DovevaModel, TheWanderPickOfCalmReadingPlaysTheSequenceWithoutMakingItRare) {
    TurtleUnderTest t;
    t.wander->script = {0, 0.99};  // the chance, then the last of thinking, adjustingGlasses, calmReading
    auto doveva = std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), t.policy(), t.wanderUnits(), t.systemUnits());
    DovevaModel& m = *doveva;
    t.model = std::move(doveva);
    secondsUntil(m, [&] { return m.state() == State::walking; });
    secondsUntil(m, [&] { return m.state() == State::action; });
    EXPECT_EQ(m.action(), DovevaAction::thinking);
    // The wander pick was calmReading, which expands to thinking with two more actions queued, yet
    // it is not counted as the rare sequence.
    EXPECT_EQ(m.lastWanderPersonality(), static_cast<int>(DovevaAction::calmReading));
    EXPECT_EQ(m.pendingSequence().size(), 2u);
    EXPECT_FALSE(m.isRareReadingSequenceLive());
}

TEST(SillyTurtleMakers, MakeEachTurtleAsTheAppDoes) {
    const auto policy = [] { return GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal); };
    const auto doveva = SillyTurtleMakers::makeDoveva(policy);
    // The app's Doveva is made with local reading offers turned off, unlike a default-built model.
    EXPECT_FALSE(doveva->localReadingSequenceOffersEnabled());
    EXPECT_EQ(doveva->tuning(), SillyTurtleTunings::doveva());
    EXPECT_EQ(SillyTurtleMakers::makeRadov()->tuning(), SillyTurtleTunings::radov());
    const auto doredu = SillyTurtleMakers::makeDoredu(policy);
    EXPECT_EQ(doredu->tuning(), SillyTurtleTunings::doredu());
    EXPECT_EQ(doredu->action(), DoreduAction::holdLetter);
    const auto vidaz = SillyTurtleMakers::makeVidaz(policy);
    EXPECT_EQ(vidaz->tuning(), SillyTurtleTunings::vidaz());
    EXPECT_EQ(vidaz->action(), VidazAction::tightenBolt);
    // Vidaz from the maker starts idle on tightenBolt with walking speech off.
    EXPECT_EQ(vidaz->state(), State::idle);
    EXPECT_FALSE(vidaz->isWalkingSpeechEnabled());
}

TEST(SillyTurtleProps, EveryPropStartsItsActionOnlyWhileTheTurtleIsFree) {
    using L = DovevaLibraryProp;
    using DA = DovevaAction;
    // Each library prop paired with the action it must start on a fresh idle Doveva.
    const std::pair<L, DA> library[] = {
        {L::openBook, DA::reading},           {L::closedBookRed, DA::reading},   {L::closedBookBlue, DA::reading},
        {L::closedBookGreen, DA::reading},    {L::bookStackSmall, DA::carryingStack},
        {L::bookmarkAndPaper, DA::turningPage}, {L::glasses, DA::adjustingGlasses}, {L::bookStackTall, DA::carryingStack},
    };
    for (const auto& [prop, action] : library) {
        DovevaModel m;
        EXPECT_TRUE(m.beginReadingFromObject(prop));
        EXPECT_EQ(m.action(), action);
        // The same prop is refused while its action is still running.
        EXPECT_FALSE(m.beginReadingFromObject(prop)) << "while the action runs";
    }
    using M = DoreduMailProp;
    using RA = DoreduAction;
    const std::pair<M, RA> mail[] = {
        {M::mailbox, RA::deliverMailbox},     {M::curbsideMailbox, RA::deliverMailbox},
        {M::mailSack, RA::walkDelivery},      {M::deliveryCart, RA::walkDelivery},
        {M::stackOfLetters, RA::sortMail},    {M::droppedLetters, RA::pickUpLetters},
        {M::envelopeStandard, RA::holdLetter}, {M::smallPackage, RA::carryPackage},
        {M::oversizedPackage, RA::deliveryOversizedPackage}, {M::wrappedParcel, RA::carryPackage},
        {M::stamps, RA::checkList},           {M::fireHydrant, RA::confused},
    };
    for (const auto& [prop, action] : mail) {
        DoreduModel m;
        EXPECT_TRUE(m.beginDeliveryFromObject(prop));
        EXPECT_EQ(m.action(), action);
    }
    using W = VidazMechanicProp;
    using VA = VidazAction;
    const std::pair<W, VA> workshop[] = {
        {W::toolboxClosed, VA::openToolbox}, {W::toolboxOpen, VA::openToolbox}, {W::toolboxWithTools, VA::openToolbox},
        {W::toolboxSide, VA::openToolbox},   {W::toolboxTipped, VA::help},      {W::toolboxDamaged, VA::help},
        {W::crate, VA::tooHeavy},            {W::largeBox, VA::tooHeavy},       {W::smallBox, VA::tooHeavy},
        {W::gear, VA::holdPart},             {W::metalPlate, VA::holdPart},     {W::pipe, VA::holdPart},
        {W::bolt, VA::tightenBolt},          {W::nut, VA::tightenBolt},         {W::screw, VA::tightenBolt},
        {W::can, VA::inspect},               {W::spring, VA::inspect},          {W::washer, VA::inspect},
    };
    for (const auto& [prop, action] : workshop) {
        VidazModel m;
        EXPECT_TRUE(m.beginMechanicFromObject(prop));
        EXPECT_EQ(m.action(), action);
        // Workshop props start a single action and queue nothing after it.
        EXPECT_TRUE(m.pendingSequence().empty());
    }
    // Stand Still on, or in the air: refused, nothing changes.
    DoreduModel standing;
    standing.setStandStillEnabled(true);
    EXPECT_FALSE(standing.beginDeliveryFromObject(M::fireHydrant));
    EXPECT_EQ(standing.state(), State::idle);
    VidazModel thrown;
    // Releasing with a velocity puts Vidaz in the air; the prop is refused and he stays flying.
    thrown.release({10, 10});
    EXPECT_FALSE(thrown.beginMechanicFromObject(W::bolt));
    EXPECT_EQ(thrown.state(), State::flying);
}

TEST(SillyTurtleProps, ATurtleWalksUpToAPropOnlyWhileFree) {
    VidazModel m;
    EXPECT_EQ(m.worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities({GlimmetWorldObjectCapability::inspectable}));
    EXPECT_EQ(m.worldObjectApproachSpeed(), 50);
    // Makes idleElapsed nonzero so that the reset to 0 when the approach starts can be seen.
    m.step(0.05);
    // A negative offset means the prop lies to the left: he walks and turns to face -1; a positive
    // offset turns him back to 1.
    ASSERT_TRUE(m.beginOrContinueWorldObjectApproach(-30));
    EXPECT_EQ(m.state(), State::walking);
    EXPECT_EQ(m.facing(), -1);
    EXPECT_EQ(m.idleElapsed(), 0);
    EXPECT_TRUE(m.beginOrContinueWorldObjectApproach(12));
    EXPECT_EQ(m.facing(), 1);
    m.setStandStillEnabled(true);
    EXPECT_FALSE(m.canBeginWorldObjectApproach());
    // Stand Still refuses the approach and leaves the facing as it was.
    EXPECT_FALSE(m.beginOrContinueWorldObjectApproach(-5));
    EXPECT_EQ(m.facing(), 1);
}

// For every action enum, checks that allCases is in underlying-value order and has `count`
// entries, that raw names are distinct and parse back, and that playback equals lead-in plus
// performance plus recovery hold.
template <SillyTurtleActionEnum Action, std::size_t N>
void expectRawValuesAreCaseNames(const std::array<Action, N>& all, std::size_t count) {
    EXPECT_EQ(all.size(), count);
    std::set<std::string_view> raws;
    for (std::size_t index = 0; index < all.size(); ++index) {
        EXPECT_EQ(static_cast<std::size_t>(all[index]), index);
        raws.insert(rawValue(all[index]));
        EXPECT_EQ(actionFromRawValue<Action>(rawValue(all[index])), all[index]);
        EXPECT_NEAR(playbackDuration(all[index]),
                    leadInDuration(all[index]) + performanceDuration(all[index]) + recoveryHoldDuration(all[index]),
                    1e-12);
    }
    EXPECT_EQ(raws.size(), count) << "raw values are distinct";
    for (const char* unknown : {"", "Inspect", "inspect ", "happy-dance", "nothing"}) {
        // Skips any probe string that really is a raw name of this enum, so only unknown strings
        // must fail to parse.
        if (unknown == std::string_view("inspect") || raws.contains(unknown)) continue;
        EXPECT_FALSE(actionFromRawValue<Action>(unknown).has_value()) << unknown;
    }
}

TEST(SillyTurtleActions, RawValuesAreTheCaseNames) {
    // Counts of actions per turtle: Doveva 18, Radov 15, Doredu 33, Vidaz 25.
    expectRawValuesAreCaseNames(DovevaActions::allCases, 18);
    expectRawValuesAreCaseNames(RadovActions::allCases, 15);
    expectRawValuesAreCaseNames(DoreduActions::allCases, 33);
    expectRawValuesAreCaseNames(VidazActions::allCases, 25);
    EXPECT_EQ(rawValue(VidazAction::oopsWrenchSlips), "oopsWrenchSlips");
    EXPECT_EQ(rawValue(DoreduAction::deliveryWrongAddress), "deliveryWrongAddress");
    // Two Doredu actions share a menu title but have separate art.
    EXPECT_EQ(menuTitle(DoreduAction::deliveryWrongAddress), menuTitle(DoreduAction::wrongAddress));
    EXPECT_NE(assetStem(DoreduAction::deliveryWrongAddress), assetStem(DoreduAction::wrongAddress));
    EXPECT_EQ(menuTitle(RadovAction::bigTaDa), "Big Ta-Da");
    EXPECT_EQ(assetStem(DovevaAction::reachForBook), "doveva-reach-for-book");
}

// Vidaz's table as his view and menus read it.
TEST(SillyTurtleActions, VidazsActionsHaveTheirTitlesStemsAndLengths) {
    std::vector<std::string> titles, stems;
    for (VidazAction action : VidazActions::allCases) {
        titles.emplace_back(menuTitle(action));
        stems.emplace_back(assetStem(action));
        // Every case from oopsWrenchSlips (index 10) onward is a reaction lasting 2.2 s; the
        // others last 1.8 s.
        const bool reaction = static_cast<int>(action) >= static_cast<int>(VidazAction::oopsWrenchSlips);
        EXPECT_DOUBLE_EQ(playbackDuration(action), reaction ? 2.2 : 1.8) << rawValue(action);
        // The pose appears at 0.15 s, the lead-in, and not for negative or infinite times.
        EXPECT_FALSE(isPoseVisible(action, 0.149));
        EXPECT_TRUE(isPoseVisible(action, 0.15));
        EXPECT_FALSE(isPoseVisible(action, -1));
        EXPECT_FALSE(isPoseVisible(action, std::numeric_limits<double>::infinity()));
    }
    EXPECT_EQ(titles.front(), "Tighten Bolt");
    EXPECT_EQ(titles[10], "Oops Wrench Slips");
    EXPECT_EQ(titles.back(), "Happy Dance");
    EXPECT_EQ(stems[5], "vidaz-reach-for-tool");
    EXPECT_EQ(stems[12], "vidaz-confused-which-part");
    // actionAssetStems lists the stems in allCases order.
    EXPECT_EQ(actionAssetStems<VidazAction>(), stems);
    EXPECT_EQ(VidazActions::reactionRoster.front(), VidazAction::oopsWrenchSlips);
    // 25 cases minus the first 10 leaves the 15 reactions, which start with oopsWrenchSlips.
    EXPECT_EQ(VidazActions::reactionRoster.size(), 15u);
}

}  // namespace
}  // namespace glimmets
