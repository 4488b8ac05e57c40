/*
 * Maps the sandal gag's audio cues and accessibility beats to and from their raw names, gives each
 * cue its sound resource stem, and decides which cues play and what is announced. Every function
 * here depends only on its arguments. The audio gate leaves the bonk decision to the impact latch,
 * and both the gate and the announcement text drop the beats that need a target when the throw has
 * none.
 */
#include "Characters/Abuela/AbuelaSandalCues.h"

#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"

namespace glimmets {

namespace {

// Scans the given cases in declaration order and compares each case's raw name to the input
// exactly, so the match is case-sensitive. The first equal case wins, and no match yields nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> matchRaw(const Enum (&cases)[N], std::string_view raw, std::string_view (*rawOf)(Enum)) {
    for (Enum value : cases) {
        if (rawOf(value) == raw) return value;
    }
    return std::nullopt;
}

}  // namespace

std::string_view AbuelaSandalAudioCues::rawValue(AbuelaSandalAudioCue cue) {
    switch (cue) {
    case AbuelaSandalAudioCue::windUp: return "windUp";
    case AbuelaSandalAudioCue::nearMiss: return "nearMiss";
    case AbuelaSandalAudioCue::cartoonImpact: return "cartoonImpact";
    case AbuelaSandalAudioCue::ownerCatch: return "ownerCatch";
    case AbuelaSandalAudioCue::cancelled: return "cancelled";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return {};
}

// Round-trips with rawValue: for every listed case, fromRawValue(rawValue(c)) gives c back,
// because the names are distinct.
std::optional<AbuelaSandalAudioCue> AbuelaSandalAudioCues::fromRawValue(std::string_view raw) {
    return matchRaw(allCases, raw, &rawValue);
}

std::string_view AbuelaSandalAudioCues::resourceStem(AbuelaSandalAudioCue cue) {
    switch (cue) {
    case AbuelaSandalAudioCue::windUp: return "abuela-sandal-wind-up";
    case AbuelaSandalAudioCue::nearMiss: return "abuela-sandal-near-miss";
    case AbuelaSandalAudioCue::cartoonImpact: return "abuela-sandal-cartoon-impact";
    case AbuelaSandalAudioCue::ownerCatch: return "abuela-sandal-catch";
    case AbuelaSandalAudioCue::cancelled: return "abuela-sandal-cancel";
    }
    return {};
}

std::string_view AbuelaSandalAccessibilityAnnouncements::rawValue(AbuelaSandalAccessibilityAnnouncement announcement) {
    switch (announcement) {
    case AbuelaSandalAccessibilityAnnouncement::windUp: return "windUp";
    case AbuelaSandalAccessibilityAnnouncement::nearMiss: return "nearMiss";
    case AbuelaSandalAccessibilityAnnouncement::cartoonBonk: return "cartoonBonk";
    case AbuelaSandalAccessibilityAnnouncement::ownerCatch: return "ownerCatch";
    case AbuelaSandalAccessibilityAnnouncement::reconcile: return "reconcile";
    }
    return {};
}

std::optional<AbuelaSandalAccessibilityAnnouncement> AbuelaSandalAccessibilityAnnouncements::fromRawValue(
    std::string_view raw) {
    return matchRaw(allCases, raw, &rawValue);
}

bool AbuelaSandalAudioGate::shouldPlay(AbuelaSandalAudioCue cue, bool soundEnabled, bool contactOccurred,
                                       bool alreadySawContact, bool hasLiveTarget) {
    // With sound off, no cue plays, not even the wind-up or the cancel.
    if (!soundEnabled) return false;
    switch (cue) {
    case AbuelaSandalAudioCue::windUp:
    case AbuelaSandalAudioCue::ownerCatch:
    // These three need neither a target nor a contact, so with sound on they always play.
    case AbuelaSandalAudioCue::cancelled: return true;
    case AbuelaSandalAudioCue::nearMiss: return hasLiveTarget;
    case AbuelaSandalAudioCue::cartoonImpact:
        // Needs a live target and a first contact. It plays when contactOccurred is true and
        // alreadySawContact is false, and any later contact in the same throw stays silent.
        return hasLiveTarget && AbuelaSandalImpactLatch::shouldEmitCartoonImpact(contactOccurred, alreadySawContact);
    }
    return false;
}

std::optional<std::string_view> AbuelaSandalAccessibilityCopy::announcement(AbuelaSandalAccessibilityAnnouncement beat,
                                                                            bool hasLiveTarget) {
    switch (beat) {
    case AbuelaSandalAccessibilityAnnouncement::windUp:
        // The wind-up is announced with or without a target; only its wording changes.
        return hasLiveTarget ? "Abuela notices. Sandal wind-up!" : "Abuela winds up for a playful sandal toss.";
    case AbuelaSandalAccessibilityAnnouncement::nearMiss:
        if (hasLiveTarget) return "Sandal sails past. Grandson looks pleased.";
        return std::nullopt;
    case AbuelaSandalAccessibilityAnnouncement::cartoonBonk:
        if (hasLiveTarget) return "Cartoon sandal bonk!";
        return std::nullopt;
    case AbuelaSandalAccessibilityAnnouncement::ownerCatch: return "Abuela catches the sandal.";
    case AbuelaSandalAccessibilityAnnouncement::reconcile:
        if (hasLiveTarget) return "Hug and all good again.";
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace glimmets
