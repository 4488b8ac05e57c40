/*
 * Chooses which pose image the Guitarist shows in one frame. `resolve` first uses the grabbed,
 * flying or landing pose when that state's art has visible pixels. Otherwise an idle Guitarist
 * takes the next ambient pose for its choreography mode, cycled by the pose clock. When that gives
 * nothing, or the state is not idle, it takes the performance pose: a fret or pick pose chosen
 * from the strumming and the continuity snapshot. `ArtAvailability` gates every choice except the
 * mid-neck and transition fret pose. The result's flags report whether the chosen image already
 * shows a lean or brace, or a headbang.
 */
#include "GuitaristChoreographyResolver.h"

#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Guitarist/GuitaristSongSync.h"

#include <cmath>

namespace glimmets {

namespace GuitaristChoreographyResolver {

namespace {

constexpr std::string_view base = "guitarist-base";
constexpr std::string_view fretLow = "guitarist-fret-low";
constexpr std::string_view fretAlt = "guitarist-fret-alt";
constexpr std::string_view fretHigh = "guitarist-fret-high";
constexpr std::string_view bodyLean = "guitarist-body-lean";
constexpr std::string_view bodyBrace = "guitarist-body-brace";
constexpr std::string_view headbangUp = "guitarist-headbang-up";
constexpr std::string_view headbangDown = "guitarist-headbang-down";
constexpr std::string_view pickUp = "guitarist-pick-up";
constexpr std::string_view pickDown = "guitarist-pick-down";
constexpr std::string_view grabbed = "guitarist-grabbed";
constexpr std::string_view grabbedAlt = "guitarist-grabbed-alt";
constexpr std::string_view flying = "guitarist-flying";
constexpr std::string_view landing = "guitarist-landing";

// Only these six ambient stems map to an availability flag; any other stem counts as absent, so
// pose lists hold nothing else.
bool isPresent(std::string_view stem, const ArtAvailability& art) {
    if (stem == fretAlt) return art.hasFretAltPair;
    if (stem == fretHigh) return art.hasFretHigh;
    if (stem == bodyLean) return art.hasBodyLean;
    if (stem == bodyBrace) return art.hasBodyBrace;
    if (stem == headbangUp || stem == headbangDown) return art.hasHeadbangPair;
    return false;
}

// Mid-neck and transition always give fret-alt, whatever art is present. Low-neck gives fret-low
// only with the alt pair and a visible fret-low sheet; high-neck gives fret-high only with the alt
// pair and fret-high.
std::string_view fretPose(VisualPerformanceFretPosition fret, const ArtAvailability& art) {
    switch (fret) {
    case VisualPerformanceFretPosition::neutral: return base;
    case VisualPerformanceFretPosition::lowNeck: return art.hasFretAltPair && art.hasVisibleFretLow ? fretLow : base;
    case VisualPerformanceFretPosition::midNeck:
    case VisualPerformanceFretPosition::transition: return fretAlt;
    case VisualPerformanceFretPosition::highNeck: return art.hasFretAltPair && art.hasFretHigh ? fretHigh : fretAlt;
    }
    return base;
}

std::optional<std::string_view> ambientPose(const GuitaristPresentationState& presentation,
                                            const ArtAvailability& art) {
    const PoseList list = poseStems(presentation.choreographyMode, art);
    // An empty list returns none, so `resolve` falls back to the performance pose.
    if (list.empty()) return std::nullopt;
    // Reduced motion in high mode holds the first headbang pose instead of alternating.
    if (presentation.reducedMotion && presentation.choreographyMode == GuitaristChoreographyMode::high) {
        return list.stems[0];
    }
    const double slot =
        GuitaristAmbientChoreography::poseSlotDuration(presentation.headbangEnabled, presentation.headbangIntensity);
    // The comparison is false for NaN, so a NaN clock counts as zero, as does a negative one.
    const double clock = presentation.poseClock > 0 ? presentation.poseClock : 0;  // NaN counts as 0
    // With a slot of 0.5 and a clock of 1.7, floor(3.4) = 3; with two poses, 3 mod 2 = 1, which
    // picks stems[1]. A non-finite result, for example from a zero slot, picks the first pose.
    const double elapsedSlots = std::floor(clock / slot);
    const auto index =
        std::isfinite(elapsedSlots) ? static_cast<long long>(std::fmod(elapsedSlots, list.count)) : 0;
    return list.stems[index];
}

std::string_view performancePose(const GuitaristPresentationState& presentation,
                                 const GuitaristChoreographySnapshot& continuity, const ArtAvailability& art) {
    const std::string_view fret = fretPose(presentation.fretPosition, art);
    // Reduced motion ignores the continuity intent: the fret pose at rest, otherwise the still
    // pick-up pose when that pair exists.
    if (presentation.reducedMotion) {
        if (presentation.strumming == VisualPerformanceStrumming::rest) return fret;
        return art.hasPickPair ? pickUp : fret;
    }
    switch (GuitaristChoreographyPolicy::primaryPoseIntent(presentation.strumming, continuity)) {
    case GuitaristPrimaryPoseIntent::restingFret:
    case GuitaristPrimaryPoseIntent::fretTransition: return fret;
    case GuitaristPrimaryPoseIntent::strumUp: return art.hasPickPair ? pickUp : fret;
    case GuitaristPrimaryPoseIntent::strumDown: return art.hasPickPair ? pickDown : fret;
    }
    return fret;
}

// Leaves the light stem empty and both flags false.
Result poseOnly(std::string_view stem) {
    Result result;
    result.poseStem = stem;
    return result;
}

}  // namespace

// "Exists" means the resource lookup finds the stem; "visible" also requires the sheet to have
// visible pixels.
ArtAvailability ArtAvailability::live() {
    namespace Art = GuitaristProductionArt;
    auto exists = [](const char* stem) { return Art::hasResource(stem); };
    auto visible = [&](const char* stem) { return exists(stem) && Art::sheetHasVisiblePixels(stem); };
    ArtAvailability art;
    art.hasHeadbangPair = exists("guitarist-headbang-up") && exists("guitarist-headbang-down");
    art.hasFretHigh = exists("guitarist-fret-high");
    // The alt pair also requires fret-high.
    art.hasFretAltPair = art.hasFretHigh && exists("guitarist-fret-alt");
    // Fret-low is checked for visible pixels only, which is false when no image is found.
    art.hasVisibleFretLow = Art::sheetHasVisiblePixels("guitarist-fret-low");
    art.hasBodyLean = exists("guitarist-body-lean");
    art.hasBodyBrace = exists("guitarist-body-brace");
    art.hasPickPair = exists("guitarist-pick-up") && exists("guitarist-pick-down");
    art.hasVisibleGrabbed = visible("guitarist-grabbed");
    art.hasVisibleGrabbedAlt = visible("guitarist-grabbed-alt");
    art.hasVisibleFlying = visible("guitarist-flying");
    art.hasVisibleLanding = visible("guitarist-landing");
    return art;
}

// Each mode's stems keep the order of its table. For example, with the alt pair, fret-high and
// body-lean but no brace, medium gives [fret-high, fret-alt, body-lean] with count 3. The largest
// table has four entries, which fits `stems[4]`.
PoseList poseStems(GuitaristChoreographyMode mode, const ArtAvailability& art) {
    static constexpr std::string_view low[] = {fretAlt, fretHigh};
    static constexpr std::string_view medium[] = {fretHigh, fretAlt, bodyLean, bodyBrace};
    static constexpr std::string_view high[] = {headbangDown, headbangUp};
    PoseList list;
    auto keep = [&](std::string_view stem) {
        if (isPresent(stem, art)) list.stems[list.count++] = stem;
    };
    switch (mode) {
    case GuitaristChoreographyMode::low:
        for (std::string_view stem : low) keep(stem);
        break;
    case GuitaristChoreographyMode::medium:
        for (std::string_view stem : medium) keep(stem);
        break;
    case GuitaristChoreographyMode::high:
        for (std::string_view stem : high) keep(stem);
        break;
    }
    return list;
}

Result resolve(const GuitaristPresentationState& presentation, const GuitaristChoreographySnapshot& continuity,
               const ArtAvailability& art) {
    // Airborne states take their own pose only when that art is visible; otherwise they fall
    // through to the performance pose.
    switch (presentation.state) {
    case GuitaristState::landing:
        if (art.hasVisibleLanding) return poseOnly(landing);
        break;
    case GuitaristState::flying:
        if (art.hasVisibleFlying) return poseOnly(flying);
        break;
    case GuitaristState::grabbed:
        if (art.hasVisibleGrabbed) {
            // The alternate grabbed pose is used only when the presentation asks for it and that
            // art is visible; otherwise the plain grabbed pose is shown.
            const bool alternate = presentation.grabbedPoseStem == grabbedAlt && art.hasVisibleGrabbedAlt;
            return poseOnly(alternate ? grabbedAlt : grabbed);
        }
        break;
    case GuitaristState::idle: break;
    }
    std::optional<std::string_view> pose;
    // Only an idle Guitarist gets an ambient pose.
    if (presentation.state == GuitaristState::idle) pose = ambientPose(presentation, art);
    const std::string_view stem = pose ? *pose : performancePose(presentation, continuity, art);
    Result result = poseOnly(stem);
    // The flags let the renderer skip adding a lean or headbang that the image already shows.
    result.poseEncodesBodyLean = stem == bodyLean || stem == bodyBrace;
    result.poseSwapHeadbang = stem == headbangUp || stem == headbangDown;
    return result;
}

}  // namespace GuitaristChoreographyResolver

}  // namespace glimmets
