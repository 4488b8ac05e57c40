// The catalogue turtles' models, told apart by the world objects so that their library, mail and
// workshop props reach them.

#include "Characters/SillyTurtles/DoreduModel.h"
#include "Characters/SillyTurtles/DovevaModel.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

using C = GlimmetWorldObjectModelClass;

GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DovevaModel>(C::doveva))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DoreduModel>(C::doredu))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<VidazModel>(C::vidaz))

}  // namespace

}  // namespace glimmets
