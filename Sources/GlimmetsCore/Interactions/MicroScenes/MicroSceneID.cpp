/*
 * Builds scene ids from trimmed text, hands out the built-in ids and round-trips an id as a single
 * JSON string. Every path goes through make, so a decoded id keeps the same non-empty, trimmed
 * rule as one built in code.
 */
#include "MicroSceneID.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

namespace glimmets {

namespace {

// The built-in names are known to be valid.
MicroSceneID builtIn(std::string_view rawValue) { return *MicroSceneID::make(rawValue); }

}  // namespace

std::optional<MicroSceneID> MicroSceneID::make(std::string_view rawValue) {
    std::string trimmed = trimmingWhitespaceAndNewlines(rawValue);
    if (trimmed.empty()) return std::nullopt;
    return MicroSceneID(std::move(trimmed));
}

// builtIn dereferences make's result, so each literal here must stay non-empty after trimming.
MicroSceneID MicroSceneID::lowBridge() { return builtIn("low_bridge"); }
MicroSceneID MicroSceneID::heroBossStick() { return builtIn("hero_boss_stick"); }
MicroSceneID MicroSceneID::mechClash() { return builtIn("mech_clash_vanguard_bulwark"); }
MicroSceneID MicroSceneID::neonGauntletExterior() { return builtIn("neon_gauntlet_exterior"); }

std::string MicroSceneID::toJson() const { return nlohmann::json(rawValue_).dump(); }

MicroSceneDecodeResult<MicroSceneID> MicroSceneID::fromJson(std::string_view json) {
    using Kind = MicroSceneDecodeError::Kind;
    const nlohmann::json value = parseJsonDocument<nlohmann::json>(json);
    if (value.is_discarded()) return MicroSceneDecodeError{Kind::dataCorrupted, "scene id is not valid JSON"};
    if (!value.is_string()) return MicroSceneDecodeError{Kind::typeMismatch, "scene id is not a string"};
    // A stored string such as " low_bridge " decodes trimmed and equals lowBridge(); a number such
    // as 42 has already failed as a type mismatch.
    auto id = make(value.get<std::string>());
    if (!id) return MicroSceneDecodeError{Kind::dataCorrupted, "scene id is empty"};
    return *std::move(id);
}

}  // namespace glimmets
