/*
 * Holds Vovad's pose and beat enums and a table for each, pairing every case with an art stem and
 * a duration in seconds. The model's step compares a state's elapsed time with these seconds to
 * end a pose, and the beat clocks advance through the multi-beat tables. Each table lists its
 * entries in the same order as its enum. Some stems are shared between beats or tables, and a few
 * standalone stems name art to fall back on.
 */
#pragma once

#include "Characters/NeonGauntlet/NeonGauntletBeatTable.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <cstdint>
#include <string_view>

namespace glimmets {

// Vovad's poses and beats with their art stems and times (seconds). The state and the prop beats the
// world objects read are the shared ones of NeonGauntletFighters.h.
enum class VovadAmbientPose : std::uint8_t { armsCrossed, idleFront, idleThreeQuarter, lookRight, stretch, weightShift };
// Each combat pose's seconds are how long the guard is held before the combat step draws the next
// move.
enum class VovadCombatPose : std::uint8_t { closeGuard, highGuard, orthodoxGuard, point, sideStance, wideLowStance };
enum class VovadJabBeat : std::uint8_t { anticipation, contact, recovery };
enum class VovadKickBeat : std::uint8_t { chamber, contact, recovery };
enum class VovadLowKickBeat : std::uint8_t { chamber, contact, recovery };
enum class VovadRoundhouseBeat : std::uint8_t { chamber, contact, recovery };
enum class VovadBlockPose : std::uint8_t { high, mid, low };
enum class VovadHitPose : std::uint8_t { light, heavy, stunned };
enum class VovadKnockdownBeat : std::uint8_t { stagger, falling, impact, down, rise, ready };
enum class VovadBatonBeat : std::uint8_t { guardPose, swing, hit, secondHit, recovery };
// The grab has a single beat, and the model's grabThrowBeat always reports it.
enum class VovadGrabThrowBeat : std::uint8_t { grabbed };
// The model's landingPhase always answers settle, and the landing state ends on the tuning's
// landingDuration rather than on this enum.
enum class VovadLandingPhase : std::uint8_t { hardImpact, settle };

namespace VovadPoses {

// Durations run from 1.4 to 2.0 s, and the ambient state ends when its elapsed time reaches the
// entry. armsCrossed is also the traits' fallback pose.
inline constexpr NeonGauntletBeatTable<VovadAmbientPose, 6> ambient{{{
    {VovadAmbientPose::armsCrossed, "vovad-ambient-arms-crossed", 2.0},
    {VovadAmbientPose::idleFront, "vovad-ambient-idle-front", 1.8},
    {VovadAmbientPose::idleThreeQuarter, "vovad-ambient-idle-three-quarter", 1.8},
    {VovadAmbientPose::lookRight, "vovad-ambient-look-right", 1.4},
    {VovadAmbientPose::stretch, "vovad-ambient-stretch", 1.6},
    {VovadAmbientPose::weightShift, "vovad-ambient-weight-shift", 1.5},
}}};
inline constexpr NeonGauntletBeatTable<VovadCombatPose, 6> combat{{{
    {VovadCombatPose::closeGuard, "vovad-combat-close-guard", 1.8},
    {VovadCombatPose::highGuard, "vovad-combat-high-guard", 1.6},
    {VovadCombatPose::orthodoxGuard, "vovad-combat-orthodox-guard", 1.8},
    {VovadCombatPose::point, "vovad-combat-point", 1.4},
    {VovadCombatPose::sideStance, "vovad-combat-side-stance", 1.6},
    {VovadCombatPose::wideLowStance, "vovad-combat-wide-low-stance", 1.7},
}}};
// The jab shows the guard images: the contact is the close guard.
inline constexpr NeonGauntletBeatTable<VovadJabBeat, 3> jab{{{
    {VovadJabBeat::anticipation, "vovad-combat-orthodox-guard", 0.12},
    {VovadJabBeat::contact, "vovad-combat-close-guard", 0.2},
    {VovadJabBeat::recovery, "vovad-combat-orthodox-guard", 0.18},
}}};
// The beats sum to 0.14 + 0.22 + 0.16 = 0.52 s. The contact stem "vovad-kick-high" is shared with
// the roundhouse.
inline constexpr NeonGauntletBeatTable<VovadKickBeat, 3> kick{{{
    {VovadKickBeat::chamber, "vovad-kick-front-knee", 0.14},
    {VovadKickBeat::contact, "vovad-kick-high", 0.22},
    {VovadKickBeat::recovery, "vovad-kick-front-knee", 0.16},
}}};
// The low kick has the same timing as the front kick, 0.52 s in all.
inline constexpr NeonGauntletBeatTable<VovadLowKickBeat, 3> lowKick{{{
    {VovadLowKickBeat::chamber, "vovad-kick-low-front-knee", 0.14},
    {VovadLowKickBeat::contact, "vovad-kick-low", 0.22},
    {VovadLowKickBeat::recovery, "vovad-kick-low-front-knee", 0.16},
}}};
// What stands in for the low kick's chamber and recovery when their image is missing.
inline constexpr std::string_view lowKickChamberRecoveryFallbackStem = "vovad-kick-low";
// The beats sum to 0.14 + 0.24 + 0.18 = 0.56 s. Unlike the other kicks, chamber and recovery show
// different knee images.
inline constexpr NeonGauntletBeatTable<VovadRoundhouseBeat, 3> roundhouse{{{
    {VovadRoundhouseBeat::chamber, "vovad-kick-cross-knee", 0.14},
    {VovadRoundhouseBeat::contact, "vovad-kick-high", 0.24},
    {VovadRoundhouseBeat::recovery, "vovad-kick-back-knee", 0.18},
}}};
// The block state ends when blockElapsed_ reaches the chosen pose's seconds, for example 0.44 s
// for a low block.
inline constexpr NeonGauntletBeatTable<VovadBlockPose, 3> block{{{
    {VovadBlockPose::high, "vovad-block-high", 0.42},
    {VovadBlockPose::mid, "vovad-block-mid", 0.40},
    {VovadBlockPose::low, "vovad-block-low", 0.44},
}}};
// The hit state lasts the pose's seconds. stunned holds longest, at 0.70 s, and light is the
// traits' fallback.
inline constexpr NeonGauntletBeatTable<VovadHitPose, 3> hit{{{
    {VovadHitPose::light, "vovad-hit-light", 0.38},
    {VovadHitPose::heavy, "vovad-hit-heavy", 0.52},
    {VovadHitPose::stunned, "vovad-hit-stunned", 0.70},
}}};
// A full knockdown takes 0.2 + 0.18 + 0.16 + 0.36 + 0.24 + 0.2 = 1.34 s before endReaction runs.
inline constexpr NeonGauntletBeatTable<VovadKnockdownBeat, 6> knockdown{{{
    {VovadKnockdownBeat::stagger, "vovad-knockdown-01-stagger", 0.2},
    {VovadKnockdownBeat::falling, "vovad-knockdown-02-falling", 0.18},
    {VovadKnockdownBeat::impact, "vovad-knockdown-03-impact", 0.16},
    {VovadKnockdownBeat::down, "vovad-knockdown-04-down", 0.36},
    {VovadKnockdownBeat::rise, "vovad-knockdown-05-rise", 0.24},
    {VovadKnockdownBeat::ready, "vovad-knockdown-06-ready", 0.2},
}}};
// The bottle sequence takes 1.40 s in all, then returns him to idle.
inline constexpr NeonGauntletBeatTable<VovadBeerBeat, 6> beer{{{
    {VovadBeerBeat::pickup, "vovad-beer-01-pickup", 0.18},
    {VovadBeerBeat::ready, "vovad-beer-02-ready", 0.18},
    {VovadBeerBeat::drink, "vovad-beer-03-drink", 0.34},
    {VovadBeerBeat::swing, "vovad-beer-04-swing", 0.18},
    {VovadBeerBeat::throw_, "vovad-beer-05-throw", 0.16},
    {VovadBeerBeat::follow, "vovad-beer-06-follow", 0.36},
}}};
// No baton image is numbered 05: the fifth beat shows the recovery.
inline constexpr NeonGauntletBeatTable<VovadBatonBeat, 5> baton{{{
    {VovadBatonBeat::guardPose, "vovad-baton-01-guard", 0.2},
    {VovadBatonBeat::swing, "vovad-baton-02-swing", 0.18},
    {VovadBatonBeat::hit, "vovad-baton-03-hit", 0.16},
    {VovadBatonBeat::secondHit, "vovad-baton-04-second-hit", 0.18},
    {VovadBatonBeat::recovery, "vovad-baton-06-recovery", 0.28},
}}};
// The bin sequence takes 0.18 + 0.2 + 0.22 + 0.2 + 0.18 + 0.3 = 1.28 s.
inline constexpr NeonGauntletBeatTable<VovadTrashBinBeat, 6> trashBin{{{
    {VovadTrashBinBeat::ready, "vovad-trashbin-01-ready", 0.18},
    {VovadTrashBinBeat::grab, "vovad-trashbin-02-grab-bin", 0.2},
    {VovadTrashBinBeat::lift, "vovad-trashbin-03-lift-overhead", 0.22},
    {VovadTrashBinBeat::swing, "vovad-trashbin-04-swing", 0.2},
    {VovadTrashBinBeat::throw_, "vovad-trashbin-05-throw", 0.18},
    {VovadTrashBinBeat::recovery, "vovad-trashbin-06-recovery", 0.3},
}}};

inline constexpr std::string_view grabbedStem = "vovad-grabbed";
// An older pack's grab frame, shown when "vovad-grabbed" is missing.
inline constexpr std::string_view grabbedLegacyFallbackStem = "vovad-grabbed-03-struggle";
// There is one entry because the grab has one beat.
inline constexpr std::array<std::string_view, 1> allMultiBeatGrabStems{grabbedStem};

}  // namespace VovadPoses

}  // namespace glimmets
