/*
 * Picks the image name for a Ghost state and places the detached sheet. The main art plays
 * numbered frame sequences where they exist, otherwise a single pose. The felt art uses single
 * poses only and falls back to its idle pose. The layout helpers scale a full offset and rotation
 * by a progress clamped to 0–1.
 */
#include "Characters/Ghost/GhostArtSheet.h"

#include "Rendering/GlimmetSequentialFrames.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace GhostArtSheet {

namespace {

using Exists = std::function<bool(const std::string&)>;

// Finds the contiguous numbered frames for the stem, up to maxSequenceIndex, and picks the one at
// progress. When none exist, it returns the fallback without checking that it exists.
std::string sequenceOr(const std::string& stem, double progress, const std::string& fallback, const Exists& exists) {
    const auto frames = GlimmetSequentialFrames::contiguousIdentifiers(stem, exists, maxSequenceIndex);
    if (frames.empty()) return fallback;
    return frames[static_cast<std::size_t>(
        GlimmetSequentialFrames::frameIndex(progress, static_cast<int>(frames.size())))];
}

// Looping hover frames follow hoverPhase, while one-shot beats follow the authored progress.
// sheetLifting and skeletonRevealed both show the revealed skeleton pose, with no sequence tried.
std::string sheetLook(GhostState state, double hoverPhase, double progress, const Exists& exists) {
    const std::string idle = "ghost-idle";
    switch (state) {
    case GhostState::sheetedIdle: return sequenceOr("ghost-hover", hoverPhase, idle, exists);
    case GhostState::sheetedBlink: return sequenceOr("ghost-idle-blink", progress, idle, exists);
    case GhostState::sheetedShiver: return sequenceOr("ghost-shiver", progress, idle, exists);
    case GhostState::sheetedBoo: return sequenceOr("ghost-boo", progress, idle, exists);
    case GhostState::revealStarting: return sequenceOr("ghost-reveal-start", progress, idle, exists);
    case GhostState::sheetLifting:
    case GhostState::skeletonRevealed: return "ghost-skeleton-revealed";
    case GhostState::skeletonStunned: return "ghost-skeleton-stunned";
    case GhostState::skeletonRattle:
        return sequenceOr("ghost-skeleton-rattle", progress, "ghost-skeleton-stunned", exists);
    case GhostState::sheetReturning:
        return exists("ghost-sheet-returning") ? "ghost-sheet-returning" : "ghost-skeleton-revealed";
    case GhostState::redraping: return exists("ghost-redraped") ? "ghost-redraped" : idle;
    case GhostState::grabbed: return "ghost-grabbed";
    case GhostState::flying: return "ghost-flying";
    case GhostState::landing: return "ghost-landing";
    }
    return idle;
}

// For example, flying asks for "felt-ghost-flying". If that is missing but the idle pose exists,
// idle is used. If neither exists, the flying name is returned anyway, and idle itself is returned
// without any check.
std::string feltLook(GhostState state, const Exists& exists) {
    const std::string idle = "felt-ghost-idle";
    std::string candidate = idle;
    switch (state) {
    case GhostState::sheetedBlink: candidate = "felt-ghost-idle-blink"; break;
    case GhostState::grabbed: candidate = "felt-ghost-grabbed"; break;
    case GhostState::flying: candidate = "felt-ghost-flying"; break;
    case GhostState::landing: candidate = "felt-ghost-landing"; break;
    default: break;
    }
    if (candidate == idle || exists(candidate)) return candidate;
    return exists(idle) ? idle : candidate;
}

}  // namespace

std::string displayAssetName(GhostState state, GlimmetArtVariant variant, double hoverPhase, double authoredProgress,
                             const Exists& poseExists) {
    // The variant alone picks the art set, and the felt set ignores both hoverPhase and progress.
    if (variant == GlimmetArtVariant::alternate) return feltLook(state, poseExists);
    return sheetLook(state, hoverPhase, authoredProgress, poseExists);
}

}  // namespace GhostArtSheet

namespace GhostDetachedSheetLayout {

DesktopRect bodyRect(DesktopRect rect) { return {rect.x, rect.y, rect.width, rect.height * bodyHeightFraction}; }

// NaN becomes 0 and other values are clamped, so 1.4 becomes 1 and -0.2 becomes 0.
double clampedProgress(double progress) { return std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0); }

// For example, a progress of 0.5 moves the sheet half of fullOffset.
DesktopPoint offset(double progress) { return fullOffset * clampedProgress(progress); }

double rotationRadians(double progress) { return fullRotationRadians * clampedProgress(progress); }

// The overlay shows only once the lift has begun and the state is one that shows the skeleton.
bool overlayIsVisible(double progress, GhostState state) { return progress > 0 && GhostStates::showsSkeleton(state); }

}  // namespace GhostDetachedSheetLayout

}  // namespace glimmets
