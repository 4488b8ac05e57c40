/*
 * When the user took the bone, it is left alone. An unavailable bone only leaves control. Every
 * other reason also puts the bone at Zuvudo's feet.
 */
#include "Characters/Zuvudo/ZuvudoBoneFetchTeardownPlan.h"

namespace glimmets {

ZuvudoBoneFetchTeardownPlan ZuvudoBoneFetchTeardownPlan::plan(ZuvudoBoneFetchTeardownReason reason) {
    using Reason = ZuvudoBoneFetchTeardownReason;
    switch (reason) {
    case Reason::userTookBone: return {false, false};
    case Reason::zuvudoInterrupted:
    case Reason::magnetPreempt:
    case Reason::putAwayOrGone: return {true, true};
    case Reason::boneUnavailable: return {true, false};
    }
    // Reached only for a value outside the enumerators.
    return {true, false};
}

}  // namespace glimmets
