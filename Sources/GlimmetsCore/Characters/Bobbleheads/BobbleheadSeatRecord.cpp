/*
 * Converts a seat record between its whole-number form, a BobbleheadSeat of fractions, and JSON.
 * kMembers pairs each JSON key with a member pointer, so toJson() and fromJson() cover the same
 * seven keys.
 */
#include "BobbleheadSeatRecord.h"

#include "Foundation/JsonWholeNumber.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace glimmets {

namespace {

// Both the encoder and the decoder read this table, so a member added here is written and required
// at once.
constexpr std::pair<const char*, int BobbleheadSeatRecord::*> kMembers[] = {
    {"headDown", &BobbleheadSeatRecord::headDown},
    {"headLeft", &BobbleheadSeatRecord::headLeft},
    {"springTopDown", &BobbleheadSeatRecord::springTopDown},
    {"springBottomDown", &BobbleheadSeatRecord::springBottomDown},
    {"springLeft", &BobbleheadSeatRecord::springLeft},
    {"headSize", &BobbleheadSeatRecord::headSize},
    {"bodySize", &BobbleheadSeatRecord::bodySize},
};

}  // namespace

BobbleheadSeat BobbleheadSeatRecord::seat() const {
    // The divisors are doubles, so no integer division occurs: springLeft −18 gives −0.0375 and
    // bodySize 100 gives 1.
    return BobbleheadSeat{
        .headSeatDropFraction = headDown / verticalPixels,
        .headLeftFraction = headLeft / horizontalPixels,
        .headPivotDropFraction = springTopDown / verticalPixels,
        .springStartDropFraction = springBottomDown / verticalPixels,
        .springLeftFraction = springLeft / horizontalPixels,
        .headScale = headSize / percent,
        .bodyScale = bodySize / percent,
    };
}

std::string BobbleheadSeatRecord::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    // this->*member reads the int that the pointer names.
    for (const auto& [key, member] : kMembers) object[key] = this->*member;
    return object.dump();
}

BobbleheadSeatRecordDecodeResult BobbleheadSeatRecord::fromJson(std::string_view json) {
    const auto failure = [](std::string message) { return BobbleheadSeatRecordDecodeError{std::move(message)}; };
    const nlohmann::json object = parseJsonDocument<nlohmann::json>(json);
    // A discarded value marks text that did not parse.
    if (object.is_discarded()) return failure("seat record is not valid JSON");
    if (!object.is_object()) return failure("seat record is not a JSON object");

    BobbleheadSeatRecord record;
    // Keys are checked in kMembers order and the first failure is returned. A record missing both
    // headLeft and bodySize reports headLeft, and keys absent from kMembers are never looked at.
    for (const auto& [key, member] : kMembers) {
        const auto found = object.find(key);
        if (found == object.end()) return failure(std::string("missing key \"") + key + "\"");
        const auto number = jsonWholeNumber<int>(*found);
        if (!number) return failure(std::string("\"") + key + "\" is not an integer");
        record.*member = *number;
    }
    // The record converts into the variant's success alternative.
    return record;
}

}  // namespace glimmets
