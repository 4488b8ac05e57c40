/*
 * Decides from two frames and two plane flags whether a released Paratrooper starts an airdrop.
 */
#include "Characters/Paratrooper/ParatrooperC130Drop.h"

#include "Motion/MotionMath.h"

namespace glimmets::ParatrooperC130Drop {

bool shouldBeginAirdrop(DesktopRect paratrooperFrame, DesktopRect planeFrame, bool planeIsVisible,
                        bool planeIsFlying) {
    // The flags short-circuit before the overlap test.
    return planeIsVisible && !planeIsFlying && motion::intersects(paratrooperFrame, planeFrame);
}

}  // namespace glimmets::ParatrooperC130Drop
