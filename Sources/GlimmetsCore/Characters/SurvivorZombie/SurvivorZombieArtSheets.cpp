/*
 * Builds survivor and zombie sprite stems from a profile stem, an optional "-alt" marker, and
 * either a fixed pose suffix or "-" plus a state word. Each state maps to at most one family word
 * and at most one fixed suffix. A family accessor returns a name only when the state's word
 * belongs to the family asked for. displayAssetName asks the loader in order: the fixed pose, then
 * the family pose, then the base, and for an alternate the original base. Both creature kinds are
 * instantiated here, matching the header's extern declarations.
 */
#include "SurvivorZombieArtSheets.h"

#include <vector>

namespace glimmets {

namespace {

enum class PoseFamily { solo, pair, combat, outcome };

struct FamilyWord {
    PoseFamily family;
    std::string_view word;
};

std::string variantBase(std::string_view profileStem, GlimmetArtVariant variant) {
    std::string base(profileStem);
    // Only alternate adds the marker. Example: scout alternate gives "survivor-scout-alt", and any
    // other variant gives "survivor-scout".
    if (variant == GlimmetArtVariant::alternate) base += "-alt";
    return base;
}

std::string joined(const std::string& base, std::string_view suffix) { return base + std::string(suffix); }

std::optional<std::string> familyName(const std::string& base, std::optional<FamilyWord> word, PoseFamily family) {
    // Example: state point gives {pair, "point"}. Asking for pair returns "survivor-scout-point",
    // and asking for solo returns none.
    if (!word || word->family != family) return std::nullopt;
    return joined(base, "-") + std::string(word->word);
}

// The candidates in order, then the fallback when none exists.
std::string chooseDisplayStem(std::string_view profileStem, GlimmetArtVariant variant,
                              std::optional<std::string_view> fixedPoseSuffix, std::optional<FamilyWord> word,
                              const GlimmetPoseExists& poseExists) {
    const std::string base = variantBase(profileStem, variant);
    // A fixed suffix and a family word can both apply, and the fixed pose then comes first. The
    // base is always the last candidate.
    std::vector<std::string> candidates;
    if (fixedPoseSuffix) candidates.push_back(joined(base, *fixedPoseSuffix));
    if (word) candidates.push_back(joined(base, "-") + std::string(word->word));
    candidates.push_back(base);
    // An empty poseExists counts as no image found, so the result falls through to the base.
    const auto exists = [&](const std::string& stem) { return poseExists && poseExists(stem); };
    for (const auto& candidate : candidates) {
        if (exists(candidate)) return candidate;
    }
    // Example: an alternate scout in alert with only "survivor-scout" on disk. Both
    // "survivor-scout-alt-startled" and "survivor-scout-alt" fail (alert has no family word), so
    // "survivor-scout" is returned. The original's own poses are not tried.
    if (variant == GlimmetArtVariant::alternate) {
        std::string originalBase = variantBase(profileStem, GlimmetArtVariant::original);
        if (exists(originalBase)) return originalBase;
    }
    // Returned even when the loader reported it missing.
    return base;
}

std::string_view profileStem(SurvivorProfile profile) {
    // Any profile other than scout gets the scrapper stem. The zombie overload likewise gives
    // rusher to any profile other than shambler.
    return profile == SurvivorProfile::scout ? "survivor-scout" : "survivor-scrapper";
}

std::string_view profileStem(ZombieProfile profile) {
    return profile == ZombieProfile::shambler ? "zombie-shambler" : "zombie-rusher";
}

std::optional<FamilyWord> familyWord(SurvivorState state) {
    using enum SurvivorState;
    // The words are the literal stem text and can differ from the state name (windup gives
    // "bat-windup"). States not listed here, such as idle, patrol, strike or victory, have no
    // family pose.
    switch (state) {
        case lookout: return FamilyWord{PoseFamily::solo, "lookout"};
        case crouchScan: return FamilyWord{PoseFamily::solo, "crouch-scan"};
        case batCheck: return FamilyWord{PoseFamily::solo, "bat-check"};
        case batTap: return FamilyWord{PoseFamily::solo, "bat-tap"};
        case practiceSwing: return FamilyWord{PoseFamily::solo, "practice-swing"};
        case batShoulder: return FamilyWord{PoseFamily::solo, "bat-shoulder"};
        case point: return FamilyWord{PoseFamily::pair, "point"};
        case ready: return FamilyWord{PoseFamily::pair, "ready"};
        case relax: return FamilyWord{PoseFamily::pair, "relax"};
        case wave: return FamilyWord{PoseFamily::pair, "wave"};
        case nod: return FamilyWord{PoseFamily::pair, "nod"};
        case backWatch: return FamilyWord{PoseFamily::pair, "backwatch"};
        case combatReady: return FamilyWord{PoseFamily::combat, "combat-ready"};
        case windup: return FamilyWord{PoseFamily::combat, "bat-windup"};
        case swing: return FamilyWord{PoseFamily::combat, "bat-swing"};
        case hit: return FamilyWord{PoseFamily::combat, "hit"};
        case downed: return FamilyWord{PoseFamily::outcome, "downed"};
        case turning: return FamilyWord{PoseFamily::outcome, "turning"};
        default: return std::nullopt;
    }
}

std::optional<FamilyWord> familyWord(ZombieState state) {
    using enum ZombieState;
    // gettingUp and burstRun are in the solo family, while falling and rising are in the outcome
    // family.
    switch (state) {
        case sway: return FamilyWord{PoseFamily::solo, "sway"};
        case sniff: return FamilyWord{PoseFamily::solo, "sniff"};
        case stumble: return FamilyWord{PoseFamily::solo, "stumble"};
        case gettingUp: return FamilyWord{PoseFamily::solo, "get-up"};
        case twitch: return FamilyWord{PoseFamily::solo, "twitch"};
        case crouch: return FamilyWord{PoseFamily::solo, "crouch"};
        case burstRun: return FamilyWord{PoseFamily::solo, "burst"};
        case shove: return FamilyWord{PoseFamily::pair, "shove"};
        case bumped: return FamilyWord{PoseFamily::pair, "bumped"};
        case annoyed: return FamilyWord{PoseFamily::pair, "annoyed"};
        case combatReady: return FamilyWord{PoseFamily::combat, "combat-ready"};
        case attack: return FamilyWord{PoseFamily::combat, "attack"};
        case hit: return FamilyWord{PoseFamily::combat, "hit"};
        case falling: return FamilyWord{PoseFamily::outcome, "fall"};
        case rising: return FamilyWord{PoseFamily::outcome, "rise"};
        default: return std::nullopt;
    }
}

// States shown by a pose of their own before any family pose.
std::optional<std::string_view> fixedPoseSuffix(SurvivorState state) {
    // victory has a fixed pose but no family word, so it falls from "-victory" straight to the
    // base. strike has neither, so it shows only the base.
    switch (state) {
        case SurvivorState::alert: return "-startled";
        case SurvivorState::recover: return "-relieved";
        case SurvivorState::landing: return "-landing";
        case SurvivorState::grabbed: return "-grabbed";
        case SurvivorState::flying: return "-flying";
        case SurvivorState::victory: return "-victory";
        default: return std::nullopt;
    }
}

std::optional<std::string_view> fixedPoseSuffix(ZombieState state) {
    // A zombie has fixed poses only for landing, grabbed and flying. Every other zombie state
    // relies on its family word or the base.
    switch (state) {
        case ZombieState::landing: return "-landing";
        case ZombieState::grabbed: return "-grabbed";
        case ZombieState::flying: return "-flying";
        default: return std::nullopt;
    }
}

template <class Profile>
std::string poseName(Profile profile, GlimmetArtVariant variant, std::string_view suffix) {
    return joined(variantBase(profileStem(profile), variant), suffix);
}

}  // namespace

template <class Profile, class State>
std::string GlimmetCreatureArtSheet<Profile, State>::assetName(Profile profile, GlimmetArtVariant variant) {
    // An empty suffix makes this exactly the variant base.
    return poseName(profile, variant, "");
}

template <class Profile, class State>
std::string GlimmetCreatureArtSheet<Profile, State>::grabbedAssetName(Profile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-grabbed");
}

template <class Profile, class State>
std::string GlimmetCreatureArtSheet<Profile, State>::flyingAssetName(Profile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-flying");
}

template <class Profile, class State>
std::string GlimmetCreatureArtSheet<Profile, State>::landingAssetName(Profile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-landing");
}

template <class Profile, class State>
std::optional<std::string> GlimmetCreatureArtSheet<Profile, State>::soloAssetName(Profile profile,
                                                                                  GlimmetArtVariant variant,
                                                                                  State state) {
    // The four family accessors differ only in the family they accept.
    return familyName(variantBase(profileStem(profile), variant), familyWord(state), PoseFamily::solo);
}

template <class Profile, class State>
std::optional<std::string> GlimmetCreatureArtSheet<Profile, State>::pairAssetName(Profile profile,
                                                                                  GlimmetArtVariant variant,
                                                                                  State state) {
    return familyName(variantBase(profileStem(profile), variant), familyWord(state), PoseFamily::pair);
}

template <class Profile, class State>
std::optional<std::string> GlimmetCreatureArtSheet<Profile, State>::combatAssetName(Profile profile,
                                                                                    GlimmetArtVariant variant,
                                                                                    State state) {
    return familyName(variantBase(profileStem(profile), variant), familyWord(state), PoseFamily::combat);
}

template <class Profile, class State>
std::optional<std::string> GlimmetCreatureArtSheet<Profile, State>::outcomeAssetName(Profile profile,
                                                                                     GlimmetArtVariant variant,
                                                                                     State state) {
    return familyName(variantBase(profileStem(profile), variant), familyWord(state), PoseFamily::outcome);
}

template <class Profile, class State>
std::string GlimmetCreatureArtSheet<Profile, State>::displayAssetName(Profile profile, GlimmetArtVariant variant,
                                                                      State state,
                                                                      const GlimmetPoseExists& poseExists) {
    return chooseDisplayStem(profileStem(profile), variant, fixedPoseSuffix(state), familyWord(state), poseExists);
}

// These explicit instantiations supply the member definitions that the header's extern template
// declarations promise.
template struct GlimmetCreatureArtSheet<SurvivorProfile, SurvivorState>;
template struct GlimmetCreatureArtSheet<ZombieProfile, ZombieState>;

// Built from the same suffixes that fixedPoseSuffix uses for alert, recover and victory.
std::string SurvivorArtSheet::startledAssetName(SurvivorProfile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-startled");
}

std::string SurvivorArtSheet::relievedAssetName(SurvivorProfile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-relieved");
}

std::string SurvivorArtSheet::victoryAssetName(SurvivorProfile profile, GlimmetArtVariant variant) {
    return poseName(profile, variant, "-victory");
}

}  // namespace glimmets
