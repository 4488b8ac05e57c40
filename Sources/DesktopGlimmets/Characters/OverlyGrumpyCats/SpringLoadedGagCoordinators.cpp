/*
 * Runs the four group gags of the spring-loaded grumps. Each gag struct adapts one engine: isReady
 * says whether a cat may join, run ticks the engine, apply turns the result into one model's pose,
 * and clearPose takes it back. The coordinator runs its engine at most once per world interaction
 * pass. beginWorldInteractionPass resets the pass; the first tick from a handled source samples
 * the participants, runs the engine and applies the result. Every tick answers whether its own
 * source was driven.
 */
#include "SpringLoadedGagCoordinators.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/World/GlimmetRoster.h"

#include <algorithm>
#include <typeinfo>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// The grump behind a participant; one type test, as the model class is final.
SpringLoadedGrumpModel* grumpOf(const Participant& participant) {
    // typeid compares the exact dynamic type, so anything not exactly SpringLoadedGrumpModel
    // yields null.
    GlimmetBehavior& behavior = participant.behavior();
    return typeid(behavior) == typeid(SpringLoadedGrumpModel) ? static_cast<SpringLoadedGrumpModel*>(&behavior)
                                                              : nullptr;
}


// The pose of the drive naming the cat, or none.
template <class Drives>
auto poseFor(const Drives& drives, const std::string& catID) -> std::optional<decltype(drives.front().pose)> {
    // The first drive naming the cat wins; later duplicates are ignored.
    for (const auto& drive : drives) {
        if (drive.catID == catID) return drive.pose;
    }
    return std::nullopt;
}

// Sets the pose the drives give the cat (none gives it back); true when a drive named it.
template <class Drives, class Setter>
bool poseFromDrives(const Drives& drives, const std::string& catID, SpringLoadedGrumpModel& model, Setter set) {
    const auto pose = poseFor(drives, catID);
    (model.*set)(pose);
    return pose.has_value();
}

}  // namespace

// MARK: The four gags

bool GreatYawnGag::isReady(const SpringLoadedGrumpModel& model) { return model.canPerformGreatYawn(); }
void GreatYawnGag::clearPose(SpringLoadedGrumpModel& model) { model.setYawnPose(std::nullopt); }
GreatYawnTick GreatYawnGag::run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime, bool reduced) {
    return engine.tick(cats, deltaTime, reduced);
}
bool GreatYawnGag::apply(const GreatYawnTick& tick, const std::string& catID, SpringLoadedGrumpModel& model) {
    // A cat that springs up loses its yawn with the spring; it is driven without a pose.
    if (std::find(tick.springCatIDs.begin(), tick.springCatIDs.end(), catID) != tick.springCatIDs.end()) {
        model.springFromGreatYawn();
        return true;
    }
    return poseFromDrives(tick.drives, catID, model, &SpringLoadedGrumpModel::setYawnPose);
}

bool HissBattleGag::isReady(const SpringLoadedGrumpModel& model) { return model.canPerformHissBattle(); }
void HissBattleGag::clearPose(SpringLoadedGrumpModel& model) { model.setHissPose(std::nullopt); }
HissBattleTick HissBattleGag::run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime, bool reduced) {
    return engine.tick(cats, deltaTime, reduced);
}
bool HissBattleGag::apply(const HissBattleTick& tick, const std::string& catID, SpringLoadedGrumpModel& model) {
    return poseFromDrives(tick.drives, catID, model, &SpringLoadedGrumpModel::setHissPose);
}

bool RoyalRivalryGag::isReady(const SpringLoadedGrumpModel& model) { return model.canPerformRoyalRivalry(); }
void RoyalRivalryGag::clearPose(SpringLoadedGrumpModel& model) { model.setRivalryPose(std::nullopt); }
std::vector<RoyalRivalryDrive> RoyalRivalryGag::run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats,
                                                    double deltaTime, bool reduced) {
    return engine.tick(cats, deltaTime, reduced);
}
bool RoyalRivalryGag::apply(const std::vector<RoyalRivalryDrive>& drives, const std::string& catID,
                            SpringLoadedGrumpModel& model) {
    return poseFromDrives(drives, catID, model, &SpringLoadedGrumpModel::setRivalryPose);
}

bool SilentAgreementGag::isReady(const SpringLoadedGrumpModel& model) { return model.canPerformSilentAgreement(); }
void SilentAgreementGag::clearPose(SpringLoadedGrumpModel& model) { model.setAgreementPose(std::nullopt); }
SilentAgreementTick SilentAgreementGag::run(Engine& engine, const std::vector<GrumpyCatGagCat>& cats, double deltaTime,
                                            bool reduced) {
    // The Morse bout is left to the engine's own count.
    return engine.tick(cats, deltaTime, reduced, std::nullopt);
}
bool SilentAgreementGag::apply(const SilentAgreementTick& tick, const std::string& catID, SpringLoadedGrumpModel& model) {
    return poseFromDrives(tick.drives, catID, model, &SpringLoadedGrumpModel::setAgreementPose);
}

// MARK: The coordinator

template <class Gag>
SpringLoadedGagCoordinator<Gag>::SpringLoadedGagCoordinator(ReducedMotion reducedMotion)
    : reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::installIn(GlimmetRoster& roster) {
    // Installing twice keeps the first coordinator. A slot holding another type reads as not
    // installed, so setCoordinator is called for it.
    if (installed(roster)) return;
    roster.setCoordinator(Gag::slot, std::make_shared<SpringLoadedGagCoordinator>());
}

template <class Gag>
SpringLoadedGagCoordinator<Gag>* SpringLoadedGagCoordinator<Gag>::installed(const GlimmetRoster& roster) {
    // Null when the slot is empty or holds a coordinator of another type.
    return dynamic_cast<SpringLoadedGagCoordinator*>(roster.coordinator(Gag::slot));
}

template <class Gag>
bool SpringLoadedGagCoordinator<Gag>::handles(const Participant& source) {
    const SpringLoadedGrumpModel* model = grumpOf(source);
    return model && Gag::handles(model->identity());
}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::beginWorldInteractionPass(std::span<Participant* const>) {
    advancedThisPass_ = false;
    drivenThisPass_.clear();
}

template <class Gag>
bool SpringLoadedGagCoordinator<Gag>::tick(const GlimmetInteractionContext& context, double deltaTime) {
    if (!handles(context.source)) return false;
    // Only the first handled tick of a pass samples and runs the engine, with that tick's
    // deltaTime. Later sources in the same pass only look up whether they were driven, so the
    // engine advances once per pass. Without beginWorldInteractionPass in between, it would not
    // advance again.
    if (!advancedThisPass_) {
        advancedThisPass_ = true;
        sample(context.participants);
        const auto result = Gag::run(engine_, cats_, deltaTime, reducedMotion_());
        // sample fills samples_ and cats_ in step, so index i names the same cat in both.
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // isDriven later looks for the participant recorded here by its address.
            if (Gag::apply(result, cats_[i].id, *samples_[i].model)) drivenThisPass_.push_back(samples_[i].controller);
        }
    }
    return isDriven(context.source);
}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::sample(std::span<Participant* const> participants) {
    samples_.clear();
    std::size_t count = 0;
    for (Participant* participant : participants) {
        SpringLoadedGrumpModel* model = grumpOf(*participant);
        // Gag::samples chooses which identities take part; it is a separate test from Gag::handles
        // on the ticking source.
        if (!model || !Gag::samples(model->identity())) continue;
        samples_.push_back({participant, model});
        // Cat records are reused in place, so their texts keep their buffers from pass to pass.
        if (cats_.size() <= count) cats_.emplace_back();
        GrumpyCatGagCat& cat = cats_[count++];
        // The participant ID as decimal text is the catID that apply matches drives against.
        cat.id = std::to_string(participant->participantId());
        cat.speciesID.assign(speciesID(model->identity()));
        cat.frame = participant->panelFrame();
        // A cat the user is dragging stays in the sample but is marked unavailable, as is one
        // whose model is not ready for this gag.
        cat.isAvailable = Gag::isReady(*model) && !participant->isUserDragging();
    }
    // Records left over from a larger earlier pass are dropped, so cats_ holds exactly this pass's
    // cats.
    cats_.resize(count);
}

template <class Gag>
bool SpringLoadedGagCoordinator<Gag>::isDriven(const Participant& participant) const {
    return std::find(drivenThisPass_.begin(), drivenThisPass_.end(), &participant) != drivenThisPass_.end();
}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::participantRemoved(const Participant& participant) {
    SpringLoadedGrumpModel* model = grumpOf(participant);
    // Only grumps this gag handles have their pose cleared; other participants are ignored.
    if (model && Gag::handles(model->identity())) Gag::clearPose(*model);
}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::participantBeganDirectManipulation(Participant& participant) {
    // A user's grab clears the pose the same way a removal does.
    participantRemoved(participant);
}

template <class Gag>
void SpringLoadedGagCoordinator<Gag>::dismiss() {
    // A fresh engine drops any bout in progress, and the reset pass flags make the next tick
    // sample again.
    engine_ = Engine();
    advancedThisPass_ = false;
    drivenThisPass_.clear();
}

// The template is defined in this file, so each gag's coordinator is instantiated here for code
// elsewhere to link against.
template class SpringLoadedGagCoordinator<GreatYawnGag>;
template class SpringLoadedGagCoordinator<HissBattleGag>;
template class SpringLoadedGagCoordinator<RoyalRivalryGag>;
template class SpringLoadedGagCoordinator<SilentAgreementGag>;

void installSpringLoadedGagCoordinators(GlimmetRoster& roster) {
    RoyalRivalryCoordinator::installIn(roster);
    GreatYawnCoordinator::installIn(roster);
    SilentAgreementCoordinator::installIn(roster);
    HissBattleCoordinator::installIn(roster);
}

}  // namespace glimmets
