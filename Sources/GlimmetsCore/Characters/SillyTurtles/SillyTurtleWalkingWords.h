#pragma once

#include "World/GlimmetWalkingSpeechCopy.h"

namespace glimmets {

// What the Silly Turtles mutter while they walk, fifteen lines each.
namespace SillyTurtleWalkingWords {

const GlimmetWalkingSpeechCopy& doveva();
const GlimmetWalkingSpeechCopy& didida();
const GlimmetWalkingSpeechCopy& radov();
const GlimmetWalkingSpeechCopy& vidaz();
const GlimmetWalkingSpeechCopy& doredu();

}  // namespace SillyTurtleWalkingWords

}  // namespace glimmets
