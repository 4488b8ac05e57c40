/*
 * Defines the fixed catalog of workload scenarios: the ids, the family name table, the shared
 * rosters and the full list of definitions, plus a filtered applicable list and lookup by id.
 * Every list is a function-local static built on first call and returned by reference, so callers
 * share the same objects for the rest of the program. Definitions build their ids from
 * constant-initialised raw strings. Larger rosters reuse smaller ones: w0B extends w0A, and two
 * scenarios share the full roster.
 */
#include "GlimmetRuntimeWorkloadScenario.h"

#include <algorithm>
#include <iterator>

namespace glimmets {

using ID = GlimmetRuntimeWorkloadScenarioID;

// The raw ids, constant-initialised: the definitions below are built from these rather than from the
// ID members, so a first read during another file's static start-up never sees an empty id.
namespace raw {
// Each string serves as both an ID member's value and the id in its definition, so changing one
// here changes both.
constexpr const char* w0A1v1 = "RMH4-W0-A1-v1";
constexpr const char* w0Av1 = "RMH4-W0-A-v1";
constexpr const char* w0Bv1 = "RMH4-W0-B-v1";
constexpr const char* w0Cv1 = "RMH4-W0-C-v1";
constexpr const char* w1Activev1 = "RMH4-W1-active-v1";
constexpr const char* w1Sandalv1 = "RMH4-W1-sandal-v1";
constexpr const char* w2PairPBJv1 = "RMH4-W2-pair-pbj-v1";
constexpr const char* w2PairDragonv1 = "RMH4-W2-pair-dragon-v1";
constexpr const char* w3MscBridgev1 = "RMH4-W3-msc-bridge-v1";
constexpr const char* w3MscHerov1 = "RMH4-W3-msc-hero-v1";
constexpr const char* w3VfxDragonv1 = "RMH4-W3-vfx-dragon-v1";
constexpr const char* w3VfxWasherv1 = "RMH4-W3-vfx-washer-v1";
constexpr const char* w3VfxRoosterv1 = "RMH4-W3-vfx-rooster-v1";
constexpr const char* w3DCTv1 = "RMH4-W3-dct-v1";
constexpr const char* w3CompositeSwarmv1 = "RMH4-W3-composite-swarm-v1";
constexpr const char* w4Dormantv1 = "RMH4-W4-dormant-v1";
constexpr const char* w5Churnv1 = "RMH4-W5-churn-v1";
constexpr const char* w6KbdLiveSyncv1 = "RMH4-W6-kbd-livesync-v1";
}  // namespace raw

const ID ID::w0A1v1{raw::w0A1v1};
const ID ID::w0Av1{raw::w0Av1};
const ID ID::w0Bv1{raw::w0Bv1};
const ID ID::w0Cv1{raw::w0Cv1};
const ID ID::w1Activev1{raw::w1Activev1};
const ID ID::w1Sandalv1{raw::w1Sandalv1};
const ID ID::w2PairPBJv1{raw::w2PairPBJv1};
const ID ID::w2PairDragonv1{raw::w2PairDragonv1};
const ID ID::w3MscBridgev1{raw::w3MscBridgev1};
const ID ID::w3MscHerov1{raw::w3MscHerov1};
const ID ID::w3VfxDragonv1{raw::w3VfxDragonv1};
const ID ID::w3VfxWasherv1{raw::w3VfxWasherv1};
const ID ID::w3VfxRoosterv1{raw::w3VfxRoosterv1};
const ID ID::w3DCTv1{raw::w3DCTv1};
const ID ID::w3CompositeSwarmv1{raw::w3CompositeSwarmv1};
const ID ID::w4Dormantv1{raw::w4Dormantv1};
const ID ID::w5Churnv1{raw::w5Churnv1};
const ID ID::w6KbdLiveSyncv1{raw::w6KbdLiveSyncv1};

namespace {
// Indexed by the family's underlying value, so this order must match
// GlimmetRuntimeWorkloadFamily's declaration.
constexpr std::array<std::string_view, 7> familyNames = {"w0", "w1", "w2", "w3", "w4", "w5", "w6"};
}

std::string_view toString(GlimmetRuntimeWorkloadFamily family) {
    return familyNames[static_cast<std::size_t>(family)];
}

// Exact, case-sensitive match over every family: "w3" gives w3, while "W3" gives nullopt.
std::optional<GlimmetRuntimeWorkloadFamily> glimmetRuntimeWorkloadFamilyFromString(std::string_view raw) {
    for (auto family : allGlimmetRuntimeWorkloadFamilies) {
        if (toString(family) == raw) return family;
    }
    return std::nullopt;
}

namespace GlimmetRuntimeWorkloadScenarioCatalog {

const std::vector<std::string>& fullRosterV1() {
    // Holds 32 species ids, the count the C definition's notes cite. The C and w4 dormant
    // definitions both use it.
    static const std::vector<std::string> roster = {
        "paratrooper", "c130",     "hopper",  "balloon",        "ball",         "sticky",
        "pets-marmalade", "rooster", "climber", "sleeper",      "abuela",       "grandson",
        "screenwalker", "washer",  "magnet",  "cranky-crate-raccoon", "starfish", "slime",
        "dragon",      "knight",   "pirate",  "keyboard-duck",  "octopus",      "banana-owl",
        "monkey",      "banana-tree", "survivor-scout", "survivor-scrapper", "zombie-shambler",
        "zombie-rusher", "ghost",  "sea-lion",
    };
    return roster;
}

const std::vector<std::string>& w0ARosterV1() {
    // Five ids, used by the A and w1 active definitions and copied as the start of w0B.
    static const std::vector<std::string> roster = {"paratrooper", "pets-marmalade", "slime", "sticky", "ghost"};
    return roster;
}

const std::vector<std::string>& w0BRosterV1() {
    // Built once by copying the w0A roster and appending five more ids, giving ten with w0A's five
    // first. Calling w0ARosterV1 here ensures that static exists before this one is built.
    static const std::vector<std::string> roster = [] {
        auto ids = w0ARosterV1();
        ids.insert(ids.end(), {"dragon", "knight", "washer", "rooster", "abuela"});
        return ids;
    }();
    return roster;
}

const std::vector<GlimmetRuntimeWorkloadScenarioDefinition>& all() {
    using F = GlimmetRuntimeWorkloadFamily;
    using T = GlimmetRuntimeBudgetTier;
    using A = GlimmetRuntimeWorkloadApplicability;
    // Only the four w0 entries and w4 dormant set a budget tier; every other entry leaves it
    // nullopt. The three reserved entries (DCT, composite swarm, live sync) have empty rosters and
    // are built with notApplicable and a reason, which prepare reports if asked to run them.
    static const std::vector<GlimmetRuntimeWorkloadScenarioDefinition> definitions = {
        {ID{raw::w0A1v1}, F::w0, "Idle single-Glimmet baseline (A1)", {"paratrooper"}, T::one, A::applicable(),
         "Show paratrooper only; idle ≥20s; enforce GlimmetRuntimeBudget A1."},
        {ID{raw::w0Av1}, F::w0, "Idle normal roster (A)", w0ARosterV1(), T::normal, A::applicable(),
         "Show five ids in order; idle ≥20s; enforce budget A."},
        {ID{raw::w0Bv1}, F::w0, "Idle heavy roster (B)", w0BRosterV1(), T::heavy, A::applicable(),
         "Show ten ids in order; idle ≥20s; enforce budget B."},
        {ID{raw::w0Cv1}, F::w0, "Idle full-catalog budget roster (C)", fullRosterV1(), T::fullCatalog, A::applicable(),
         "Show fullRosterV1 (32); idle ≥20s; enforce budget C. Not stress tier."},
        {ID{raw::w1Activev1}, F::w1, "Normal active motion + authored animation consumer", w0ARosterV1(), std::nullopt,
         A::applicable(), "Grab/throw/land ≥2 Glimmets; Pet present (walk/idle animation always on)."},
        {ID{raw::w1Sandalv1}, F::w1, "Ordinary interaction with one-shot audio",
         {"abuela", "grandson", "paratrooper", "pets-marmalade", "slime"}, std::nullopt, A::applicable(),
         "Enable optional sound; Abuela Throw sandal ≥1 complete throw."},
        {ID{raw::w2PairPBJv1}, F::w2, "Pair interaction — PBJ finger-touch",
         {"peanut-butter", "jelly", "paratrooper", "pets-marmalade", "slime"}, std::nullopt, A::applicable(),
         "Same-display PB+Jelly through fingertip touch; optional Separate."},
        {ID{raw::w2PairDragonv1}, F::w2, "Pair interaction — Dragon↔Knight",
         {"dragon", "knight", "paratrooper", "pets-marmalade", "slime"}, std::nullopt, A::applicable(),
         "Allow fire battle to begin; capture during active interaction."},
        {ID{raw::w3MscBridgev1}, F::w3, "Bounded spectacle — MicroScene Low Bridge", {"stick-black"}, std::nullopt,
         A::applicable(), "Option-click Black Stick; MicroSceneID.lowBridge; no concurrent VFX."},
        {ID{raw::w3MscHerov1}, F::w3, "Bounded spectacle — MicroScene Hero vs Boss", {"stick-black", "stick-red"},
         std::nullopt, A::applicable(), "Option+Shift either stick; MicroSceneID.heroBossStick; no concurrent VFX."},
        {ID{raw::w3VfxDragonv1}, F::w3, "Bounded spectacle — Dragon fire VFX",
         {"dragon", "knight", "paratrooper", "pets-marmalade", "slime"}, std::nullopt, A::applicable(),
         "Admission-capped vfxOverlayPanel; ≤1 other VFX."},
        {ID{raw::w3VfxWasherv1}, F::w3, "Bounded spectacle — Washer splash VFX",
         {"washer", "paratrooper", "pets-marmalade", "slime", "ghost"}, std::nullopt, A::applicable(),
         "Trigger washer splash; admission cap shared with other VFX."},
        {ID{raw::w3VfxRoosterv1}, F::w3, "Bounded spectacle — Rooster lock-in beam",
         {"rooster", "paratrooper", "pets-marmalade", "slime", "ghost"}, std::nullopt, A::applicable(),
         "Context menu lock-in beam; admission-capped VFX."},
        {ID{raw::w3DCTv1}, F::w3, "Bounded spectacle — DCT (reserved)", {}, std::nullopt,
         A::notApplicable("DCT not in GlimmetSpeciesCatalog"), "Do not invent DCT for RMH-4."},
        {ID{raw::w3CompositeSwarmv1}, F::w3, "Bounded spectacle — composite swarm (reserved)", {}, std::nullopt,
         A::notApplicable("No gymnast-style composite swarm host"), "Climber brood is not a W3 primary."},
        {ID{raw::w4Dormantv1}, F::w4, "Full roster mostly dormant", fullRosterV1(), T::fullCatalog, A::applicable(),
         "≤3 movers; no MicroScene; optional short single VFX then idle."},
        {ID{raw::w5Churnv1}, F::w5, "Lifecycle churn with baseline restore", w0BRosterV1(), std::nullopt, A::applicable(),
         "≥5 cycles: prepare → steady ≥10s → Put Away All → afterGlobalTeardown baseline."},
        {ID{raw::w6KbdLiveSyncv1}, F::w6, "Platform observation — KBD Live Sync (reserved)", {}, std::nullopt,
         A::notApplicable("Vorureru Vevi Live Sync product UI parked (ADR-027)"),
         "Re-enable only with release-capable path + privacy authority; new version id."},
    };
    return definitions;
}

const std::vector<GlimmetRuntimeWorkloadScenarioDefinition>& applicable() {
    // Built once on first call as a separate vector of copies, keeping catalog order and keeping
    // only definitions whose isApplicable() holds.
    static const std::vector<GlimmetRuntimeWorkloadScenarioDefinition> definitions = [] {
        std::vector<GlimmetRuntimeWorkloadScenarioDefinition> kept;
        std::copy_if(all().begin(), all().end(), std::back_inserter(kept),
                     [](const auto& d) { return d.isApplicable(); });
        return kept;
    }();
    return definitions;
}

// Scans all() rather than applicable(), so reserved ids still resolve. Returns a pointer into the
// static catalog that stays valid for the rest of the program, or nullptr for an id not in the
// catalog.
const GlimmetRuntimeWorkloadScenarioDefinition* definition(const GlimmetRuntimeWorkloadScenarioID& id) {
    const auto& definitions = all();
    const auto it = std::find_if(definitions.begin(), definitions.end(), [&](const auto& d) { return d.id == id; });
    return it == definitions.end() ? nullptr : &*it;
}

}  // namespace GlimmetRuntimeWorkloadScenarioCatalog

}  // namespace glimmets
