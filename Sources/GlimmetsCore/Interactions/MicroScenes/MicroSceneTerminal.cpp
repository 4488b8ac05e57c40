/*
 * Writes a scene's ending as a one-key JSON object and reads it back, sorting each failure into a
 * decode error kind. Cancel reasons travel as names from a fixed table, so an unknown name decodes
 * as corrupt data rather than as a default.
 */
#include "MicroSceneTerminal.h"

#include "Foundation/RawValueTable.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

namespace glimmets {

namespace {

constexpr RawValueNames<MicroSceneCancelReason, 6> cancelReasonNames{
    "userManipulation", "participantUnavailable", "lifecycleReset", "displayInvalidated", "interactionConflict",
    "hostTeardown"
};

constexpr const char* completedKey = "completed";
constexpr const char* cancelledKey = "cancelled";
// The reason sits under this positional key inside the cancelled object.
constexpr const char* reasonKey = "_0";

}  // namespace

std::string_view toString(MicroSceneCancelReason reason) { return rawValueOf(cancelReasonNames, reason); }

std::optional<MicroSceneCancelReason> microSceneCancelReasonFromString(std::string_view rawValue) {
    return caseForRawValue(cancelReasonNames, rawValue);
}

std::string MicroSceneTerminal::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    // A stored reason is what marks a cancelled ending.
    if (cancelReason_) {
        object[cancelledKey] = {{reasonKey, std::string(toString(*cancelReason_))}};
    } else {
        object[completedKey] = nlohmann::json::object();
    }
    return object.dump();
}

MicroSceneDecodeResult<MicroSceneTerminal> MicroSceneTerminal::fromJson(std::string_view json) {
    using Kind = MicroSceneDecodeError::Kind;
    const nlohmann::json object = parseJsonDocument<nlohmann::json>(json);
    if (object.is_discarded()) return MicroSceneDecodeError{Kind::dataCorrupted, "terminal record is not valid JSON"};
    if (!object.is_object()) return MicroSceneDecodeError{Kind::typeMismatch, "terminal record is not an object"};

    const auto completed = object.find(completedKey);
    const auto cancelled = object.find(cancelledKey);
    const bool hasCompleted = completed != object.end();
    // Both keys or neither fail alike: {} and an object holding both give the same error.
    if (hasCompleted == (cancelled != object.end())) {
        return MicroSceneDecodeError{Kind::typeMismatch, "Invalid number of keys found, expected one."};
    }
    if (hasCompleted) {
        // Only the type is checked, so {"completed":{"x":1}} still decodes as completed.
        if (!completed->is_object()) return MicroSceneDecodeError{Kind::typeMismatch, "\"completed\" is not an object"};
        return MicroSceneTerminal::completed();
    }
    if (!cancelled->is_object()) return MicroSceneDecodeError{Kind::typeMismatch, "\"cancelled\" is not an object"};
    const auto reason = cancelled->find(reasonKey);
    // A missing reason is keyNotFound; one of the wrong JSON type is typeMismatch.
    if (reason == cancelled->end()) return MicroSceneDecodeError{Kind::keyNotFound, "\"cancelled\" has no \"_0\""};
    if (!reason->is_string()) return MicroSceneDecodeError{Kind::typeMismatch, "cancel reason is not a string"};
    const auto known = microSceneCancelReasonFromString(reason->get_ref<const std::string&>());
    // Names must match exactly, so "UserManipulation" is corrupt rather than mapped.
    if (!known) return MicroSceneDecodeError{Kind::dataCorrupted, "unknown cancel reason"};
    return MicroSceneTerminal::cancelled(*known);
}

}  // namespace glimmets
