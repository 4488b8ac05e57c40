#include "DuveView.h"

#include "Runtime/Catalog/GlimmetCreatureMakers.h"

GLIMMETS_REGISTRATION(glimmets::registerCreature(
    "duve", [] { return std::make_unique<glimmets::DuveModel>(); }, [] { return std::make_unique<glimmets::DuveView>(); }));
