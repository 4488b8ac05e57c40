#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// The sounds of the sandal gag and the beats assistive technology announces; raw values are the case
// names, and building from a raw value accepts exactly those.
enum class AbuelaSandalAudioCue : std::uint8_t { windUp, nearMiss, cartoonImpact, ownerCatch, cancelled };
enum class AbuelaSandalAccessibilityAnnouncement : std::uint8_t { windUp, nearMiss, cartoonBonk, ownerCatch, reconcile };

namespace AbuelaSandalAudioCues {
inline constexpr AbuelaSandalAudioCue allCases[] = {AbuelaSandalAudioCue::windUp, AbuelaSandalAudioCue::nearMiss,
                                                    AbuelaSandalAudioCue::cartoonImpact, AbuelaSandalAudioCue::ownerCatch,
                                                    AbuelaSandalAudioCue::cancelled};
std::string_view rawValue(AbuelaSandalAudioCue cue);
std::optional<AbuelaSandalAudioCue> fromRawValue(std::string_view raw);
std::string_view resourceStem(AbuelaSandalAudioCue cue);
}  // namespace AbuelaSandalAudioCues

namespace AbuelaSandalAccessibilityAnnouncements {
inline constexpr AbuelaSandalAccessibilityAnnouncement allCases[] = {
    AbuelaSandalAccessibilityAnnouncement::windUp, AbuelaSandalAccessibilityAnnouncement::nearMiss,
    AbuelaSandalAccessibilityAnnouncement::cartoonBonk, AbuelaSandalAccessibilityAnnouncement::ownerCatch,
    AbuelaSandalAccessibilityAnnouncement::reconcile};
std::string_view rawValue(AbuelaSandalAccessibilityAnnouncement announcement);
std::optional<AbuelaSandalAccessibilityAnnouncement> fromRawValue(std::string_view raw);
}  // namespace AbuelaSandalAccessibilityAnnouncements

namespace AbuelaSandalImpactLatch {
// The bonk sounds once per throw: on the first contact.
inline bool shouldEmitCartoonImpact(bool contactOccurred, bool alreadySawContact) {
    return contactOccurred && !alreadySawContact;
}
}  // namespace AbuelaSandalImpactLatch

namespace AbuelaSandalAudioGate {
// Nothing with sound off; a throw at nobody has no near miss and no bonk.
bool shouldPlay(AbuelaSandalAudioCue cue, bool soundEnabled, bool contactOccurred, bool alreadySawContact,
                bool hasLiveTarget);
}  // namespace AbuelaSandalAudioGate

}  // namespace glimmets
