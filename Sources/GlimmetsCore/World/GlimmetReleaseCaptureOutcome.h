#pragma once

namespace glimmets {

// What became of a creature the user let go, offered to the joint acts that may take it.
enum class GlimmetReleaseCaptureOutcome {
    declined,
    taken,              // the act took the creature and presents it itself
    takenAndSyncView,   // the act took the creature; the host re-applies the model to the view
};

}  // namespace glimmets
