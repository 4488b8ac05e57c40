/*
 * Holds each turtle's walking lines as function-local statics. Each is built on its first call and
 * then returned by reference, so every call gets the same object for the rest of the program. That
 * lasting lifetime is what lets a template keep a pointer to the lines in `walkingLines`. C++
 * initialises such statics once, even if the first calls race.
 */
#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"

namespace glimmets::SillyTurtleWalkingWords {

// Every ellipsis is the single character U+2026.

const GlimmetWalkingSpeechCopy& doveva() {
    static const GlimmetWalkingSpeechCopy copy{{
        "one more page\u2026", "hmm\u2026 footnote", "where was I?", "interesting\u2026", "chapter seven\u2026",
        "need a bookmark", "margin note\u2026", "citation needed", "the plot thickens", "check the index\u2026",
        "aha\u2026", "wrong volume", "must remember that", "just one chapter\u2026", "shh\u2026 reading",
    }};
    // Returns the static object itself and not a copy.
    return copy;
}

const GlimmetWalkingSpeechCopy& didida() {
    // Didida's lines exist even though his tuning is body-only and has no wander fields.
    static const GlimmetWalkingSpeechCopy copy{{
        "promising soil\u2026", "older layer\u2026", "brush gently\u2026", "hmm\u2026 pottery?", "mark the grid",
        "careful now\u2026", "not a rock?", "stratum three\u2026", "record that", "where's my brush?",
        "possible fragment", "interesting sediment", "bag and tag\u2026", "site notes\u2026", "one more trench\u2026",
    }};
    return copy;
}

const GlimmetWalkingSpeechCopy& radov() {
    // Radov has no wander beat, but he still mutters lines while walking.
    static const GlimmetWalkingSpeechCopy copy{{
        "hero on patrol!", "cue the cape\u2026", "places, everyone", "my entrance\u2026", "dramatic pause\u2026",
        "stage left!", "hold for applause", "magnificent\u2026", "the show goes on", "project, Radov!",
        "chin up\u2026 heroic", "another triumph", "spotlight, please", "encore? naturally", "fear not!",
    }};
    return copy;
}

const GlimmetWalkingSpeechCopy& vidaz() {
    // Vidaz's last line ends with a plain full stop instead of an ellipsis.
    static const GlimmetWalkingSpeechCopy copy{{
        "needs tightening\u2026", "quarter turn\u2026", "where's my wrench?", "that'll hold", "check the torque\u2026",
        "hmm\u2026 stripped", "measure twice\u2026", "loose bracket", "tiny squeak\u2026", "good enough?",
        "needs a washer", "align the threads", "don't cross-thread", "one more tweak\u2026", "solid.",
    }};
    return copy;
}

const GlimmetWalkingSpeechCopy& doredu() {
    // Doredu's lines, fifteen like every other turtle's.
    static const GlimmetWalkingSpeechCopy copy{{
        "next stop\u2026", "special delivery", "check the address\u2026", "route says left", "fragile\u2026 careful",
        "stamp looks good", "one more parcel", "signature needed\u2026", "mail call!", "wrong door?",
        "priority post", "keep it moving", "package for\u2026 hmm", "rain or shine", "almost delivered",
    }};
    return copy;
}

}  // namespace glimmets::SillyTurtleWalkingWords
