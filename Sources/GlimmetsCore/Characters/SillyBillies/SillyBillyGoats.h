/*
 * Declares the five Silly Billy species on top of the shared SillyBillyModel template. Each
 * species has a state enum and a tuning struct that extends SillyBillyMotionTuning with its beat
 * clip, frame counts and beat waits. It also has a goat row that hands the template its state and
 * tuning types, species id, kind of wait and accessors for the beat clip and the first and repeat
 * waits. The extern template lines keep including files from instantiating the model, since
 * SillyBillyGoats.cpp instantiates it once per row. The final model classes only forward
 * constructor arguments and rename beatFrame for their beat.
 */
#pragma once

#include "SillyBillyModel.h"

namespace glimmets {

// The five Silly Billies: each its own states, tuning (the catalogue's values are the defaults of
// `standard()`) and model over the shared goat behaviour, differing by beat, timing and clips.

enum class EarlState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, grumpy };
// Every enum lists idle, walking, grabbed, flying, landing and fainting first, in the same order.
// Only the values after them differ, and Stumps alone has two.
enum class NibblesState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, chewing };
enum class PlonkState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, scratching };
enum class StumpsState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, sleeping, faceplanting };
enum class TippyState : std::uint8_t { idle, walking, grabbed, flying, landing, fainting, wobbling };

struct EarlTuning : SillyBillyMotionTuning {
    // These counts agree with the default clips in SillyBillyGoats.cpp: Earl's faint runs sum to
    // 24 and his grumpy clip has 8 entries.
    static constexpr int walkFrameCount = 7;
    static constexpr int faintFrameCount = 24;
    static constexpr int grumpyFrameCount = 8;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultGrumpyFrameDurations();
    static EarlTuning standard();

    std::vector<double> grumpyFrameDurations;
    SillyBillyWaitRange firstGrumpyInterval;
    SillyBillyWaitRange grumpyInterval;
    // Every species' tuning starts with withinShortIdle blinking, and no standard() sets it
    // otherwise.
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& grumpyDurations() const { return grumpyFrameDurations; }
    // The defaulted comparison also compares the SillyBillyMotionTuning base, so two tunings are
    // equal only when the shared motion fields match too.
    bool operator==(const EarlTuning&) const = default;
};

struct NibblesTuning : SillyBillyMotionTuning {
    static constexpr int walkFrameCount = 8;
    static constexpr int faintFrameCount = 8;
    static constexpr int chewFrameCount = 4;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultChewFrameDurations();
    static NibblesTuning standard();

    std::vector<double> chewFrameDurations;
    SillyBillyWaitRange firstChewInterval;
    SillyBillyWaitRange chewInterval;
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& chewDurations() const { return chewFrameDurations; }
    bool operator==(const NibblesTuning&) const = default;
};

struct PlonkTuning : SillyBillyMotionTuning {
    static constexpr int walkFrameCount = 8;
    static constexpr int faintFrameCount = 24;
    static constexpr int scratchFrameCount = 8;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultScratchFrameDurations();
    static PlonkTuning standard();

    std::vector<double> scratchFrameDurations;
    // Both intervals are single numbers rather than ranges; standard() sets them to 1.2 and 5.0.
    double firstScratchInterval = 0;
    double scratchInterval = 0;
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& scratchDurations() const { return scratchFrameDurations; }
    bool operator==(const PlonkTuning&) const = default;
};

struct StumpsTuning : SillyBillyMotionTuning {
    static constexpr int walkFrameCount = 8;
    // At 44 frames, this is the longest faint clip; its runs in SillyBillyGoats.cpp sum to 44.
    static constexpr int faintFrameCount = 44;
    static constexpr int faceplantFrameCount = 3;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultFaceplantFrameDurations();
    static StumpsTuning standard();

    std::vector<double> faceplantFrameDurations;
    // standard() sets this to 2.8; unlike the two waits, it is a single value.
    double sleepHold = 0;
    SillyBillyWaitRange firstStandingInterval;
    SillyBillyWaitRange standingInterval;
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& faceplantDurations() const { return faceplantFrameDurations; }
    bool operator==(const StumpsTuning&) const = default;
};

struct TippyTuning : SillyBillyMotionTuning {
    static constexpr int walkFrameCount = 8;
    static constexpr int faintFrameCount = 24;
    static constexpr int virazeFrameCount = 8;
    static const std::vector<double>& defaultFaintFrameDurations();
    static const std::vector<double>& defaultVirazeFrameDurations();
    static TippyTuning standard();

    std::vector<double> virazeFrameDurations;
    SillyBillyWaitRange firstVirazeInterval;
    SillyBillyWaitRange virazeInterval;
    GlimmetAmbientBlinkTuning ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle;

    const std::vector<double>& virazeDurations() const { return virazeFrameDurations; }
    bool operator==(const TippyTuning&) const = default;
};

// The goat rows the shared behaviour reads.
struct EarlGoat {
    using State = EarlState;
    using Tuning = EarlTuning;
    // Each speciesID appears in SillyBillyGroupGag::floorGoatSpeciesIDs, so all five goats count
    // as floor goats in the group gags.
    static constexpr std::string_view speciesID = "sb-earl";
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::ranged;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.grumpyFrameDurations; }
    static SillyBillyWaitRange firstWait(const Tuning& t) { return t.firstGrumpyInterval; }
    static SillyBillyWaitRange repeatWait(const Tuning& t) { return t.grumpyInterval; }
};
struct NibblesGoat {
    using State = NibblesState;
    using Tuning = NibblesTuning;
    static constexpr std::string_view speciesID = "sb-nibbles";
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::ranged;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.chewFrameDurations; }
    static SillyBillyWaitRange firstWait(const Tuning& t) { return t.firstChewInterval; }
    static SillyBillyWaitRange repeatWait(const Tuning& t) { return t.chewInterval; }
};
struct PlonkGoat {
    using State = PlonkState;
    using Tuning = PlonkTuning;
    static constexpr std::string_view speciesID = "sb-plonk";
    // With fixed waits, this row's firstWait and repeatWait return plain doubles, where the ranged
    // and standing rows return SillyBillyWaitRange.
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::fixed;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.scratchFrameDurations; }
    static double firstWait(const Tuning& t) { return t.firstScratchInterval; }
    static double repeatWait(const Tuning& t) { return t.scratchInterval; }
};
struct StumpsGoat {
    using State = StumpsState;
    using Tuning = StumpsTuning;
    static constexpr std::string_view speciesID = "sb-stumps";
    // standing is Stumps' own wait kind. His beat clip is the faceplant, though his state enum
    // also has sleeping.
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::standing;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.faceplantFrameDurations; }
    static SillyBillyWaitRange firstWait(const Tuning& t) { return t.firstStandingInterval; }
    static SillyBillyWaitRange repeatWait(const Tuning& t) { return t.standingInterval; }
};
struct TippyGoat {
    using State = TippyState;
    using Tuning = TippyTuning;
    // Equals SillyBillyGroupGag::tippySpeciesID, the only species for which
    // SillyBillyDomino::shouldStart begins a domino chain.
    static constexpr std::string_view speciesID = "sb-tippy";
    static constexpr SillyBillyBeatWaits beatWaits = SillyBillyBeatWaits::ranged;
    static const std::vector<double>& beatDurations(const Tuning& t) { return t.virazeFrameDurations; }
    static SillyBillyWaitRange firstWait(const Tuning& t) { return t.firstVirazeInterval; }
    static SillyBillyWaitRange repeatWait(const Tuning& t) { return t.virazeInterval; }
};

// These suppress implicit instantiation wherever the header is included; the matching explicit
// instantiations in SillyBillyGoats.cpp supply the code.
extern template class SillyBillyModel<EarlGoat>;
extern template class SillyBillyModel<NibblesGoat>;
extern template class SillyBillyModel<PlonkGoat>;
extern template class SillyBillyModel<StumpsGoat>;
extern template class SillyBillyModel<TippyGoat>;

// Earl goes grumpy now and then.
class EarlModel final : public SillyBillyModel<EarlGoat> {
public:
    // By default the model gets the species' standard tuning; the choosers go to the base as
    // given, and they are empty when omitted.
    explicit EarlModel(EarlTuning tuning = EarlTuning::standard(), FacingChooser chooseFacing = {},
                       IntervalChooser chooseGrumpyInterval = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), std::move(chooseGrumpyInterval)) {}
    // Each model's frame accessor returns the shared beatFrame under the name of its beat.
    int grumpyFrame() const { return beatFrame(); }
};

// Nibbles chews.
class NibblesModel final : public SillyBillyModel<NibblesGoat> {
public:
    explicit NibblesModel(NibblesTuning tuning = NibblesTuning::standard(), FacingChooser chooseFacing = {},
                          IntervalChooser chooseChewInterval = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), std::move(chooseChewInterval)) {}
    int chewFrame() const { return beatFrame(); }
};

// Plonk scratches an ear, on fixed waits.
class PlonkModel final : public SillyBillyModel<PlonkGoat> {
public:
    // Plonk takes no interval chooser and passes an empty one in that place, because its waits are
    // fixed numbers.
    explicit PlonkModel(PlonkTuning tuning = PlonkTuning::standard(), FacingChooser chooseFacing = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), {}) {}
    int scratchFrame() const { return beatFrame(); }
};

// Stumps falls asleep standing or faceplants.
class StumpsModel final : public SillyBillyModel<StumpsGoat> {
public:
    // Callers give the beat chooser before the interval chooser, but the base receives the
    // interval chooser third and the beat chooser fourth. Keep that swap when editing the
    // forwarding.
    explicit StumpsModel(StumpsTuning tuning = StumpsTuning::standard(), FacingChooser chooseFacing = {},
                         BeatChooser chooseStandingBeat = {}, IntervalChooser chooseStandingInterval = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), std::move(chooseStandingInterval),
                          std::move(chooseStandingBeat)) {}
    int faceplantFrame() const { return beatFrame(); }
};

// Tippy virazes.
class TippyModel final : public SillyBillyModel<TippyGoat> {
public:
    explicit TippyModel(TippyTuning tuning = TippyTuning::standard(), FacingChooser chooseFacing = {},
                        IntervalChooser chooseVirazeInterval = {})
        : SillyBillyModel(std::move(tuning), std::move(chooseFacing), std::move(chooseVirazeInterval)) {}
    int virazeFrame() const { return beatFrame(); }
};

}  // namespace glimmets
