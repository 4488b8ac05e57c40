/*
 * Static tables that give, for each Razor pose or beat, the art stem and how many seconds it
 * shows. The model's `displayedPoseStem` reads `stem(...)` with the current pose or clock beat.
 * The step code either compares elapsed time with `seconds(...)` or lets a beat clock advance
 * through a table. The catch order for a caught bottle is kept here both as an array and as a
 * successor function, and fixed stems cover the one-picture states and the six-frame walk.
 */
#pragma once

#include "Characters/NeonGauntlet/NeonGauntletBeatTable.h"
#include "WorldObjects/NeonGauntletFighters.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// Razor's poses and beats with their art stems and times (seconds). The state and the prop beats the
// world objects read are the shared ones of NeonGauntletFighters.h.
enum class RazorAmbientPose : std::uint8_t { idle, idleShift, focused, lookAway, sit, watchful };
// handsGuard is the combat fallback named in RazorTraits.
enum class RazorCombatPose : std::uint8_t { ready, handsGuard, highBlock, lowBlock, recover };
// A full kick takes 0.14 + 0.22 + 0.16 = 0.52 s of step time.
enum class RazorKickBeat : std::uint8_t { chamber, contact, recovery };
// Only two hit poses; `fightHit` may turn a stagger into a knockdown.
enum class RazorHitPose : std::uint8_t { hurt, stagger };
// A full knockdown takes 0.2 + 0.18 + 0.16 + 0.36 + 0.24 + 0.2 = 1.34 s.
enum class RazorKnockdownBeat : std::uint8_t { stagger, fall, impact, downed, getUp, recover };
enum class RazorBeerBeat : std::uint8_t { ready, pickup, holdLow, inspect, drink, recover };

namespace RazorPoses {

// The template's second argument is the row count; each row pairs a pose with its stem and
// seconds.
inline constexpr NeonGauntletBeatTable<RazorAmbientPose, 6> ambient{{{
    {RazorAmbientPose::idle, "razor-ambient-idle", 1.7},
    {RazorAmbientPose::idleShift, "razor-ambient-idle-shift", 1.7},
    {RazorAmbientPose::focused, "razor-ambient-focused", 1.8},
    {RazorAmbientPose::lookAway, "razor-ambient-look-away", 1.4},
    {RazorAmbientPose::sit, "razor-ambient-sit", 2.4},
    {RazorAmbientPose::watchful, "razor-ambient-watchful", 2.0},
}}};
inline constexpr NeonGauntletBeatTable<RazorCombatPose, 5> combat{{{
    {RazorCombatPose::ready, "razor-combat-ready", 1.8},
    {RazorCombatPose::handsGuard, "razor-combat-guard", 1.8},
    {RazorCombatPose::highBlock, "razor-combat-high-block", 1.6},
    {RazorCombatPose::lowBlock, "razor-combat-low-block", 1.5},
    {RazorCombatPose::recover, "razor-combat-recover", 1.6},
}}};
inline constexpr NeonGauntletBeatTable<RazorKickBeat, 3> kick{{{
    {RazorKickBeat::chamber, "razor-kick-chamber", 0.14},
    {RazorKickBeat::contact, "razor-kick-contact", 0.22},
    {RazorKickBeat::recovery, "razor-kick-recover", 0.16},
}}};
inline constexpr NeonGauntletBeatTable<RazorHitPose, 2> hit{{{
    {RazorHitPose::hurt, "razor-hit-hurt", 0.42},
    {RazorHitPose::stagger, "razor-hit-stagger", 0.58},
}}};
inline constexpr NeonGauntletBeatTable<RazorKnockdownBeat, 6> knockdown{{{
    {RazorKnockdownBeat::stagger, "razor-knock-01-stagger", 0.2},
    {RazorKnockdownBeat::fall, "razor-knock-02-fall", 0.18},
    {RazorKnockdownBeat::impact, "razor-knock-03-impact", 0.16},
    {RazorKnockdownBeat::downed, "razor-knock-04-downed", 0.36},
    {RazorKnockdownBeat::getUp, "razor-knock-05-get-up", 0.24},
    {RazorKnockdownBeat::recover, "razor-knock-06-recover", 0.2},
}}};
// A full beer run takes 1.68 s; a catch plays only inspect, drink and ready, 0.38 + 0.34 + 0.18 =
// 0.90 s.
inline constexpr NeonGauntletBeatTable<RazorBeerBeat, 6> beer{{{
    {RazorBeerBeat::ready, "razor-beer-01-ready", 0.18},
    {RazorBeerBeat::pickup, "razor-beer-02-pickup", 0.18},
    {RazorBeerBeat::holdLow, "razor-beer-03-hold-low", 0.24},
    {RazorBeerBeat::inspect, "razor-beer-04-inspect", 0.38},
    {RazorBeerBeat::drink, "razor-beer-05-drink", 0.34},
    {RazorBeerBeat::recover, "razor-beer-06-recover", 0.36},
}}};
// The baton and bin beat enums come from the shared fighters header, because world objects read
// them.
inline constexpr NeonGauntletBeatTable<RazorBatonBeat, 6> baton{{{
    {RazorBatonBeat::ready, "razor-baton-01-ready", 0.18},
    {RazorBatonBeat::pickup, "razor-baton-02-pickup", 0.18},
    {RazorBatonBeat::holdLow, "razor-baton-03-hold-low", 0.22},
    {RazorBatonBeat::guardPose, "razor-baton-04-guard", 0.2},
    {RazorBatonBeat::swing, "razor-baton-05-swing", 0.18},
    {RazorBatonBeat::recover, "razor-baton-06-recover", 0.28},
}}};
inline constexpr NeonGauntletBeatTable<RazorTrashBinBeat, 6> trashBin{{{
    {RazorTrashBinBeat::ready, "razor-trashbin-01-ready", 0.18},
    {RazorTrashBinBeat::grab, "razor-trashbin-02-grab", 0.2},
    {RazorTrashBinBeat::lift, "razor-trashbin-03-lift", 0.22},
    {RazorTrashBinBeat::hoist, "razor-trashbin-04-hoist", 0.2},
    {RazorTrashBinBeat::throw_, "razor-trashbin-05-throw", 0.18},
    {RazorTrashBinBeat::recover, "razor-trashbin-06-recover", 0.3},
}}};
// This search table is Razor's alone; Vovad has no trash search state.
inline constexpr NeonGauntletBeatTable<RazorTrashSearchBeat, 6> trashSearch{{{
    {RazorTrashSearchBeat::ready, "razor-trash-01-ready", 0.18},
    {RazorTrashSearchBeat::approach, "razor-trash-02-approach", 0.2},
    {RazorTrashSearchBeat::open, "razor-trash-03-open", 0.22},
    {RazorTrashSearchBeat::search, "razor-trash-04-search", 0.34},
    {RazorTrashSearchBeat::inspect, "razor-trash-05-inspect", 0.34},
    {RazorTrashSearchBeat::stepAway, "razor-trash-06-step-away", 0.32},
}}};

// A caught bottle skips the pick-up: he looks at it, drinks and is ready again.
inline constexpr std::array<RazorBeerBeat, 3> catchSequence{RazorBeerBeat::inspect, RazorBeerBeat::drink,
                                                            RazorBeerBeat::ready};
// Gives the beat after the given one in the catch; ready and any beat outside the catch have no
// successor, so the catch stops after ready.
constexpr std::optional<RazorBeerBeat> nextInCatchSequence(RazorBeerBeat beat) {
    if (beat == RazorBeerBeat::inspect) return RazorBeerBeat::drink;
    if (beat == RazorBeerBeat::drink) return RazorBeerBeat::ready;
    return std::nullopt;
}

// These single stems serve the states that show one picture; idle switches to the blink stem while
// the eyes are closed.
inline constexpr std::string_view idleStem = "razor-idle";
inline constexpr std::string_view idleBlinkStem = "razor-idle-blink";
inline constexpr std::string_view grabbedStem = "razor-grabbed";
inline constexpr std::string_view flyingStem = "razor-flying";
inline constexpr std::string_view landingStem = "razor-landing";
// Six stems, to match the six walk frames of the shared tuning.
inline constexpr std::array<std::string_view, 6> walkStems{"razor-walk-00", "razor-walk-01", "razor-walk-02",
                                                           "razor-walk-03", "razor-walk-04", "razor-walk-05"};

}  // namespace RazorPoses

}  // namespace glimmets
