#pragma once

namespace glimmets {

// Why a fetch ends.
enum class ZuvudoBoneFetchTeardownReason {
    userTookBone,       // the user drags or holds the bone
    zuvudoInterrupted,  // Zuvudo is dragged, held or flying
    magnetPreempt,      // the Magnet holds Zuvudo or the bone
    putAwayOrGone,      // Zuvudo is hidden or a participant left; also the normal end
    boneUnavailable,    // the bone is no longer free to pick up, or Zuvudo's approach stalled
};

// What a fetch's end does with the bone.
struct ZuvudoBoneFetchTeardownPlan {
    bool shouldExitBoneControlled = false;
    bool shouldPlaceBoneAtZuvudoFeet = false;

    static ZuvudoBoneFetchTeardownPlan plan(ZuvudoBoneFetchTeardownReason reason);

    bool operator==(const ZuvudoBoneFetchTeardownPlan&) const = default;
};

}  // namespace glimmets
