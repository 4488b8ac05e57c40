/*
 * Bundles the flying-sandal stem with its accessibility label and help text as the sandal's
 * returning-prop art.
 */
#include "AbuelaSandalProp.h"

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"

namespace glimmets::AbuelaSandalProp {

GlimmetReturningPropArt art() {
    return {std::string(flyingStem), std::string(AbuelaSandalAccessibilityCopy::sandalLabel),
            std::string(AbuelaSandalAccessibilityCopy::sandalHelp)};
}

}  // namespace glimmets::AbuelaSandalProp
