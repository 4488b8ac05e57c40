/*
 * Answers which Astronomer art stems exist and which one a state shows. Listing and existence
 * checks use the bundled PNG module when the caller passes empty functions, so a caller can inject
 * its own. The state helpers map states onto the prefix and single-image tables declared with
 * them.
 */
#include "Characters/Astronomer/AstronomerArtResources.h"

#include "Runtime/Rendering/ModulePNG.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace glimmets::AstronomerArtResources {

std::vector<std::string> resourceNames(const PrefixLister& framesOf) {
    const PrefixLister list = framesOf ? framesOf : [](std::string_view p) { return ModulePNG::resourceNames(p); };
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    auto add = [&](std::string name) {
        // insert reports false for a stem already seen, so a repeated stem keeps its first
        // position and appears once.
        if (seen.insert(name).second) names.push_back(std::move(name));
    };
    for (auto single : singleImages) add(std::string(single));
    for (auto prefix : animationPrefixes) {
        for (auto& frame : list(prefix)) add(std::move(frame));
    }
    return names;
}

bool assetsAvailable(const Resolver& resolves) {
    const Resolver has = resolves ? resolves : [](const std::string& stem) { return ModulePNG::url(stem).has_value(); };
    for (auto single : singleImages) {
        if (!has(std::string(single))) return false;
    }
    for (auto prefix : animationPrefixes) {
        // Only frames 00 and 01 are checked, so a loop with two or more frames counts as available
        // even if later frames are missing.
        for (const char* number : {"00", "01"}) {
            if (!has(std::string(prefix) + number)) return false;
        }
    }
    return true;
}

std::optional<std::string_view> loopPrefix(AstronomerState state) {
    using S = AstronomerState;
    switch (state) {
    case S::wandering:
    case S::returningToTelescope: return animationPrefixes[0];
    case S::aligningTelescope: return animationPrefixes[1];
    case S::observing: return animationPrefixes[2];
    case S::notingObservation: return animationPrefixes[3];
    case S::excited: return animationPrefixes[4];
    case S::drowsy: return animationPrefixes[5];
    case S::waking: return animationPrefixes[6];
    default: return std::nullopt;
    }
}

std::string_view singleImage(AstronomerState state, bool eyesClosed) {
    using S = AstronomerState;
    switch (state) {
    case S::sleepingAtTelescope: return "astronomer-sleeping";
    case S::grabbed: return "astronomer-grabbed";
    case S::flying: return "astronomer-flying";
    case S::landing: return "astronomer-landing";
    default: return eyesClosed ? "astronomer-idle-blink" : idleStem;
    }
}

int loopFrameIndex(double phase, std::size_t count) {
    if (count == 0) return 0;
    const double p = std::isfinite(phase) ? std::max(phase, 0.0) : 0;
    // At 4 frames a second, phase 1.3 gives floor(5.2) = 5, and with a 4-frame walk loop 5 mod 4 =
    // 1, the second frame.
    const double frame = std::floor(p * 4);
    return static_cast<int>(std::fmod(frame, static_cast<double>(count)));
}

bool isTelescopeState(AstronomerState state) {
    using S = AstronomerState;
    // Relies on the enum's declaration order, so every state declared from aligningTelescope
    // through waking counts, and a state inserted between them would count too.
    return state >= S::aligningTelescope && state <= S::waking;
}

}  // namespace glimmets::AstronomerArtResources
