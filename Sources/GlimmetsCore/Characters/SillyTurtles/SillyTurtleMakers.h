#pragma once

#include "Characters/SillyTurtles/DoreduModel.h"
#include "Characters/SillyTurtles/DovevaModel.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/RadovModel.h"
#include "Characters/SillyTurtles/VidazModel.h"

#include <memory>

namespace glimmets {

// The turtle models as the app makes them: each turtle's own tuning, the system generator for every
// draw and, where a turtle has wander beats, the activity policy in force at each idle end.
namespace SillyTurtleMakers {

// Her reading sequence comes only from the rare-life host.
std::unique_ptr<DovevaModel> makeDoveva(SillyTurtleModel::ActivityPolicySource activityPolicy);
std::unique_ptr<RadovModel> makeRadov();
std::unique_ptr<DoreduModel> makeDoredu(SillyTurtleModel::ActivityPolicySource activityPolicy);
std::unique_ptr<VidazModel> makeVidaz(SillyTurtleModel::ActivityPolicySource activityPolicy);
// His UFO thought comes only from the rare-life host. (Didida is made by his achievement bridge.)
std::unique_ptr<DuvivedModel> makeDuvived();

}  // namespace SillyTurtleMakers

}  // namespace glimmets
