/*
 * Builds Marmalade's frame-id lists and clips into function-local statics. Each is made once on
 * its first call, and the returned references stay valid for the rest of the program. Every id is
 * the resource stem plus a suffix, and numbered families count from 00. Clips copy the lists when
 * they are made, and makeResourceMap walks all five lists, mapping each id to itself.
 */
#include "Characters/PetsMarmalade/PetAnimationClips.h"

#include "Catalog/PetsMarmaladeIdentity.h"

#include <cstdio>
#include <stdexcept>
#include <variant>

namespace glimmets::PetAnimationClips {

namespace {

// Appends the suffix to the cat's resource stem, as with "-idle-00".
std::string frame(const char* suffix) { return std::string(PetsMarmaladeIdentity::resourceStem) + suffix; }

// numbered("walk", 6) gives the suffixes "-walk-00" to "-walk-05". %02d pads only single digits,
// and snprintf truncates anything longer than the 32-byte buffer.
std::vector<std::string> numbered(const char* family, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "-%s-%02d", family, i);
        ids.push_back(frame(suffix));
    }
    return ids;
}

// Copies the frame list into the clip.
GlimmetAnimationClip clip(const GlimmetAnimationClipID& id, const std::vector<std::string>& frames, double fps,
                          GlimmetAnimationPlaybackMode playback, const std::string& fallback) {
    return {.id = id, .frames = frames, .framesPerSecond = fps, .playback = playback, .fallbackFrameID = fallback};
}

}  // namespace

// Each id is a static local, constructed once on first call with thread-safe initialisation, so
// callers may keep the reference.
const GlimmetAnimationClipID& walkID() {
    static const GlimmetAnimationClipID id{"pets-marmalade.walk"};
    return id;
}
const GlimmetAnimationClipID& idleID() {
    static const GlimmetAnimationClipID id{"pets-marmalade.idle"};
    return id;
}
const GlimmetAnimationClipID& blinkID() {
    static const GlimmetAnimationClipID id{"pets-marmalade.blink"};
    return id;
}
const GlimmetAnimationClipID& landID() {
    static const GlimmetAnimationClipID id{"pets-marmalade.land"};
    return id;
}
const GlimmetAnimationClipID& personalityID() {
    static const GlimmetAnimationClipID id{"pets-marmalade.personality"};
    return id;
}

// Six walk frames at walkFPS 10 make one loop of 0.6 s.
const std::vector<std::string>& walkFrameIDs() {
    static const std::vector<std::string> ids = numbered("walk", 6);
    return ids;
}
const std::vector<std::string>& idleFrameIDs() {
    static const std::vector<std::string> ids{frame("-idle-00")};
    return ids;
}
// Four blink frames at 12 fps last 4/12 ≈ 0.33 s, which PetModel also uses as the length of a
// click blink.
const std::vector<std::string>& blinkFrameIDs() {
    static const std::vector<std::string> ids = numbered("blink", 4);
    return ids;
}
const std::vector<std::string>& landFrameIDs() {
    // Numbered 01: the family has no frame 00.
    static const std::vector<std::string> ids{frame("-land-01")};
    return ids;
}
const std::vector<std::string>& personalityFrameIDs() {
    static const std::vector<std::string> ids{
        frame("-personality-loaf"),       frame("-personality-groom"),        frame("-personality-stretch"),
        frame("-personality-side-eye"), frame("-personality-pounce-ready"), frame("-personality-paw-tap")};
    return ids;
}

// The looping walk and idle clips fall back to their own first frame; every one-shot clip falls
// back to the idle frame.
const GlimmetAnimationClip& walk() {
    static const GlimmetAnimationClip c =
        clip(walkID(), walkFrameIDs(), walkFPS, GlimmetAnimationPlaybackMode::loop, walkFrameIDs().front());
    return c;
}
const GlimmetAnimationClip& idle() {
    static const GlimmetAnimationClip c =
        clip(idleID(), idleFrameIDs(), idleFPS, GlimmetAnimationPlaybackMode::loop, idleFrameIDs().front());
    return c;
}
const GlimmetAnimationClip& blink() {
    static const GlimmetAnimationClip c =
        clip(blinkID(), blinkFrameIDs(), blinkFPS, GlimmetAnimationPlaybackMode::once, idleFrameIDs().front());
    return c;
}
const GlimmetAnimationClip& land() {
    static const GlimmetAnimationClip c =
        clip(landID(), landFrameIDs(), landFPS, GlimmetAnimationPlaybackMode::once, idleFrameIDs().front());
    return c;
}
// Six poses at 2/3 fps hold 1.5 s each, 9 s for the whole routine.
const GlimmetAnimationClip& personality() {
    static const GlimmetAnimationClip c = clip(personalityID(), personalityFrameIDs(), personalityFPS,
                                               GlimmetAnimationPlaybackMode::once, idleFrameIDs().front());
    return c;
}

// Collects 6 + 1 + 4 + 1 + 6 = 18 entries, each keyed by its own id. Anything other than a map
// from make throws.
GlimmetAnimationResourceMap makeResourceMap() {
    std::vector<GlimmetAnimationResourceMap::Entry> entries;
    for (const auto* family : {&walkFrameIDs(), &idleFrameIDs(), &blinkFrameIDs(), &landFrameIDs(), &personalityFrameIDs()}) {
        for (const std::string& id : *family) entries.emplace_back(id, id);
    }
    auto made = GlimmetAnimationResourceMap::make(entries);
    if (auto* map = std::get_if<GlimmetAnimationResourceMap>(&made)) return std::move(*map);
    throw std::invalid_argument("the cat's frame ids do not make a resource map");
}

}  // namespace glimmets::PetAnimationClips
