/*
 * Rounds a seat and converts it to and from a flat JSON object, using springLoadedGrumpSeatFields
 * for both the key names and the order in which fields are visited.
 */
#include "SpringLoadedGrumpSeat.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "SpringLoadedGrumpSeatFields.h"
#include "Foundation/JsonDocumentParse.h"

namespace glimmets {

using json = nlohmann::json;

SpringLoadedGrumpSeat SpringLoadedGrumpSeat::rounded() const {
    SpringLoadedGrumpSeat copy = *this;
    // std::round rounds halves away from zero.
    for (const auto& field : springLoadedGrumpSeatFields) copy.*field.member = std::round(copy.*field.member);
    return copy;
}

std::string SpringLoadedGrumpSeat::encodedJson() const {
    json document = json::object();
    for (const auto& field : springLoadedGrumpSeatFields) document[std::string(field.name)] = this->*field.member;
    return document.dump();
}

std::variant<SpringLoadedGrumpSeat, SpringLoadedGrumpSeatDecodeError> SpringLoadedGrumpSeat::decodeJson(
    std::string_view text) {
    const json document = parseJsonDocument<json>(text);
    if (document.is_discarded()) return SpringLoadedGrumpSeatDecodeError{"The seat is not valid JSON."};
    if (!document.is_object()) return SpringLoadedGrumpSeatDecodeError{"The seat is not a JSON object."};

    // The last three fields start at their defaults so a document without them still decodes; the
    // first ten are always overwritten or the decode fails.
    SpringLoadedGrumpSeat seat{.characterSize = 100, .characterLeft = 0, .characterDrop = 0};
    for (std::size_t i = 0; i < springLoadedGrumpSeatFields.size(); ++i) {
        const auto& field = springLoadedGrumpSeatFields[i];
        const auto found = document.find(field.name);
        if (found == document.end()) {
            // Fields are checked in table order, so the message names the first missing required
            // key.
            if (i < springLoadedGrumpSeatRequiredFieldCount) {
                return SpringLoadedGrumpSeatDecodeError{"The seat has no \"" + std::string(field.name) + "\"."};
            }
            continue;
        }
        // Integer and floating-point JSON numbers both pass and become doubles; booleans, strings
        // and null are rejected.
        if (!found->is_number()) {
            return SpringLoadedGrumpSeatDecodeError{"The seat's \"" + std::string(field.name) + "\" is not a number."};
        }
        seat.*field.member = found->get<double>();
    }
    return seat;
}

}  // namespace glimmets
