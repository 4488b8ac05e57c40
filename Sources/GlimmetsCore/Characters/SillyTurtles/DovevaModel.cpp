/*
 * Builds Doveva's action template once and wires her model onto the prop-walker base. It also runs
 * the rare reading sequence that the rare-life host asks for through RareLifeReadingSequenceBeat;
 * the live flag set here keeps a second offer out until the base clears it.
 */
#include "Characters/SillyTurtles/DovevaModel.h"

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

const SillyTurtleTemplate& DovevaModel::actionTemplate() {
    using A = DovevaAction;
    // The function-local static is built on the first call and shared by every model. The chain
    // entry makes the calmReading pick play thinking, calmReading, turningPage in order.
    static const SillyTurtleTemplate table{
        .actions = SillyTurtleActionRows<A>::rows(),
        .initialAction = static_cast<int>(A::reading),
        .clickAction = static_cast<int>(A::adjustingGlasses),
        .standStillAmbientRoster = sillyTurtleIndices(DovevaActions::standStillAmbientRoster),
        .wanderPersonalityRoster = sillyTurtleIndices(DovevaActions::wanderPersonalityRoster),
        .chain = SillyTurtleChain{static_cast<int>(A::calmReading), sillyTurtleIndices(DovevaActions::readingSequence)},
        .walkingLines = &SillyTurtleWalkingWords::doveva(),
    };
    return table;
}

// actionTemplate() runs on every construction but hands back the same shared table each time.
DovevaModel::DovevaModel(const DovevaTuning& tuning, ActivityPolicySource activityPolicy, UnitRandom randomUnit,
                         UnitRandom systemRandom)
    : SillyTurtlePropWalkerModel(actionTemplate(), tuning, std::move(activityPolicy), std::move(randomUnit),
                                 std::move(systemRandom)) {}

bool DovevaModel::beginReadingFromObject(DovevaLibraryProp prop) { return beginFromProp(prop); }

bool DovevaModel::canOfferRareReadingSequence() const { return isFreeForWorldObjects() && !isSequenceLive(); }

// The sequence is marked live only after beginSequence accepts it, so a refused start leaves no
// stale flag. A true result therefore means the steps are playing and further offers will be
// declined.
bool DovevaModel::beginRareReadingSequence() {
    if (!canOfferRareReadingSequence()) return false;
    // Built once and kept, so repeated rare offers do not rebuild the index list.
    static const std::vector<int> sequence = sillyTurtleIndices(DovevaActions::readingSequence);
    if (!beginSequence(sequence)) return false;
    setSequenceLive(true);
    return true;
}

}  // namespace glimmets
