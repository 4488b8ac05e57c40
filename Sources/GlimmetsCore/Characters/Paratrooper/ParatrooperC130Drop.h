#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Whether a Paratrooper let go over a parked C130 boards it for an airdrop.
namespace ParatrooperC130Drop {

// True exactly when the plane is visible, not flying, and the two panel frames overlap.
bool shouldBeginAirdrop(DesktopRect paratrooperFrame, DesktopRect planeFrame, bool planeIsVisible,
                        bool planeIsFlying);

}  // namespace ParatrooperC130Drop

}  // namespace glimmets
