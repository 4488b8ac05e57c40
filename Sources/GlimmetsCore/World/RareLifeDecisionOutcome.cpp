/*
 * Turns an outcome into a short log label; only started and startRejected append the event id.
 */
#include "World/RareLifeDecisionOutcome.h"

namespace glimmets {

std::string RareLifeDecisionOutcome::diagnosticLabel() const {
    switch (kind) {
        case Kind::started: return "started:" + eventID;
        case Kind::startRejected: return "startRejected:" + eventID;
        case Kind::idle: return "idle";
        case Kind::waitingForDecisionWindow: return "waiting";
        case Kind::noCandidates: return "noCandidates";
        case Kind::modeDeclined: return "modeDeclined";
        case Kind::chanceDeclined: return "chanceDeclined";
    }
    // Reached only for a kind outside the declared enumerators, which is labelled idle.
    return "idle";
}

}  // namespace glimmets
