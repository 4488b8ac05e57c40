#pragma once

#include "Characters/SillyTurtles/DovevaAction.h"
#include "Characters/SillyTurtles/SillyTurtlePropWalkerModel.h"
#include "World/RareLifeSoloBeats.h"

namespace glimmets {

// Doveva, the reading turtle: every template feature, her library props, and the reading sequence
// (thinking, calm reading, turning page) that the rare-life host offers as a rare event. Her wander
// pick `calmReading` plays that sequence too, unless local offers are off; then only the rare-life
// host starts it.
class DovevaModel final : public SillyTurtlePropWalkerModel<DovevaLibraryPropResponding>,
                          public RareLifeReadingSequenceBeat {
public:
    static const SillyTurtleTemplate& actionTemplate();

    explicit DovevaModel(const DovevaTuning& tuning = SillyTurtleTunings::doveva(),
                         ActivityPolicySource activityPolicy = nullptr, UnitRandom randomUnit = nullptr,
                         UnitRandom systemRandom = nullptr);

    DovevaAction action() const { return static_cast<DovevaAction>(actionIndex()); }
    // Also ends a live reading sequence.
    bool startAction(DovevaAction action) { return startActionIndex(static_cast<int>(action)); }

    bool localReadingSequenceOffersEnabled() const { return chainOffersEnabled(); }
    void setLocalReadingSequenceOffersEnabled(bool enabled) { setChainOffersEnabled(enabled); }

    // DovevaLibraryPropResponding: the prop's action, only while free.
    bool beginReadingFromObject(DovevaLibraryProp prop) override;

    // RareLifeReadingSequenceBeat: offered while idle or walking, Stand Still off and no sequence live.
    bool canOfferRareReadingSequence() const override;
    bool beginRareReadingSequence() override;
    // True until the sequence ends, a grab cuts it short or a named action replaces it; a throw by
    // another creature leaves it live.
    bool isRareReadingSequenceLive() const override { return isSequenceLive(); }
    bool isGrabbedOrFlying() const override {
        return state() == SillyTurtleState::grabbed || state() == SillyTurtleState::flying;
    }
};

}  // namespace glimmets
