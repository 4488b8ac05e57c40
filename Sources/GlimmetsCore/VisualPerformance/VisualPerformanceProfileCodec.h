#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmets {

// A document that cannot be read as a profile (not JSON, a required key missing or null, a value of
// the wrong type, an unknown lane or value name), or a profile that cannot be written (a number that
// is not finite, text that is not UTF-8). Nothing of the document is kept.
class VisualPerformanceProfileJSONError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The JSON form of a profile: one object with "id", "schemaVersion", "revision", "duration" and
// "cues" required, "workingTitle", "defaultVisualOffset" and "provenance" optional (null counts as
// absent); a cue has "startTime", "endTime" and a "payload" of "type" (the lane) and "value". Keys
// that the format does not define are ignored. Integer fields take whole numbers, 3.0 included.
namespace VisualPerformanceProfileCodec {

// Reads, then validates: throws VisualPerformanceProfileJSONError or the first
// VisualPerformanceProfileValidationError; never returns a profile that may not play.
VisualPerformanceProfile decodeJSON(std::string_view bytes);
// Validates first and writes nothing for an invalid profile (throws the validation error); otherwise
// compact JSON with the keys of every object sorted and absent optionals left out.
std::string encodeJSON(const VisualPerformanceProfile& profile);

// The format alone, without the validator: a document that reads but breaks a rule still gives a
// profile, and any profile is written as it is (never repaired or clamped).
VisualPerformanceProfile readJSON(std::string_view bytes);
std::string writeJSON(const VisualPerformanceProfile& profile);

}  // namespace VisualPerformanceProfileCodec

}  // namespace glimmets
