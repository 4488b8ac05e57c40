/*
 * Builds a species' art names by appending a fixed suffix to the species id. Numbered frames get a
 * two-digit "-NN" tail. The two one-shot clips are assembled from these same builders. Because
 * resourceNames and the clips share the builders, changing a suffix here also renames the frames
 * the clips ask for.
 */
#include "Characters/PawsUp/PawsUpArt.h"

#include <cstdio>

namespace glimmets::PawsUpArt {

namespace {

std::string named(std::string_view speciesId, std::string_view suffix) {
    std::string name(speciesId);
    name += suffix;
    return name;
}

// "<species><suffix>-NN", the index two digits wide.
std::string numbered(std::string_view speciesId, std::string_view suffix, int index) {
    // The buffer holds the dash, any int's digits and the terminator, and snprintf never writes
    // past it. Index 1 gives "-01", so knockName("marmalade", 1) is "marmalade-knock-01".
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%02d", index);
    return named(speciesId, suffix) + digits;
}

}  // namespace

std::string idleName(std::string_view s) { return named(s, "-idle"); }
std::string idleBlinkName(std::string_view s) { return named(s, "-idle-blink"); }
std::string idleBlinkFrameName(std::string_view s, int index) { return numbered(s, "-idle-blink", index); }
std::string grabbedName(std::string_view s) { return named(s, "-grabbed"); }
std::string grabbedUpName(std::string_view s) { return named(s, "-grabbed-up"); }
std::string grabbedDownName(std::string_view s) { return named(s, "-grabbed-down"); }
std::string flyingName(std::string_view s) { return named(s, "-flying"); }
std::string landingName(std::string_view s) { return named(s, "-landing"); }
std::string knockName(std::string_view s, int index) { return numbered(s, "-knock", index); }
std::string attentionName(std::string_view s) { return named(s, "-attention"); }
std::string depthAwayName(std::string_view s, int index) { return numbered(s, "-depth-away", index); }
std::string depthReturnName(std::string_view s, int index) { return numbered(s, "-depth-return", index); }
std::string collectionIconName(std::string_view s) { return named(s, "-collection-icon"); }

// Only the frames the clips and the model ask for are listed: blink 00 and 02, knock 00 and 01,
// and depth frame 00 of each direction.
std::vector<std::string> resourceNames(std::string_view s) {
    return {idleName(s),        idleBlinkName(s),        idleBlinkFrameName(s, 0), idleBlinkFrameName(s, 2),
            grabbedName(s),     grabbedUpName(s),        grabbedDownName(s),       flyingName(s),
            landingName(s),     knockName(s, 0),         knockName(s, 1),          attentionName(s),
            depthAwayName(s, 0), depthReturnName(s, 0), collectionIconName(s)};
}

// Five frames at framesPerSecond: at 10 fps the double blink runs 0.5 s and then shows the idle
// pose.
GlimmetAnimationClip doubleBlinkClip(std::string_view s, double framesPerSecond) {
    const std::string open = idleBlinkFrameName(s, 0);
    const std::string closed = idleBlinkFrameName(s, 2);
    return {.id = {std::string(doubleBlinkClipID)},
            .frames = {open, closed, open, closed, open},
            .framesPerSecond = framesPerSecond,
            .playback = GlimmetAnimationPlaybackMode::once,
            .fallbackFrameID = idleName(s)};
}

// A frame duration below 0.001 s (zero, negative or NaN) is raised to 0.001, which caps the rate
// at 1000 fps. At 0.09 s the rate is about 11.1 fps, and the four frames take 0.36 s.
GlimmetAnimationClip knockClip(std::string_view s, double frameDuration) {
    const std::string away = knockName(s, 0);
    const std::string contact = knockName(s, 1);
    return {.id = {std::string(knockClipID)},
            .frames = {away, contact, away, contact},
            .framesPerSecond = 1 / (frameDuration >= 0.001 ? frameDuration : 0.001),
            .playback = GlimmetAnimationPlaybackMode::once,
            .fallbackFrameID = idleName(s)};
}

}  // namespace glimmets::PawsUpArt
