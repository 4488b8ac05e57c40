// The turtles' models, told apart by the world objects so that their library, mail, workshop, clue-note
// and dig-site props reach them.

#include "Characters/SillyTurtles/DididaModel.h"
#include "Characters/SillyTurtles/DoreduModel.h"
#include "Characters/SillyTurtles/DovevaModel.h"
#include "Characters/SillyTurtles/DuvivedModel.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

using C = GlimmetWorldObjectModelClass;

GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DovevaModel>(C::doveva))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DoreduModel>(C::doredu))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<VidazModel>(C::vidaz))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DuvivedModel>(C::duvived))
GLIMMETS_REGISTRATION(GlimmetWorldObjectModelClasses::registerClass<DididaModel>(C::didida))

}  // namespace

}  // namespace glimmets
