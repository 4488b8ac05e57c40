/*
 * Builds each turtle model with its tuning from SillyTurtleTunings and any per-turtle switches,
 * and gives sole ownership to the caller.
 */
#include "Characters/SillyTurtles/SillyTurtleMakers.h"

namespace glimmets::SillyTurtleMakers {

std::unique_ptr<DovevaModel> makeDoveva(SillyTurtleModel::ActivityPolicySource activityPolicy) {
    auto model = std::make_unique<DovevaModel>(SillyTurtleTunings::doveva(), std::move(activityPolicy));
    // Switched off here, so the model never offers her reading sequence by itself.
    model->setLocalReadingSequenceOffersEnabled(false);
    return model;
}

// Radov takes no activity policy, and his constructor's default generator stays.
std::unique_ptr<RadovModel> makeRadov() { return std::make_unique<RadovModel>(SillyTurtleTunings::radov()); }

std::unique_ptr<DoreduModel> makeDoredu(SillyTurtleModel::ActivityPolicySource activityPolicy) {
    return std::make_unique<DoreduModel>(SillyTurtleTunings::doredu(), std::move(activityPolicy));
}

std::unique_ptr<VidazModel> makeVidaz(SillyTurtleModel::ActivityPolicySource activityPolicy) {
    return std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), std::move(activityPolicy));
}

std::unique_ptr<DuvivedModel> makeDuvived() {
    auto model = std::make_unique<DuvivedModel>(SillyTurtleTunings::duvived());
    // Switched off so the model makes no rare-life offers of its own.
    model->setAutonomousRareLifeOffersEnabled(false);
    return model;
}

}  // namespace glimmets::SillyTurtleMakers
