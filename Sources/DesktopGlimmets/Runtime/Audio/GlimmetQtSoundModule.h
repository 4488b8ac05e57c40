#pragma once

#include "GlimmetSoundOutput.h"

namespace glimmets {

// Qt Multimedia, and the sound libraries it brings (several megabytes resident), live in a module of
// their own that the app loads when it first makes a sound: most of the day it is silent.

// The module's file, found beside the program or where the install rules put it.
inline constexpr const char* glimmetsQtSoundModuleFile = "libglimmets-qt-sound.so";
inline constexpr const char* glimmetsQtSoundModuleMakeSymbol = "glimmetsMakeQtSound";

// A sound that reads the file on the default audio output, owned by the caller; none, with *noDevice
// set, when there is no audio output device. Main thread only.
using GlimmetQtSoundModuleMake = GlimmetSound* (*)(const char* file, bool* noDevice);

}  // namespace glimmets
