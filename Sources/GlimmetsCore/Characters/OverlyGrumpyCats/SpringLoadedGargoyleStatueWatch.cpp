/*
 * Keeps one process-wide count of hovered gargoyles, raised on each arrival and lowered on each
 * leave, never below zero.
 */
#include "SpringLoadedGargoyleStatueWatch.h"

namespace glimmets::SpringLoadedGargoyleStatueWatch {

namespace {
int count = 0;
}  // namespace

int hoverCount() { return count; }

void noteHoverChanged(bool hovering) {
    if (hovering) {
        ++count;
    } else if (count > 0) {
        --count;
    }
}

}  // namespace glimmets::SpringLoadedGargoyleStatueWatch
