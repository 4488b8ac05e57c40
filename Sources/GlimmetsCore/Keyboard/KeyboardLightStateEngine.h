#pragma once

#include "KeyboardInputCoalescer.h"
#include "KeyboardKeyID.h"
#include "KeyboardSemanticInput.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace glimmets {

enum class KeyboardHighlightPhase : std::uint8_t { idle, pressed, held, released };

// The colour a lit key is drawn in. Stored by a raw text equal to the case name.
enum class KeyboardLightPresentationRole : std::uint8_t {
    neutral,
    pressed,
    held,
    repeatAccent,
    releaseFade,
    specialAccent,
};

inline constexpr std::array<KeyboardLightPresentationRole, 6> allKeyboardLightPresentationRoles{
    KeyboardLightPresentationRole::neutral,      KeyboardLightPresentationRole::pressed,
    KeyboardLightPresentationRole::held,         KeyboardLightPresentationRole::repeatAccent,
    KeyboardLightPresentationRole::releaseFade,  KeyboardLightPresentationRole::specialAccent,
};

std::string_view toString(KeyboardLightPresentationRole role);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardLightPresentationRole> keyboardLightPresentationRoleFromString(std::string_view raw);

// How one key is lit.
class KeyboardHighlight {
public:
    // The intensity is clamped into 0...1; a value that is not a number becomes 0.
    KeyboardHighlight(double intensity, KeyboardHighlightPhase phase,
                      std::optional<std::string> colorRole = std::nullopt);

    double intensity() const { return intensity_; }
    KeyboardHighlightPhase phase() const { return phase_; }
    // One of the raw texts of KeyboardLightPresentationRole.
    const std::optional<std::string>& colorRole() const { return colorRole_; }

    bool operator==(const KeyboardHighlight&) const = default;

private:
    double intensity_ = 0;
    KeyboardHighlightPhase phase_ = KeyboardHighlightPhase::idle;
    std::optional<std::string> colorRole_;
};

// The key lights the stage draws: a highlight per lit key and one glow for the whole board.
struct KeyboardPresentationSnapshot {
    std::unordered_map<KeyboardKeyID, KeyboardHighlight> highlights;  // a key without an entry is unlit
    double boardIntensity = 0;

    static const KeyboardPresentationSnapshot empty;

    // The key's highlight, or none when it is unlit.
    std::optional<KeyboardHighlight> operator[](const KeyboardKeyID& keyID) const;
    void set(KeyboardHighlight highlight, const KeyboardKeyID& keyID);
    void clear(const KeyboardKeyID& keyID);
    // No highlights, no board glow.
    void clear();
    bool isEmpty() const { return highlights.empty() && !(boardIntensity > 0); }
    std::size_t count() const { return highlights.size(); }

    bool operator==(const KeyboardPresentationSnapshot&) const = default;
};
inline const KeyboardPresentationSnapshot KeyboardPresentationSnapshot::empty{};

// Turns each presentation intent into key lights: held keys glow, the key just struck glows brightest (in
// an accent while it repeats), a released key fades out over releaseFadeDuration. Activity without key
// identity lights the whole board instead. Times are seconds on the intent's clock. A value owned by one
// caller, with no lock.
class KeyboardLightStateEngine {
public:
    static constexpr double releaseFadeDuration = 0.15;
    static constexpr std::size_t maxFadingKeyCount = 16;

    KeyboardLightStateEngine() = default;

    // The new snapshot, also kept as lastSnapshot().
    const KeyboardPresentationSnapshot& apply(const KeyboardInputPresentationIntent& intent, double at);
    // Advances the fades; the current snapshot.
    const KeyboardPresentationSnapshot& tick(double at);
    // As a new engine.
    void reset();

    // The snapshot of an intent without any history: the board glow for activity, the held keys otherwise.
    static KeyboardPresentationSnapshot mapImmediate(const KeyboardInputPresentationIntent& intent);
    static double boardIntensity(KeyboardSemanticActivityIntensityTier tier);

    const KeyboardPresentationSnapshot& lastSnapshot() const { return lastSnapshot_; }
    const std::unordered_map<KeyboardKeyID, double>& fadingReleaseTimes() const { return fadingReleaseTimes_; }
    const std::unordered_set<KeyboardKeyID>& previousPressed() const { return previousPressed_; }
    const std::optional<KeyboardKeyID>& lastLatestTarget() const { return lastLatestTarget_; }
    bool lastReinforceHeld() const { return lastReinforceHeld_; }
    const std::optional<KeyboardSemanticInputGeneration>& lastGeneration() const { return lastGeneration_; }

    bool operator==(const KeyboardLightStateEngine&) const = default;

private:
    void pruneFades(double at);
    void rebuildExactSnapshot(double at);

    KeyboardPresentationSnapshot lastSnapshot_;
    std::unordered_map<KeyboardKeyID, double> fadingReleaseTimes_;  // key, time of its release
    std::unordered_set<KeyboardKeyID> previousPressed_;
    std::optional<KeyboardKeyID> lastLatestTarget_;
    bool lastReinforceHeld_ = false;
    std::optional<KeyboardSemanticInputGeneration> lastGeneration_;
};

}  // namespace glimmets
